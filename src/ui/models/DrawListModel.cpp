/*
 * Presents the draw rows as a table. setRows replaces the rows only when some field differs; data
 * maps column 0 to the period, columns 1–5 to the five digits, and the hidden columns to the draw
 * time and the hot order, colouring pending rows.
 */
#include "ui/models/DrawListModel.h"

#include "ui/QtText.h"

#include <QBrush>
#include <QColor>

namespace zorvane::ui {
namespace {

bool sameRow(const HistoryRow& a, const HistoryRow& b) {
    return a.period == b.period && a.digits == b.digits && a.drawTime == b.drawTime &&
           a.hotOrder == b.hotOrder;
}

} // namespace

bool DrawListModel::setRows(std::vector<HistoryRow> rows) {
    // Returns without a reset when every row has the same period, digits, draw time and hot order,
    // so views keep their selection and scroll position.
    if (rows.size() == m_rows.size() &&
        std::equal(rows.begin(), rows.end(), m_rows.begin(), sameRow))
        return false;
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
    return true;
}

int DrawListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int DrawListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 8;
}

QVariant DrawListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const HistoryRow& row = m_rows[static_cast<std::size_t>(index.row())];
    const int column = index.column();
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) {
        if (column == 0)
            return toQString(row.period);
        if (column >= 1 && column <= 5) {
            // A pending row shows its text in column 1 and empty strings in columns 2–5.
            if (row.pending())
                return column == 1 ? QStringLiteral("正在开奖……") : QString();
            // Column 1 is digits[0] (万), and so on through column 5, which is digits[4] (个).
            return toQString(row.digits[static_cast<std::size_t>(column - 1)]);
        }
        if (column == kDrawTimeColumn)
            return toQString(row.drawTime);
        if (column == kHotOrderColumn)
            return toQString(row.hotOrder);
    }
    if (role == Qt::TextAlignmentRole)
        return column == 0 ? int(Qt::AlignLeft | Qt::AlignVCenter) : int(Qt::AlignCenter);
    // Pending rows are drawn red; only settled rows get the draw time as a tooltip.
    if (role == Qt::ForegroundRole && row.pending())
        return QBrush(QColor(200, 0, 0));
    if (role == Qt::ToolTipRole && !row.pending())
        return toQString(row.drawTime);
    return {};
}

QVariant DrawListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    static const QStringList headers{QStringLiteral("日期期号"), QStringLiteral("万"),
                                     QStringLiteral("千"),       QStringLiteral("百"),
                                     QStringLiteral("十"),       QStringLiteral("个"),
                                     QStringLiteral("开奖时间"), QStringLiteral("热号")};
    // Sections outside 0–7 return no header.
    return section >= 0 && section < headers.size() ? headers[section] : QVariant();
}

} // namespace zorvane::ui
