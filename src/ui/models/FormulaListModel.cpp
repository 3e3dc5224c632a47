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
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int FormulaListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant FormulaListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        return cellText(m_rows[static_cast<std::size_t>(index.row())], index.column());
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

void FormulaListModel::setRows(std::vector<FormulaListRow> rows) {
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

std::optional<int> FormulaListModel::positionAt(int row) const {
    if (row < 0 || row >= rowCount())
        return std::nullopt;
    return m_rows[static_cast<std::size_t>(row)].position;
}

std::optional<int> FormulaListModel::addFormula(FormulaTable& table, const std::string& text) {
    if (text.empty())
        return std::nullopt;
    beginInsertRows({}, 0, 0);
    const std::optional<int> position = AddFormula(table, m_rows, text);
    endInsertRows();
    return position;
}

bool FormulaListModel::deleteRow(FormulaTable& table, int row) {
    const std::optional<int> position = positionAt(row);
    if (!position)
        return false;
    // The record goes first (the command on the row alone), then the row, then the rows
    // behind it are renumbered: one change notice for each step.
    std::vector<FormulaListRow> selected{m_rows[static_cast<std::size_t>(row)]};
    if (!DeleteFormula(table, selected, 0))
        return false;
    beginRemoveRows({}, row, row);
    m_rows.erase(m_rows.begin() + row);
    endRemoveRows();
    int first = rowCount();
    int last = -1;
    for (int other = 0; other < rowCount(); ++other) {
        FormulaListRow& shown = m_rows[static_cast<std::size_t>(other)];
        if (shown.position > *position) {
            --shown.position;
            first = std::min(first, other);
            last = other;
        }
    }
    if (last >= 0)
        emit dataChanged(index(first, Position), index(last, Position));
    return true;
}

void FormulaListModel::replaceRow(int row, const FormulaListRow& verified) {
    if (row < 0 || row >= rowCount())
        return;
    m_rows[static_cast<std::size_t>(row)] = verified;
    emit dataChanged(index(row, 0), index(row, ColumnCount - 1));
}

void FormulaListModel::setAssignedScheme(int position, const std::string& scheme) {
    for (int row = 0; row < rowCount(); ++row) {
        FormulaListRow& shown = m_rows[static_cast<std::size_t>(row)];
        if (shown.position != position)
            continue;
        shown.assignedScheme = scheme;
        emit dataChanged(index(row, AssignedScheme), index(row, AssignedScheme));
    }
}

} // namespace zorvane::ui
