#pragma once

// The draw list (超级列表框_Zorvane) as a table model: newest draw in row 0, columns 日期期号,
// 万 千 百 十 个, and two hidden columns with the draw time and the hot order. A pending row has
// its period and "正在开奖……" in the 万 column (the view spans it over the five digit columns).
// The rows are a copy of the draw store's list, replaced when it changed. Window thread only.

#include "draws/DrawStore.h"

#include <QAbstractTableModel>
#include <vector>

namespace zorvane::ui {

inline constexpr int kDrawTimeColumn = 6;
inline constexpr int kHotOrderColumn = 7;

class DrawListModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    // Replaces the rows when they differ from the shown ones; true when they did.
    bool setRows(std::vector<HistoryRow> rows);
    const std::vector<HistoryRow>& rows() const { return m_rows; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    std::vector<HistoryRow> m_rows;
};

} // namespace zorvane::ui
