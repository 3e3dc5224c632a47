/*
 * Builds the input for the hold-out check from the owner's state, and writes the check's counts
 * back into the formula records. It writes nothing when the table no longer matches what was
 * checked. The window ends at the default start row and spans the configured verify periods.
 */
#include "app/HoldoutCheck.h"

#include "formula/FormulaText.h"

namespace zorvane {

HoldoutCheckInput MakeHoldoutCheck(const AppState& state, const FormulaList& list) {
    const VerifyWindow window{state.verifyPeriods, state.defaultStartRow, false};
    return MakeHoldoutCheckInput(state.draws.tables(), state.formulaTable, list, window,
                                 state.playType, state.formulaChance.numbersPerBet,
                                 state.formulaChance.chasePeriods);
}

std::vector<int> ApplyHoldoutCheck(AppState& state, const HoldoutCheckInput& input,
                                   const HoldoutCheckOutcome& outcome) {
    std::vector<int> changed;
    // Any change to the start row, chase, numbers per bet or position count means the table
    // belongs to another run. The whole outcome is then dropped, and no position is reported.
    if (outcome.window.lastRow != state.defaultStartRow ||
        input.chasePeriods != state.formulaChance.chasePeriods ||
        input.numbersPerBet != state.formulaChance.numbersPerBet ||
        input.playType.positionCount != state.formulaChance.positions)
        return changed;
    FormulaTable& table = state.formulaTable;
    for (std::size_t i = 0; i < outcome.results.size() && i < outcome.positions.size(); ++i) {
        const int position = outcome.positions[i];
        if (position < 1 || position > static_cast<int>(table.size()))
            continue;
        FormulaRecord& record = table[static_cast<std::size_t>(position - 1)];
        // The position may now hold another formula. Such a record is skipped unless its resolved
        // text equals the formula that was checked.
        if (ResolveFormula(record.formula.text(), table, position) != outcome.formulas[i])
            continue;
        StoreHoldout(record, outcome.window.periods, outcome.results[i]);
        changed.push_back(position);
    }
    return changed;
}

} // namespace zorvane
