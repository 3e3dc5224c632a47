#include "app/FormulaSearch.h"

#include "platform/TextNumber.h"

namespace zorvane {

SearchSettings MakeSearchSettings(const AppState& state, const SearchControls& controls) {
    SearchSettings settings;
    settings.playType = state.playType;
    settings.numbersPerBet = state.numbersPerBet;
    settings.chasePeriods = state.chasePeriods;
    settings.verifyPeriods = toInt(controls.verifyPeriods);
    settings.formulaQuota = QuotaFromItem(controls.quotaItem).value_or(500);
    settings.elementList = state.formulaElementList;
    settings.seed = controls.seed ? *controls.seed : SearchRandom::randomSeed();
    settings.list = controls.list;
    return settings;
}

void ApplySearchOutcome(AppState& state, SearchOutcome outcome) {
    if (outcome.nothingToVerify || outcome.cancelled)
        return;
    state.verifyPeriods = outcome.window.verifyPeriods;
    state.defaultStartRow = outcome.window.defaultStartRow;
    state.formulaQuota = outcome.formulaQuota;
    state.formulaTable = std::move(outcome.formulaTable);
}

} // namespace zorvane
