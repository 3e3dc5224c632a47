/*
 * Serves the eight-column profit rows to a Qt view. setRows swaps in the whole vector inside a
 * model reset, and the count and data methods read that vector. The column count comes from the
 * Row array's size, so cells and the eight headers stay in step.
 */
#include "ui/models/ProfitDetailModel.h"

#include "ui/QtText.h"

namespace zorvane::ui {

ProfitDetailModel::ProfitDetailModel(QObject* parent) : QAbstractTableModel(parent) {}

int ProfitDetailModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int ProfitDetailModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(std::tuple_size_v<Row>);
}

QVariant ProfitDetailModel::data(const QModelIndex& index, int role) const {
    // An index past the last row or column yields no data; with its default parent, rowCount() is
    // the size of the vector.
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
        return {};
    // Screen readers get the same stored string as the display, converted from std::string on each
    // request.
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        return toQString(m_rows[static_cast<std::size_t>(index.row())]
                               [static_cast<std::size_t>(index.column())]);
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    return {};
}

QVariant ProfitDetailModel::headerData(int section, Qt::Orientation orientation, int role) const {
    static const QStringList headers{
        QStringLiteral("开奖期号"), QStringLiteral("倍数"),     QStringLiteral("本期投入"),
        QStringLiteral("总投入"),   QStringLiteral("本期效益"), QStringLiteral("净收益"),
        QStringLiteral("收益率"),   QStringLiteral("备注信息"),
    };
    // Vertical headers, other roles and sections outside 0–7 fall back to the base class.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= headers.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    return headers[section];
}

void ProfitDetailModel::setRows(std::vector<Row> rows) {
    // The reset tells attached views to drop every index into the old rows before the vector is
    // replaced.
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

} // namespace zorvane::ui
