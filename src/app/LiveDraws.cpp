/*
 * Wires the draw fetcher and the countdown to the program state. Each hook the fetch thread calls
 * becomes a task posted to the owner, where the state changes and the caller's hooks run. Archive
 * hooks are set only when the state has an archive. Their reads open the archive by path on the
 * fetch thread, while stores of entered or missed draws happen in posted tasks.
 */
#include "app/LiveDraws.h"

#include "app/ArchiveTools.h"
#include "app/HistoryImport.h"

namespace zorvane {
namespace {

// The fetch pass's hooks run on its thread: each posts its report to the owner.
FetchHooks fetchHooks(AppState& state, const LiveDrawsHooks& hooks, const PostToOwner& post) {
    FetchHooks fetch;
    // Each lambda captures the poster and the caller's hook by value, so the fetch thread never
    // touches m_hooks. When the hook is empty, nothing is posted.
    fetch.notice = [post, notice = hooks.showSearchNotice](const std::string& text) {
        if (notice)
            post([notice, text] { notice(text); });
    };
    fetch.drawAppended = [post, arrived = hooks.drawArrived](const HistoryRow& row) {
        if (arrived)
            post([arrived, row] { arrived(row); });
    };
    fetch.tablesBuilt = [&state, post, built = hooks.historyBuilt](const BuildOutcome& outcome) {
        // The outcome is applied only when Built, and before historyBuilt runs, so the hook sees
        // the new state. Other statuses reach the hook alone.
        post([&state, built, outcome] {
            if (outcome.status == BuildOutcome::Status::Built)
                ApplyBuildOutcome(state, outcome);
            if (built)
                built(outcome);
        });
    };
    if (!state.archive)
        return fetch; // the program goes on without its archive
    fetch.drawsEntered = [&state, post, notice = hooks.archiveNotice](
                             const std::vector<HistoryRow>& rows, const std::string& source) {
        post([&state, notice, rows, source] {
            const std::string said = StoreEnteredDraws(state, rows, source);
            if (!said.empty() && notice)
                notice(said);
        });
    };
    // Read on the pass's thread through a connection of its own.
    fetch.storedDraws = [archive = ArchivePath(state.appConfig)] {
        return StoredDrawsForStart(archive, kStoredStartDraws);
    };
    fetch.newestStoredDraw = [archive =
                                  ArchivePath(state.appConfig)]() -> std::optional<LoadedDraw> {
        // One draw is requested and its first is taken as the newest. An empty archive gives
        // nullopt.
        std::vector<LoadedDraw> newest = StoredDrawsForStart(archive, 1);
        if (newest.empty())
            return std::nullopt;
        return newest.front();
    };
    fetch.missedDrawsFetched = [&state, post,
                                notice = hooks.archiveNotice](const std::vector<LoadedDraw>& draws,
                                                              const std::string& source) {
        post([&state, notice, draws, source] {
            const std::string said = StoreMissedDraws(state, draws, source);
            if (!said.empty() && notice)
                notice(said);
        });
    };
    return fetch;
}

} // namespace

// fetchHooks copies m_hooks and m_post, which are declared before m_fetcher and so are initialised
// first. The countdown's startFetchPass captures this and reaches this object's fetcher.
LiveDraws::LiveDraws(AppState& state, VendorClient& vendor, HttpClient& http, LiveDrawsHooks hooks,
                     PostToOwner post, FetchRetry retry, std::chrono::milliseconds pageTimeout)
    : m_state(state), m_hooks(std::move(hooks)), m_post(std::move(post)),
      m_fetcher(state.draws, state.timeUtil,
                {&vendor, &http, {vendor.options().resultsUrl, pageTimeout}},
                fetchHooks(state, m_hooks, m_post), retry),
      m_countdown(state.draws, state.timeUtil, state.appConfig.dataDir,
                  {.setLabel = m_hooks.setCountdownLabel,
                   .clearBetText = m_hooks.clearBetText,
                   .startFetchPass = [this] { m_fetcher.startFetchPass(); },
                   .pendingRowOpened = {},
                   .deleteBetFile =
                       [](const std::filesystem::path& path) {
                           // remove with an error_code does not throw, and any failure is ignored.
                           std::error_code ignored; // a file that is not there is fine
                           std::filesystem::remove(path, ignored);
                       }}) {}

} // namespace zorvane
