#pragma once

// The rows of the formula list 超级列表框_Zorvane_公式 as a table model: the records a search
// listed (those that met the conditions, at most 100 when limited) as their positions in the
// FormulaTable, with a row's texts made from its record only when the view asks for the row
// (ListRowAt), so a list of 59 049 records costs the window no texts until shown. Column 0 holds
// each row's 1-based position in FormulaTable; the context-menu commands find their record
// through it and keep it equal to the record's current position (formula/FormulaListCommands).
// The table (AppState::formulaTable) must outlive the model or the next setList/clear; a change
// of a record is shown after recordChanged. After the columns of the ranking come the chance
// columns (formula/stats/ChanceColumns.h), computed with the basis of the run that made the
// table. Sortable by any column; sorting by no column (a cleared indicator) returns to the
// table's order. Window thread only.

#include "formula/FormulaRecord.h"
#include "formula/Ranking.h"
#include "formula/stats/Chance.h"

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
        Baseline,
        Excess,
        HoldoutAccuracy,
        Chance,
        ColumnCount
    };

    explicit FormulaListModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    // A fill replaces every row: the records of `table` that `list` names.
    void setList(const FormulaTable& table, FormulaList list);
    // What the chance columns are computed with; none known: they stay empty.
    void setChanceBasis(const ChanceBasis& basis);
    // The records' hold-out counts arrived: the chance columns of every row are shown again.
    void chanceChanged();
    void clear();
    // Row `row` as the list shows it now; none outside the list.
    std::optional<FormulaListRow> rowAt(int row) const;
    // The FormulaTable position row `row` shows; none outside the list.
    std::optional<int> positionAt(int row) const;

    // 添加公式: appends the record to `table` and shows it in a new first row.
    std::optional<int> addFormula(FormulaTable& table, const std::string& text);
    // 删除公式: removes the record row `row` shows and the row; false when the row names none.
    bool deleteRow(FormulaTable& table, int row);
    // The record at `position` changed (验证公式's result, 应用方案): the rows showing it are
    // made again.
    void recordChanged(int position);

private:
    const FormulaTable* m_table = nullptr;
    FormulaList m_list;
    ChanceBasis m_basis;
    int m_sortColumn = -1;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
};

} // namespace zorvane::ui
