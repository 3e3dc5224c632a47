#include "cli/CommandSupport.h"

#include "app/HistoryImport.h"

namespace zorvane::cli {

void addHistoryOption(CLI::App& cmd, std::string& historyPath) {
    cmd.add_option("--history", historyPath, "History file (PERIOD<TAB>DIGITS[<TAB>TIME] lines)")
        ->required();
}

Result<TablesSnapshot> LoadTables(const std::string& historyPath) {
    SystemClock clock;
    AppState state(clock);
    Result<BuildOutcome> built = ImportHistory(state, historyPath);
    if (!built)
        return Error{built.error()};
    return state.draws.tables();
}

void addTimeoutOption(CLI::App& cmd, double& seconds) {
    cmd.add_option("--timeout", seconds, "Seconds to wait for each answer");
}

std::chrono::milliseconds answerTimeout(double seconds) {
    return std::chrono::milliseconds(static_cast<long long>(seconds * 1000));
}

} // namespace zorvane::cli
