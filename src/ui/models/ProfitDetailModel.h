#pragma once

// The profit detail list 超级列表框_Zorvane_方案设置: one row per priced closing of the selected
// scheme (period, multiple, outlay of the draw, total outlay, result, net result, yield, note),
// as the report of a scheme tab brings them. Window thread only.

#include <QAbstractTableModel>
#include <array>
#include <string>
#include <vector>

namespace zorvane::ui {

class ProfitDetailModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    using Row = std::array<std::string, 8>;

    explicit ProfitDetailModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    void setRows(std::vector<Row> rows);

private:
    std::vector<Row> m_rows;
};

} // namespace zorvane::ui
