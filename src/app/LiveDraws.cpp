#include "app/LiveDraws.h"

#include "app/HistoryImport.h"

namespace zorvane {
namespace {

FetchHooks fetchHooks(AppState& state, const LiveDrawsHooks& hooks) {
    FetchHooks fetch;
    fetch.notice = hooks.showSearchNotice;
    fetch.drawAppended = hooks.drawArrived;
    fetch.tablesBuilt = [&state, built = hooks.historyBuilt](const BuildOutcome& outcome) {
        if (outcome.status == BuildOutcome::Status::Built)
            ApplyBuildOutcome(state, outcome);
        if (built)
            built(outcome);
    };
    return fetch;
}

} // namespace

LiveDraws::LiveDraws(AppState& state, VendorClient& vendor, HttpClient& http, LiveDrawsHooks hooks,
                     FetchRetry retry, std::chrono::milliseconds pageTimeout)
    : m_state(state), m_hooks(std::move(hooks)),
      m_fetcher(state.draws, state.timeUtil,
                {&vendor, &http, {vendor.options().resultsUrl, pageTimeout}},
                fetchHooks(state, m_hooks), retry),
      m_countdown(state.draws, state.timeUtil, state.appConfig.dataDir,
                  {.setLabel = m_hooks.setCountdownLabel,
                   .clearBetText = m_hooks.clearBetText,
                   .startFetchPass = [this] { m_fetcher.startFetchPass(); },
                   .pendingRowOpened = {},
                   .deleteBetFile =
                       [](const std::filesystem::path& path) {
                           std::error_code ignored; // a file that is not there is fine
                           std::filesystem::remove(path, ignored);
                       }}) {}

} // namespace zorvane
