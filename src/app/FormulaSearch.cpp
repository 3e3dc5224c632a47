/*
 * Turns program state and search-tab controls into SearchSettings, starts search or verification
 * jobs over a tables snapshot, and folds a finished outcome back into AppState. The job's finished
 * callback is not run on the owner. postOutcome therefore posts the apply step to the owner, where
 * takeSearchOutcome moves the formula table into the state and `applied` then sees the rest of the
 * outcome.
 */
#include "app/FormulaSearch.h"

#include "platform/TextNumber.h"

namespace zorvane {
namespace {

// ApplySearchOutcome that moves only the formula table out of `outcome`.
void takeSearchOutcome(AppState& state, SearchOutcome& outcome) {
    // A verify run with nothing to verify, or a cancelled run, leaves every field of the state as
    // it was.
    if (outcome.nothingToVerify || outcome.cancelled)
        return;
    state.verifyPeriods = outcome.window.verifyPeriods;
    state.defaultStartRow = outcome.window.defaultStartRow;
    state.formulaQuota = outcome.formulaQuota;
    state.formulaChance = outcome.chance;
    state.formulaTable = std::move(outcome.formulaTable);
    // Bumping the revision lets schemes built on the old formula table be told apart from new
    // ones.
    ++state.schemeRevision;
}

} // namespace

SearchSettings MakeSearchSettings(const AppState& state, const SearchControls& controls) {
    SearchSettings settings;
    settings.playType = state.playType;
    settings.numbersPerBet = state.numbersPerBet;
    settings.chasePeriods = state.chasePeriods;
    settings.verifyPeriods = toInt(controls.verifyPeriods);
    // A quota item QuotaFromItem cannot read counts as 500.
    settings.formulaQuota = QuotaFromItem(controls.quotaItem).value_or(500);
    settings.elementList = state.formulaElementList;
    // A fixed seed repeats a run; without one, each run draws a fresh seed.
    settings.seed = controls.seed ? *controls.seed : SearchRandom::randomSeed();
    settings.list = controls.list;
    return settings;
}

void ApplySearchOutcome(AppState& state, SearchOutcome outcome) {
    takeSearchOutcome(state, outcome);
}

namespace {

SearchJob::Finished postOutcome(AppState& state, PostToOwner post, SearchApplied applied) {
    return [&state, post = std::move(post), applied = std::move(applied)](SearchOutcome outcome) {
        // The outcome is held in a shared_ptr so the posted closure carries it without copying its
        // tables.
        auto shared = std::make_shared<SearchOutcome>(std::move(outcome));
        post([&state, shared, applied] {
            takeSearchOutcome(state, *shared);
            if (applied)
                applied(*shared);
        });
    };
}

} // namespace

std::unique_ptr<SearchJob> StartFormulaSearch(AppState& state, SearchEngine& engine,
                                              Pipeline pipeline, const SearchControls& controls,
                                              SearchHooks hooks, PostToOwner post,
                                              SearchApplied applied) {
    return SearchJob::startSearch(engine, pipeline, state.draws.tables(),
                                  MakeSearchSettings(state, controls), std::move(hooks),
                                  postOutcome(state, std::move(post), std::move(applied)));
}

std::unique_ptr<SearchJob> StartFormulaVerification(AppState& state, SearchEngine& engine,
                                                    Pipeline pipeline,
                                                    const SearchControls& controls,
                                                    SearchHooks hooks, PostToOwner post,
                                                    SearchApplied applied) {
    // Verification hands the job the current state.formulaTable, together with the same settings
    // and posting path as a search.
    return SearchJob::startVerification(engine, pipeline, state.draws.tables(), state.formulaTable,
                                        MakeSearchSettings(state, controls), std::move(hooks),
                                        postOutcome(state, std::move(post), std::move(applied)));
}

} // namespace zorvane
