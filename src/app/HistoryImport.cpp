/*
 * Loads draws into the draw list and builds the history tables. Each build outcome becomes either
 * a result applied to AppState or a readable error. ImportHistory reads the file using the current
 * time and passes the draws to ImportDraws.
 */
#include "app/HistoryImport.h"

#include "draws/HistoryFile.h"

namespace zorvane {

Result<BuildOutcome> ImportHistory(AppState& state, const std::filesystem::path& path) {
    Result<std::vector<LoadedDraw>> draws = LoadHistoryFile(path, state.timeUtil.now());
    if (!draws)
        return Error{draws.error()};
    return ImportDraws(state, draws.value(), path.string());
}

Result<BuildOutcome> ImportDraws(AppState& state, const std::vector<LoadedDraw>& draws,
                                 const std::string& source) {
    // The draws are entered first; the build then decides whether they make a usable history.
    EnterInitialDraws(state.draws, draws);
    const BuildOutcome outcome = BuildHistoryTables(state.draws);
    switch (outcome.status) {
    case BuildOutcome::Status::Built:
        ApplyBuildOutcome(state, outcome);
        return outcome;
    case BuildOutcome::Status::NotEnoughDraws:
        // The count comes from the draw list after entering, so it reflects what the list holds.
        return Error{source + ": " + std::to_string(state.draws.historyRowCount()) +
                     " draws; the history needs at least " + std::to_string(kInitialHistoryTarget)};
    case BuildOutcome::Status::AlreadyBuilt:
        return Error{"the draw history is already loaded"};
    case BuildOutcome::Status::BadDigit:
        return Error{std::string(kBadDigitMessage) + " (" + outcome.badPeriod + ")"};
    }
    // Reached only for a status value outside the four cases above.
    return Error{"unknown build outcome"};
}

void ApplyBuildOutcome(AppState& state, const BuildOutcome& outcome) {
    state.verifyPeriods = outcome.verifyPeriods;
    state.defaultStartRow = outcome.defaultStartRow;
    // Bumped after the window changes so schemes pick up the new start row.
    ++state.schemeRevision; // unwalked schemes start at the new row
}

} // namespace zorvane
