#pragma once

// The live draw cycle wired to the program's state: the fetch pass over the vendor data
// service and the results page, and the countdown, with what the program does around them:
// the verification window of a fresh build goes into the state, and the saved bet file of a
// draw is deleted when the draw's time comes. What is shown (notice, label, bet text) and what
// runs next (the formula search, the scheme evaluation) stay with the caller's hooks.
//
// Threads (AppState.h): create the object, call CountdownTick (the one-second timer's handler)
// and startFetchPass on the owner thread. The fetch passes run on threads of their own and
// enter draws into AppState::draws, which guards itself; everything else they report (the
// build outcome, a new draw, a notice) is posted to the owner, so every hook runs on the owner
// thread and the build outcome is applied there (ApplyBuildOutcome) before historyBuilt runs.
// The HTTP client, the vendor client and whatever the poster posts to must outlive this
// object.
//
// The draw archive (app/ArchiveTools.h): every draw a pass enters is stored on the owner;
// when no source answers the first pass, the tables are built from the archive's newest draws
// (BuildOutcome::storedDrawsNotice says so) and later passes fetch the draws missed meanwhile.

#include "app/AppState.h"
#include "app/OwnerThread.h"
#include "app/VendorClient.h"
#include "draws/CountdownTimer.h"
#include "draws/FetchPass.h"

namespace zorvane {

struct LiveDrawsHooks {
    std::function<void(const std::string&)> showSearchNotice;
    std::function<void(const std::string&)> setCountdownLabel;
    std::function<void()> clearBetText;
    std::function<void(const BuildOutcome&)>
        historyBuilt; // starts the formula search; BadDigit ends the program
    std::function<void(const HistoryRow&)> drawArrived; // starts EvaluateAllSchemes
    // What the draw archive has to say: conflicts with stored draws, a failed write.
    std::function<void(const std::string&)> archiveNotice;
};

class LiveDraws {
public:
    LiveDraws(AppState& state, VendorClient& vendor, HttpClient& http, LiveDrawsHooks hooks,
              PostToOwner post, FetchRetry retry = {}, std::chrono::milliseconds pageTimeout = {});

    // The fetch pass on the calling thread (its reports still go through the poster), or on a
    // thread of its own.
    FetchPassResult FetchDraws(std::stop_token stop = {}) { return m_fetcher.FetchDraws(stop); }
    void startFetchPass() { m_fetcher.startFetchPass(); }

    void CountdownTick() { m_countdown.CountdownTick(); }
    const std::string& countdownLabel() const { return m_countdown.label(); }

private:
    AppState& m_state;
    LiveDrawsHooks m_hooks;
    PostToOwner m_post;
    DrawFetcher m_fetcher;
    CountdownTimer m_countdown;
};

} // namespace zorvane
