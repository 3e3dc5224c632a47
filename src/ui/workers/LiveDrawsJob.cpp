#include "ui/workers/LiveDrawsJob.h"

#include "ui/QtText.h"
#include "ui/workers/PostToWindow.h"

namespace zorvane::ui {

LiveDrawsJob::LiveDrawsJob(AppState& state, VendorClient& vendor, HttpClient& http, QObject* parent)
    : QObject(parent) {
    LiveDrawsHooks hooks;
    hooks.showSearchNotice = [this](const std::string& text) {
        postTo(this, [this, text = toQString(text)] { emit searchNotice(text); });
    };
    hooks.setCountdownLabel = [this](const std::string& text) {
        postTo(this, [this, text = toQString(text)] { emit countdownLabel(text); });
    };
    hooks.clearBetText = [this] { postTo(this, [this] { emit betTextCleared(); }); };
    hooks.historyBuilt = [this](const BuildOutcome& outcome) {
        postTo(this, [this, outcome] { emit historyBuilt(outcome); });
    };
    hooks.drawArrived = [this](const HistoryRow& row) {
        postTo(this, [this, row] { emit drawArrived(row); });
    };
    m_live = std::make_unique<LiveDraws>(state, vendor, http, std::move(hooks));
}

LiveDrawsJob::~LiveDrawsJob() {
    m_live.reset(); // stops and waits for the fetch passes
}

void LiveDrawsJob::startFetchPass() {
    m_live->startFetchPass();
}

void LiveDrawsJob::countdownTick() {
    m_live->CountdownTick();
}

} // namespace zorvane::ui
