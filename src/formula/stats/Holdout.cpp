/*
 * Checks the top formulas of a list on the periods just before the search window, against a
 * history cut off at the window's start. HoldoutWindowBefore sizes that window.
 * MakeHoldoutCheckInput copies the settings and resolves the formula texts into an input that
 * RunHoldoutCheck verifies on its own. StoreHoldout keeps the resulting counts on a record, and
 * HoldoutAccuracy reads them back.
 */
#include "formula/stats/Holdout.h"

#include "formula/CompiledHistory.h"
#include "formula/FormulaText.h"

#include <algorithm>

namespace zorvane {

HoldoutWindow HoldoutWindowBefore(const VerifyWindow& searchWindow) {
    HoldoutWindow window;
    window.lastRow = searchWindow.defaultStartRow;
    // The clamp keeps startRow at or after kFirstVerifiableRow. For example, a default start row
    // of 100 with 30 periods gives startRow 70 when kFirstVerifiableRow is at most 70. Negative
    // periods become 0, which RunHoldoutCheck treats as nothing to check.
    window.periods = std::clamp(searchWindow.verifyPeriods, 0,
                                std::max(searchWindow.defaultStartRow - kFirstVerifiableRow, 0));
    window.startRow = window.lastRow - window.periods;
    return window;
}

HoldoutCheckInput MakeHoldoutCheckInput(TablesSnapshot tables, const FormulaTable& table,
                                        const FormulaList& list, const VerifyWindow& searchWindow,
                                        const PlayType& playType, int numbersPerBet,
                                        int chasePeriods) {
    HoldoutCheckInput input;
    input.tables = std::move(tables);
    input.playType = playType;
    input.numbersPerBet = numbersPerBet;
    input.chasePeriods = chasePeriods;
    input.window = HoldoutWindowBefore(searchWindow);
    // Entries whose position lies outside the table are skipped. The positions and formulas stay
    // in step, but there may be fewer of them than kHoldoutFormulas.
    const std::size_t count = std::min(list.size(), kHoldoutFormulas);
    for (std::size_t i = 0; i < count; ++i) {
        const int position = static_cast<int>(list.positions[i]);
        if (position < 1 || position > static_cast<int>(table.size()))
            continue;
        input.positions.push_back(position);
        input.formulas.push_back(
            ResolveFormula(table[static_cast<std::size_t>(position - 1)].formula.text(), table, position));
    }
    return input;
}

HoldoutCheckOutcome RunHoldoutCheck(const HoldoutCheckInput& input, const CancelToken& cancel) {
    HoldoutCheckOutcome outcome;
    outcome.window = input.window;
    outcome.positions = input.positions;
    outcome.formulas = input.formulas;
    // With no tables, an empty window, or a window ending past the loaded rows, the outcome
    // carries no results.
    if (!input.tables || input.window.periods < 1 || input.window.lastRow > input.tables->rows())
        return outcome;
    // The history as it stood at the search window's start: the walk cannot see past it.
    HistoryTables before = *input.tables;
    // Cutting the draws to lastRow rows makes lastRow the walk's newest row. The min below keeps a
    // shorter digit table from being grown.
    before.drawHistory.resize(static_cast<std::size_t>(input.window.lastRow));
    before.positionDigitTable.resize(
        std::min(before.positionDigitTable.size(), static_cast<std::size_t>(input.window.lastRow)));
    const CompiledHistory history(before, std::max(input.window.startRow, kFirstVerifiableRow));
    const VerifyParams params{input.window.startRow, input.chasePeriods, input.numbersPerBet,
                              cancel};
    outcome.results.reserve(input.formulas.size());
    for (const std::string& formula : input.formulas) {
        // A cancel seen between formulas discards the results so far.
        if (cancel.stopRequested()) {
            outcome.results.clear();
            break;
        }
        outcome.results.push_back(VerifyFormula(history, formula, input.playType, 0, params));
    }
    return outcome;
}

void StoreHoldout(FormulaRecord& record, int periods, const VerifyOutcome& result) {
    record.holdoutPeriods = periods;
    record.holdoutCorrect = result.correctCount;
    record.holdoutWrong = result.wrongCount;
}

// Returns none when no hold-out was run or nothing closed in it; the column then shows "-".
std::optional<double> HoldoutAccuracy(const FormulaRecord& record) {
    if (record.holdoutPeriods < 1 || record.holdoutCorrect + record.holdoutWrong < 1)
        return std::nullopt;
    return AccuracyPercent(record.holdoutCorrect, record.holdoutWrong);
}

} // namespace zorvane
