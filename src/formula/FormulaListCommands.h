#pragma once

// The formula list's context-menu commands on FormulaTable and the rows the list shows. A
// row's position column always equals its record's current position: a new row carries the new
// record's position and a delete renumbers the rows after the deleted one.
//
// The commands run where the list lives; VerifySelectedFormula does the verification itself,
// so the window calls it off its own thread and shows the row it returns.

#include "formula/CompiledHistory.h"
#include "formula/Ranking.h"
#include "formula/Verify.h"

#include <optional>
#include <string>
#include <vector>

namespace zorvane {

inline constexpr std::string_view kAddFormulaPrompt = "请输入要添加的公式";
inline constexpr std::string_view kAddFormulaTitle = "添加公式";

// Appends a record for `text` (not validated: any text evaluates) and inserts its row at the
// top of the list. Empty text does nothing. Returns the new position.
std::optional<int> AddFormula(FormulaTable& table, std::vector<FormulaListRow>& rows,
                              const std::string& text);

// Removes the record the selected row shows and that row, renumbering the rows behind it.
// False, with nothing changed, without a selection or for a position outside the table.
bool DeleteFormula(FormulaTable& table, std::vector<FormulaListRow>& rows,
                   std::optional<std::size_t> selectedRow);

struct VerifyOneSettings {
    PlayType playType;
    int defaultStartRow = kFirstVerifiableRow; // as the last search or verify action set it
    int chasePeriods = 1;
    int numbersPerBet = 1;
};

// Verifies the selected row's record (position slot 0) and shows its new accuracy, counters
// and runs in that row; the row stays even when it no longer meets the list conditions.
bool VerifySelectedFormula(FormulaTable& table, std::vector<FormulaListRow>& rows,
                           std::optional<std::size_t> selectedRow, const CompiledHistory& history,
                           const VerifyOneSettings& settings);

} // namespace zorvane
