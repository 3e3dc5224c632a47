#pragma once

// Start-up and the live draw cycle on screen. Start-up: the server time (off the window thread),
// the clock check with its message, the settings into the controls, the money settings, the
// first fetch pass with its notice in the tip panel. Then: the table build starts the first
// search; the search's end starts the countdown; the countdown opens the pending row and starts
// fetch passes; a new draw enters the list and re-evaluates the schemes, whose result the
// window shows. Window thread only.

#include "app/Startup.h"

#include <QObject>
#include <optional>
#include <string>

class QTimer;

namespace zorvane {
class HttpClient;
class VendorClient;
struct BuildOutcome;
struct HistoryRow;
} // namespace zorvane

namespace zorvane::ui {

class LiveDrawsJob;
class MainWindow;
class StartupJob;
struct UiContext;

class LiveCycle final : public QObject {
    Q_OBJECT
public:
    LiveCycle(MainWindow& window, UiContext& context, VendorClient& vendor, HttpClient& http);
    ~LiveCycle() override;

    void start();
    LiveDrawsJob* liveDraws() const { return m_liveDraws; }
    bool countdownRunning() const;
    void setCountdownRunning(bool running);

signals:
    // Start-up has put the settings into the controls and started the first fetch pass.
    void startupDone();

private:
    void serverTimeKnown(const std::optional<std::string>& serverTime);
    void historyBuilt(const BuildOutcome& outcome);
    void drawArrived(const HistoryRow& row);
    void showArchiveNotice(const QString& text);
    void startCountdown();
    void tick();
    void armTimer();

    MainWindow& m_window;
    UiContext& m_context;
    VendorClient& m_vendor;
    StartupJob* m_startup = nullptr;
    LiveDrawsJob* m_liveDraws = nullptr;
    QTimer* m_countdown = nullptr; // 时钟_获取最新数据_Zorvane
    // Set while the program runs on stored draws and no source has answered yet: the search
    // notice panel shows it again once each search has finished with it.
    QString m_storedDrawsNotice;
};

} // namespace zorvane::ui
