#pragma once

// The live draw cycle for the window: fetch passes on threads of their own and the countdown
// tick on the window thread (LiveDraws of src/app). Everything the passes report reaches the
// window thread as signals. Today a fetch pass enters draws into the draw store and applies a
// fresh table build to AppState on its own thread; this adapter is the one place that knows it.

#include "app/LiveDraws.h"

#include <QObject>
#include <QString>
#include <memory>

namespace zorvane::ui {

class LiveDrawsJob final : public QObject {
    Q_OBJECT
public:
    LiveDrawsJob(AppState& state, VendorClient& vendor, HttpClient& http,
                 QObject* parent = nullptr);
    ~LiveDrawsJob() override;

    void startFetchPass();
    // The one-second timer's handler; its label and bet-box signals arrive before it returns.
    void countdownTick();

signals:
    void searchNotice(const QString& text);
    void countdownLabel(const QString& text);
    void betTextCleared();
    void historyBuilt(const zorvane::BuildOutcome& outcome);
    void drawArrived(const zorvane::HistoryRow& row);

private:
    std::unique_ptr<LiveDraws> m_live;
};

} // namespace zorvane::ui
