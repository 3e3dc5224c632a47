/*
 * Presents a FormulaList, an ordered vector of 1-based positions into a FormulaTable, as a table.
 * The table is held by pointer, not owned, so it has to stay alive while it is set. data resolves
 * each row through rowAt and ListRowAt, and it recomputes the chance columns from Baseline onward
 * from the record and m_basis on every call. sort reorders only the positions and remembers the
 * column, so setList sorts again. addFormula and deleteRow run the table commands, then patch the
 * positions with insert, remove and change notices rather than a reset.
 */
#include "ui/models/FormulaListModel.h"

#include "formula/FormulaListCommands.h"
#include "formula/stats/ChanceColumns.h"
#include "formula/stats/Holdout.h"
#include "ui/QtText.h"

#include <algorithm>
#include <unordered_map>

namespace zorvane::ui {
namespace {

// Covers the columns before Baseline, taken from the display row.
QVariant cellText(const FormulaListRow& row, int column) {
    switch (column) {
    case FormulaListModel::Position:
        return QString::number(row.position);
    case FormulaListModel::Formula:
        return toQString(row.formula);
    case FormulaListModel::Accuracy:
        return toQString(row.accuracy);
    case FormulaListModel::CorrectCount:
        return QString::number(row.correctCount);
    case FormulaListModel::WrongCount:
        return QString::number(row.wrongCount);
    case FormulaListModel::MaxHitRun:
        return QString::number(row.maxHitRun);
    case FormulaListModel::MaxMissRun:
        return QString::number(row.maxMissRun);
    case FormulaListModel::HitRun:
        return QString::number(row.hitRun);
    case FormulaListModel::AssignedScheme:
        return toQString(row.assignedScheme);
    case FormulaListModel::SeedAccuracy:
        return toQString(row.seedAccuracy);
    case FormulaListModel::SeedAccuracies:
        return toQString(row.seedAccuracies);
    default:
        return {};
    }
}

// Covers Baseline through Chance, taken from texts computed per record.
QVariant chanceText(const ChanceTexts& texts, int column) {
    switch (column) {
    case FormulaListModel::Baseline:
        return toQString(texts.baseline);
    case FormulaListModel::Excess:
        return toQString(texts.excess);
    case FormulaListModel::HoldoutAccuracy:
        return toQString(texts.holdoutAccuracy);
    case FormulaListModel::Chance:
        return toQString(texts.chance);
    default:
        return {};
    }
}

// What a column sorts by: a number, then a text (for the columns that show texts).
struct SortKey {
    double number = 0;
    std::string text;
    auto operator<=>(const SortKey&) const = default;
};

SortKey sortKey(const FormulaRecord& r, int position, int column, const ChanceBasis& basis) {
    switch (column) {
    case FormulaListModel::Formula:
        return {0, r.formula.text()};
    case FormulaListModel::Accuracy:
        return {r.accuracy, {}};
    case FormulaListModel::CorrectCount:
        return {double(r.correctCount), {}};
    case FormulaListModel::WrongCount:
        return {double(r.wrongCount), {}};
    case FormulaListModel::MaxHitRun:
        return {double(r.maxHitRun), {}};
    case FormulaListModel::MaxMissRun:
        return {double(r.maxMissRun), {}};
    case FormulaListModel::HitRun:
        return {double(r.hitRun), {}};
    case FormulaListModel::AssignedScheme:
        return {0, r.assignedScheme};
    case FormulaListModel::SeedAccuracy:
        return {r.seedAccuracy, {}};
    case FormulaListModel::SeedAccuracies:
        return {0, r.seedAccuracies.text()};
    case FormulaListModel::Baseline:
        return {basis.baseline(), {}};
    case FormulaListModel::Excess:
        // Accuracy is a percentage and the baseline a fraction, so 52 against 0.4 sorts as 12
        // points.
        return {r.accuracy - basis.baseline() * 100, {}};
    case FormulaListModel::HoldoutAccuracy:
        return {HoldoutAccuracy(r).value_or(-1), {}}; // not checked: below every accuracy
    case FormulaListModel::Chance:
        return {basis.chance(r.correctCount, r.wrongCount), {}};
    default: // 是否收藏, or no column: the table's order
        // Sorting by position restores the table's order.
        return {double(position), {}};
    }
}

} // namespace

FormulaListModel::FormulaListModel(QObject* parent) : QAbstractTableModel(parent) {}

int FormulaListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_list.size());
}

int FormulaListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant FormulaListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) {
        // No row comes back when its position has left the table, and the cell stays empty.
        const std::optional<FormulaListRow> row = rowAt(index.row());
        if (!row)
            return {};
        if (index.column() < Baseline)
            return cellText(*row, index.column());
        // Positions are 1-based, so the record is at position − 1.
        return chanceText(
            ChanceColumnTexts((*m_table)[static_cast<std::size_t>(row->position - 1)], m_basis),
            index.column());
    }
    // Every column except the formula is centred.
    if (role == Qt::TextAlignmentRole && index.column() != Formula)
        return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    return {};
}

QVariant FormulaListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    static const QStringList headers{
        QStringLiteral("是否收藏"), QStringLiteral("公式表达式"),   QStringLiteral("正确率"),
        QStringLiteral("正确数量"), QStringLiteral("错误数量"),     QStringLiteral("最大连对"),
        QStringLiteral("最大连错"), QStringLiteral("当前连对"),     QStringLiteral("应用方案"),
        QStringLiteral("中奖率"),   QStringLiteral("预测开始行"),   QStringLiteral("随机基准"),
        QStringLiteral("超出基准"), QStringLiteral("样本外正确率"), QStringLiteral("偶然概率"),
    };
    // One sentence each on what the chance columns mean.
    static const QStringList tips{
        QStringLiteral(
            "假如开奖完全随机，这种买法（位数、每位码数、追码期数）每次预测中奖的概率。"),
        QStringLiteral("正确率比随机基准高出的百分点，正值也可能只是运气。"),
        QStringLiteral("同一公式在搜索所用各期之前同样多期开奖上的正确率，这些开奖没有参与挑选。"),
        QStringLiteral("开奖完全随机时，搜索试过的这么多公式里最好的一个也能达到此成绩的概率，"
                       "越接近100%越说明只是运气。"),
    };
    // Vertical headers and out-of-range sections fall back to the base class.
    if (orientation != Qt::Horizontal || section < 0 || section >= headers.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return headers[section];
    // Sections 11–14 map onto tips 0–3.
    if (role == Qt::ToolTipRole && section >= Baseline)
        return tips[section - Baseline];
    return QAbstractTableModel::headerData(section, orientation, role);
}

void FormulaListModel::sort(int column, Qt::SortOrder order) {
    // The column is saved even when there is nothing to sort, so a later setList applies it.
    m_sortColumn = column;
    m_sortOrder = order;
    if (!m_table || m_list.empty())
        return;
    // The layout change is paired with remapping the persistent indexes below, so selections
    // follow their records to their new rows.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // The positions before sorting link each old row to its record.
    const std::vector<std::uint32_t> before = m_list.positions;
    // The keys once per row: a chance costs a binomial sum, too much for every comparison.
    std::vector<std::pair<SortKey, std::uint32_t>> keyed;
    keyed.reserve(before.size());
    for (const std::uint32_t position : before) {
        // A position outside the table sorts by its own number.
        const bool inTable = position >= 1 && position <= m_table->size();
        keyed.emplace_back(
            inTable ? sortKey((*m_table)[position - 1], static_cast<int>(position), column, m_basis)
                    : SortKey{double(position), {}},
            position);
    }
    // Equal keys keep the table's order whichever way the column sorts.
    std::stable_sort(keyed.begin(), keyed.end(), [order](const auto& a, const auto& b) {
        if (a.first != b.first)
            return order == Qt::AscendingOrder ? a.first < b.first : b.first < a.first;
        // Position breaks ties in either direction, so the comparator is a total order.
        return a.second < b.second;
    });
    std::unordered_map<std::uint32_t, int> rowOf;
    // rowOf maps each position to its new row.
    for (std::size_t i = 0; i < keyed.size(); ++i) {
        m_list.positions[i] = keyed[i].second;
        rowOf[keyed[i].second] = static_cast<int>(i);
    }
    const QModelIndexList persistent = persistentIndexList();
    QModelIndexList moved;
    for (const QModelIndex& old : persistent)
        moved.append(index(rowOf[before[static_cast<std::size_t>(old.row())]], old.column()));
    changePersistentIndexList(persistent, moved);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void FormulaListModel::setChanceBasis(const ChanceBasis& basis) {
    m_basis = basis;
    // Only the chance columns depend on the basis, so only they are announced.
    chanceChanged();
}

void FormulaListModel::chanceChanged() {
    // The change spans Baseline through the last column, for all rows.
    if (rowCount() > 0)
        emit dataChanged(index(0, Baseline), index(rowCount() - 1, ColumnCount - 1));
}

void FormulaListModel::setList(const FormulaTable& table, FormulaList list) {
    // The reset comes first; the optional re-sort then sends its own layout change.
    beginResetModel();
    m_table = &table;
    m_list = std::move(list);
    endResetModel();
    if (m_sortColumn >= 0) // a column the user sorted by stays sorted
        sort(m_sortColumn, m_sortOrder);
}

void FormulaListModel::clear() {
    beginResetModel();
    // With no table, rowAt returns nothing for any row.
    m_table = nullptr;
    m_list = {};
    endResetModel();
}

std::optional<FormulaListRow> FormulaListModel::rowAt(int row) const {
    const std::optional<int> position = positionAt(row);
    // A table changed behind the model's back (a new search not applied yet) names no record.
    if (!position || !m_table || *position < 1 || *position > static_cast<int>(m_table->size()))
        return std::nullopt;
    // ListRowAt takes the row index and finds the position itself.
    return ListRowAt(*m_table, m_list, static_cast<std::size_t>(row));
}

std::optional<int> FormulaListModel::positionAt(int row) const {
    if (row < 0 || row >= rowCount())
        return std::nullopt;
    return static_cast<int>(m_list.positions[static_cast<std::size_t>(row)]);
}

std::optional<int> FormulaListModel::addFormula(FormulaTable& table, const std::string& text) {
    if (text.empty())
        return std::nullopt;
    std::vector<FormulaListRow> added; // the command's row: only its position is kept
    const std::optional<int> position = AddFormula(table, added, text);
    if (!position)
        return std::nullopt;
    // The new formula always goes to row 0; the list is not sorted again, even when a sort column
    // is set.
    beginInsertRows({}, 0, 0);
    m_table = &table;
    m_list.positions.insert(m_list.positions.begin(), static_cast<std::uint32_t>(*position));
    endInsertRows();
    return position;
}

bool FormulaListModel::deleteRow(FormulaTable& table, int row) {
    const std::optional<int> position = positionAt(row);
    // A stale position beyond the table's end changes nothing.
    if (!position || *position > static_cast<int>(table.size()))
        return false;
    // The record goes first (the command on the row alone), then the row, then the rows
    // behind it are renumbered: one change notice for each step.
    std::vector<FormulaListRow> selected{
        MakeListRow(table[static_cast<std::size_t>(*position - 1)], *position)};
    // When the command fails, the model is left as it was.
    if (!DeleteFormula(table, selected, 0))
        return false;
    beginRemoveRows({}, row, row);
    m_list.positions.erase(m_list.positions.begin() + row);
    endRemoveRows();
    // first and last bound the renumbered rows; for example, deleting row 0 of 4, 2, 5, 3, 7
    // leaves 2, 4, 3, 6, and the notice covers rows 1–3, including the unchanged row 2.
    int first = rowCount();
    int last = -1;
    for (int other = 0; other < rowCount(); ++other) {
        std::uint32_t& shown = m_list.positions[static_cast<std::size_t>(other)];
        if (static_cast<int>(shown) > *position) {
            --shown;
            first = std::min(first, other);
            last = other;
        }
    }
    // The rows behind the deleted record show their records' new positions.
    if (last >= 0)
        emit dataChanged(index(first, Position), index(last, Position));
    return true;
}

void FormulaListModel::recordChanged(int position) {
    // Scans every row, because one position can be shown at any row after a sort.
    for (int row = 0; row < rowCount(); ++row)
        if (positionAt(row) == position)
            emit dataChanged(index(row, 0), index(row, ColumnCount - 1));
}

} // namespace zorvane::ui
