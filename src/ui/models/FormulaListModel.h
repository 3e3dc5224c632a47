#pragma once

// The rows of the formula list 超级列表框_Zorvane_公式 as a table model: the rows a search
// listed (the records that met the conditions, at most 100 when limited), read cell by cell
// only for the rows the view shows. Column 0 holds each row's 1-based position in FormulaTable;
// the context-menu commands find their record through it and keep it equal to the record's
// current position (formula/FormulaListCommands). Not sortable: the order is the ranking's.
// Window thread only.

#include "formula/FormulaRecord.h"
#include "formula/Ranking.h"

#include <QAbstractTableModel>
#include <optional>
#include <string>
#include <vector>

namespace zorvane::ui {

class FormulaListModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column {
        Position,
        Formula,
        Accuracy,
        CorrectCount,
        WrongCount,
        MaxHitRun,
        MaxMissRun,
        HitRun,
        AssignedScheme,
        SeedAccuracy,
        SeedAccuracies,
        ColumnCount
    };

    explicit FormulaListModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    // A fill replaces every row.
    void setRows(std::vector<FormulaListRow> rows);
    void clear() { setRows({}); }
    const std::vector<FormulaListRow>& rows() const { return m_rows; }
    // The FormulaTable position row `row` shows; none outside the list.
    std::optional<int> positionAt(int row) const;

    // 添加公式: appends the record to `table` and shows it in a new first row.
    std::optional<int> addFormula(FormulaTable& table, const std::string& text);
    // 删除公式: removes the record row `row` shows and the row; false when the row names none.
    bool deleteRow(FormulaTable& table, int row);
    // 验证公式's result: row `row` shows the verified values.
    void replaceRow(int row, const FormulaListRow& verified);
    // The 应用方案 cell of the row that shows `position`.
    void setAssignedScheme(int position, const std::string& scheme);

private:
    std::vector<FormulaListRow> m_rows;
};

} // namespace zorvane::ui
