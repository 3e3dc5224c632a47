#include "ui/models/FormulaListModel.h"

#include "formula/FormulaListCommands.h"
#include "ui/QtText.h"

#include <algorithm>

namespace zorvane::ui {
namespace {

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
        const std::optional<FormulaListRow> row = rowAt(index.row());
        return row ? cellText(*row, index.column()) : QVariant();
    }
    if (role == Qt::TextAlignmentRole && index.column() != Formula)
        return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    return {};
}

QVariant FormulaListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    static const QStringList headers{
        QStringLiteral("是否收藏"), QStringLiteral("公式表达式"), QStringLiteral("正确率"),
        QStringLiteral("正确数量"), QStringLiteral("错误数量"),   QStringLiteral("最大连对"),
        QStringLiteral("最大连错"), QStringLiteral("当前连对"),   QStringLiteral("应用方案"),
        QStringLiteral("中奖率"),   QStringLiteral("预测开始行"),
    };
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= headers.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    return headers[section];
}

void FormulaListModel::setList(const FormulaTable& table, FormulaList list) {
    beginResetModel();
    m_table = &table;
    m_list = std::move(list);
    endResetModel();
}

void FormulaListModel::clear() {
    beginResetModel();
    m_table = nullptr;
    m_list = {};
    endResetModel();
}

std::optional<FormulaListRow> FormulaListModel::rowAt(int row) const {
    const std::optional<int> position = positionAt(row);
    // A table changed behind the model's back (a new search not applied yet) names no record.
    if (!position || !m_table || *position < 1 || *position > static_cast<int>(m_table->size()))
        return std::nullopt;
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
    beginInsertRows({}, 0, 0);
    m_table = &table;
    m_list.positions.insert(m_list.positions.begin(), static_cast<std::uint32_t>(*position));
    endInsertRows();
    return position;
}

bool FormulaListModel::deleteRow(FormulaTable& table, int row) {
    const std::optional<int> position = positionAt(row);
    if (!position || *position > static_cast<int>(table.size()))
        return false;
    // The record goes first (the command on the row alone), then the row, then the rows
    // behind it are renumbered: one change notice for each step.
    std::vector<FormulaListRow> selected{
        MakeListRow(table[static_cast<std::size_t>(*position - 1)], *position)};
    if (!DeleteFormula(table, selected, 0))
        return false;
    beginRemoveRows({}, row, row);
    m_list.positions.erase(m_list.positions.begin() + row);
    endRemoveRows();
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
    for (int row = 0; row < rowCount(); ++row)
        if (positionAt(row) == position)
            emit dataChanged(index(row, 0), index(row, ColumnCount - 1));
}

} // namespace zorvane::ui
