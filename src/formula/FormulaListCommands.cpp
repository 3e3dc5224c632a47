/*
 * Runs the formula list's add, delete and verify commands on the table and the rows it shows. Each
 * row carries a 1-based table position. selectedPosition maps the selected row to that position,
 * and delete and verify change nothing unless it names an existing record. Add appends the record
 * at the end of the table but puts its row first.
 */
#include "formula/FormulaListCommands.h"

namespace zorvane {
namespace {

// The table position the selected row shows, when it names a record.
std::optional<int> selectedPosition(const FormulaTable& table,
                                    const std::vector<FormulaListRow>& rows,
                                    std::optional<std::size_t> selectedRow) {
    // The selected index can lie past the rows, and a row's position can lie outside the table;
    // either one gives no position.
    if (!selectedRow || *selectedRow >= rows.size())
        return std::nullopt;
    const int position = rows[*selectedRow].position;
    if (position < 1 || position > static_cast<int>(table.size()))
        return std::nullopt;
    return position;
}

} // namespace

std::optional<int> AddFormula(FormulaTable& table, std::vector<FormulaListRow>& rows,
                              const std::string& text) {
    if (text.empty())
        return std::nullopt;
    FormulaRecord record;
    record.formula = text;
    table.push_back(std::move(record));
    FormulaListRow row;
    row.position = static_cast<int>(table.size());
    row.formula = text;
    // The record goes to the end of the table while its row goes to the top, so list order does
    // not follow table order.
    rows.insert(rows.begin(), std::move(row));
    return static_cast<int>(table.size());
}

bool DeleteFormula(FormulaTable& table, std::vector<FormulaListRow>& rows,
                   std::optional<std::size_t> selectedRow) {
    const std::optional<int> position = selectedPosition(table, rows, selectedRow);
    if (!position)
        return false;
    // The record is erased by its position and the row by its list index. Rows that showed later
    // positions then move down by one: deleting position 3 of 5 turns rows 4 and 5 into 3 and 4.
    table.erase(table.begin() + (*position - 1));
    rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(*selectedRow));
    for (FormulaListRow& row : rows)
        if (row.position > *position)
            --row.position;
    return true;
}

bool VerifySelectedFormula(FormulaTable& table, std::vector<FormulaListRow>& rows,
                           std::optional<std::size_t> selectedRow, const CompiledHistory& history,
                           const VerifyOneSettings& settings) {
    const std::optional<int> position = selectedPosition(table, rows, selectedRow);
    if (!position)
        return false;
    FormulaRecord& record = table[static_cast<std::size_t>(*position - 1)];
    // When the record's text is empty, the default formula is verified.
    const std::string formula = ResolveFormula(record.formula.text(), table, *position);
    const VerifyParams params{settings.defaultStartRow, settings.chasePeriods,
                              settings.numbersPerBet};
    StoreVerifyOutcome(record, VerifyFormula(history, formula, settings.playType, 0, params),
                       false);

    FormulaListRow& row = rows[*selectedRow];
    // Only the statistics are copied from the rebuilt row; the row's other fields keep their
    // values.
    const FormulaListRow updated = MakeListRow(record, *position);
    row.accuracy = updated.accuracy;
    row.correctCount = updated.correctCount;
    row.wrongCount = updated.wrongCount;
    row.maxHitRun = updated.maxHitRun;
    row.maxMissRun = updated.maxMissRun;
    row.hitRun = updated.hitRun;
    return true;
}

} // namespace zorvane
