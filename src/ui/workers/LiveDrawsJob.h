#pragma once

// The live draw cycle for the window: fetch passes on threads of their own and the countdown
// tick on the window thread (LiveDraws of src/app). Everything the passes report reaches the
// window thread as signals. A fetch pass enters draws into the draw store (which guards itself)
// and posts the rest to the window thread, where a fresh table build is applied to AppState
// before `historyBuilt` is emitted.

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
    // The draw archive: a conflict with a stored draw, a failed write, draws stored late.
    void archiveNotice(const QString& text);

private:
    std::unique_ptr<LiveDraws> m_live;
};

} // namespace zorvane::ui
