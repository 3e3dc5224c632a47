#pragma once

// The main window: it only composes. The header (title and the navigation tab bar), the page
// container 选择夹_导航 with its pages, the notice banner, the tip panel, the tray icon, the
// scheme evaluation and, once started, the live cycle; every resize runs LayoutWindow and hands
// each page its rectangles. Pages talk to each other through the window's services and the signals
// it connects; program logic lives in src/app. Window thread only.

#include "ui/layout/WindowLayout.h"
#include "ui/pages/UiContext.h"
#include "ui/settings/SettingsBinding.h"

#include <QWidget>
#include <functional>
#include <memory>

class QTabWidget;

namespace zorvane {
class HttpClient;
class VendorClient;
} // namespace zorvane

namespace zorvane::ui {

class ChromeWidget;
class ArchiveMenu;
class LiveCycle;
class NoticeBar;
class Page;
class PredictionPage;
class SchemeEvaluationJob;
class SchemeSettingsPage;
class SearchPage;
class TipPanel;
class TrayIcon;
class TrendPage;
class WebPage;

class MainWindow final : public QWidget, public WindowServices {
    Q_OBJECT
public:
    MainWindow(AppState& state, SettingsFile& settings, DialogService& dialogs,
               QWidget* parent = nullptr);
    ~MainWindow() override;

    // OnWindowCreated's end: sizes, centres and shows the window, then runs start-up (clock
    // check, settings into the controls, the first fetch pass) and the live cycle.
    void start(VendorClient& vendor, HttpClient& http);

    // SelectPage: the tab bar's 1-based tab number.
    void SelectPage(int number);

    // The tray (tray/TrayIcon.h). HideToTray: the window leaves the screen and the taskbar for
    // the notification area, with a hint balloon; nothing happens where there is no
    // notification area (canHideToTray() is false there). ShowWindowFromTray: back in front.
    bool canHideToTray() const;
    void hideToTray();
    void showFromTray();
    // ConfirmClose: the question "确定要关闭软件吗？" (Cancel keeps the program running), then
    // ExitProgram. The close button of the window comes here.
    void requestClose();
    // ExitProgram, the one way out (tray menu, close confirmation, fatal error): hides the
    // window, removes the tray icon and ends the event loop with `code`.
    void ExitProgram(int code = 0);
    // What ExitProgram finally calls (QCoreApplication::exit unless a test sets another).
    void setExitHandler(std::function<void(int)> exit);
    TrayIcon* trayIcon() const { return m_tray; }
    const WindowLayout& layout() const { return m_layout; }

    PredictionPage* predictionPage() const { return m_prediction; }
    SearchPage* searchPage() const { return m_search; }
    SchemeSettingsPage* schemeSettingsPage() const { return m_schemeSettings; }
    TrendPage* trendPage() const { return m_trend; }
    SchemeEvaluationJob* evaluation() const { return m_evaluation; }
    LiveCycle* liveCycle() const { return m_live.get(); }
    ChromeWidget* chrome() const { return m_chrome; }
    ArchiveMenu* archiveMenu() const { return m_archiveMenu; }

    // WindowServices
    void showNotice(const Notice& notice) override;
    void showTip(const QString& richText) override;
    void appendTipLine(const QString& richText) override;
    void hideTip() override;
    SchemeControls schemeControls() const override;
    void requestSchemeEvaluation() override;
    void refreshReport() override;
    void relayout() override;
    int currentPage() const override;
    QString controlText(const QString& name) const override;
    void setControlText(const QString& name, const QString& text) override;
    void setCountdownRunning(bool running) override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void OnPageChanged(int page);
    QList<Page*> pages() const;
    PageId currentPageId() const;
    void showEvaluation(const EvaluationResult& result);
    void showBalloonNotice(const QString& title, const QString& text, int kind);
    void showReport(const ReportView& report);

    SettingsBinding m_binding;
    UiContext m_context;
    WindowLayout m_layout;

    ChromeWidget* m_chrome = nullptr;
    QTabWidget* m_pages = nullptr;
    PredictionPage* m_prediction = nullptr;
    SearchPage* m_search = nullptr;
    SchemeSettingsPage* m_schemeSettings = nullptr;
    TrendPage* m_trend = nullptr;
    WebPage* m_homePage = nullptr;
    WebPage* m_forumPage = nullptr;
    NoticeBar* m_notice = nullptr;
    TipPanel* m_tip = nullptr;
    SchemeEvaluationJob* m_evaluation = nullptr;
    TrayIcon* m_tray = nullptr;
    std::function<void(int)> m_exit;
    std::unique_ptr<LiveCycle> m_live;
    ArchiveMenu* m_archiveMenu = nullptr; // the draw list's context menu
};

} // namespace zorvane::ui
