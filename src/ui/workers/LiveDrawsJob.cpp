#include "ui/workers/LiveDrawsJob.h"

#include "ui/QtText.h"
#include "ui/workers/PostToWindow.h"

namespace zorvane::ui {

LiveDrawsJob::LiveDrawsJob(AppState& state, VendorClient& vendor, HttpClient& http, QObject* parent)
    : QObject(parent) {
    // LiveDraws runs every hook on the window thread (the passes post their reports here).
    LiveDrawsHooks hooks;
    hooks.showSearchNotice = [this](const std::string& text) {
        emit searchNotice(toQString(text));
    };
    hooks.setCountdownLabel = [this](const std::string& text) {
        emit countdownLabel(toQString(text));
    };
    hooks.clearBetText = [this] { emit betTextCleared(); };
    hooks.historyBuilt = [this](const BuildOutcome& outcome) { emit historyBuilt(outcome); };
    hooks.drawArrived = [this](const HistoryRow& row) { emit drawArrived(row); };
    hooks.archiveNotice = [this](const std::string& text) { emit archiveNotice(toQString(text)); };
    m_live = std::make_unique<LiveDraws>(state, vendor, http, std::move(hooks), postToWindow(this));
}

LiveDrawsJob::~LiveDrawsJob() {
    m_live.reset(); // stops and waits for the fetch passes; their queued reports are dropped
}

void LiveDrawsJob::startFetchPass() {
    m_live->startFetchPass();
}

void LiveDrawsJob::countdownTick() {
    m_live->CountdownTick();
}

} // namespace zorvane::ui
