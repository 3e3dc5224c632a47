/*
 * Builds the window's widgets, wires their signals, and routes page requests, scheme results,
 * notices and exit through one place. The constructor creates the frame, a page container whose
 * own tab bar stays hidden, six pages, the notice banner, the tip panel, the tray icon and the
 * scheme evaluation job. start() later shows the window and creates the live cycle, so m_live
 * stays null until then. relayout() is the only place geometry is applied: it runs LayoutWindow on
 * the current size and page, and fixes the width first through a resize that comes back through
 * resizeEvent. Evaluation results flow from SchemeEvaluationJob::evaluated to showEvaluation.
 */
#include "ui/MainWindow.h"

#include "app/AppState.h"
#include "app/Settings.h"
#include "app/Startup.h"
#include "ui/LiveCycle.h"
#include "ui/QtText.h"
#include "ui/dialogs/DialogService.h"
#include "ui/frame/ChromeWidget.h"
#include "ui/archive/ArchiveMenu.h"
#include "ui/pages/PredictionPage.h"
#include "ui/pages/SchemeSettingsPage.h"
#include "ui/pages/SearchPage.h"
#include "ui/pages/TrendPage.h"
#include "ui/pages/WebPage.h"
#include "ui/tray/TrayIcon.h"
#include "ui/window/NoticeBar.h"
#include "ui/window/TipPanel.h"
#include "ui/workers/PostToWindow.h"
#include "ui/workers/SchemeEvaluationJob.h"

#include <QCloseEvent>
#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QResizeEvent>
#include <QScreen>
#include <QTabWidget>

namespace zorvane::ui {

// m_binding is declared before m_context, so it is already constructed when m_context takes it by
// reference; reordering those two members would hand the context an unconstructed binding.
MainWindow::MainWindow(AppState& state, SettingsFile& settings, DialogService& dialogs,
                       QWidget* parent)
    : QWidget(parent), m_binding(settings), m_context{state, settings, m_binding, dialogs, *this} {
    setObjectName(QStringLiteral("Zorvane"));
    setWindowTitle(toQString(state.appConfig.windowTitle));
    setFont(QFont(QStringLiteral("Noto Sans CJK SC"), 9));

    // The drawn frame with the navigation tabs; the container's own tab headers stay hidden.
    m_chrome = new ChromeWidget(this);
    m_chrome->setTexts(toQString(state.appConfig.headerText),
                       toQString(state.appConfig.footerText));
    // The frame reports 1-based tab numbers, which SelectPage turns into container indices.
    connect(m_chrome, &ChromeWidget::tabChosen, this, &MainWindow::SelectPage);
    connect(m_chrome, &ChromeWidget::hideToTrayRequested, this, &MainWindow::hideToTray);
    connect(m_chrome, &ChromeWidget::closeRequested, this, &MainWindow::requestClose);
    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("选择夹_导航"));
    m_pages->tabBar()->hide();
    m_pages->setDocumentMode(true);
    m_pages->setAutoFillBackground(true); // the pages stay light on the skin's dark body

    m_prediction = new PredictionPage(m_context, m_pages);
    m_search = new SearchPage(m_context, m_pages);
    m_schemeSettings = new SchemeSettingsPage(m_context, m_pages);
    connect(m_search, &SearchPage::statisticsPeriodsChosen, m_schemeSettings,
            &SchemeSettingsPage::setStatisticsPeriods);
    m_trend = new TrendPage(m_context, m_pages);
    m_homePage = new WebPage(m_context, QStringLiteral("互联网浏览器_Marnoq主页"),
                             QStringLiteral("Marnoq主页"), m_pages);
    m_forumPage = new WebPage(m_context, QStringLiteral("互联网浏览器_经验交流"),
                              QStringLiteral("经验交流"), m_pages);
    // The order of this list fixes the tab indices: index 0 is the prediction page, and
    // SelectPage(1) shows it. pages() lists the same pages in the same order.
    const QList<std::pair<Page*, QString>> captions{
        {m_prediction, QStringLiteral("预测窗口")},     {m_search, QStringLiteral("搜索公式")},
        {m_schemeSettings, QStringLiteral("方案设置")}, {m_trend, QStringLiteral("走势图")},
        {m_homePage, QStringLiteral("Marnoq主页")},     {m_forumPage, QStringLiteral("经验交流")},
    };
    for (const auto& [page, caption] : captions)
        m_pages->addTab(page, caption);
    // The captions are read back from the container, so the frame's tab bar shows the same texts
    // in the same order as the pages.
    QStringList tabCaptions;
    for (int i = 0; i < m_pages->count(); ++i)
        tabCaptions.append(m_pages->tabText(i));
    m_chrome->setTabs(tabCaptions);
    connect(m_pages, &QTabWidget::currentChanged, this, &MainWindow::OnPageChanged);

    m_notice = new NoticeBar(this);
    m_tip = new TipPanel(this);
    // The tray hands balloons it cannot show to this callback, which turns them into one
    // notice-banner line.
    m_tray = new TrayIcon(this, [this](const QString& title, const QString& text, int kind) {
        showBalloonNotice(title, text, kind);
    });
    connect(m_tray, &TrayIcon::showRequested, this, &MainWindow::showFromTray);
    connect(m_tray, &TrayIcon::exitRequested, this, [this] { ExitProgram(); });
    // The hide-to-tray button is offered only when the tray reports a notification area.
    m_chrome->setTrayButtonOffered(canHideToTray());
    // Default exit handler; setExitHandler replaces it, and ExitProgram calls whichever is set.
    m_exit = [](int code) { QCoreApplication::exit(code); };

    m_evaluation = new SchemeEvaluationJob(state, this);
    connect(m_evaluation, &SchemeEvaluationJob::evaluated, this, &MainWindow::showEvaluation);
    connect(m_prediction, &PredictionPage::playTypeChanged, m_schemeSettings,
            &SchemeSettingsPage::playTypeChanged);

    // The archive menu exists only if the prediction page has an item view with this object name;
    // otherwise m_archiveMenu stays null and archiveMenu() returns null.
    if (auto* drawList =
            m_prediction->findChild<QAbstractItemView*>(QStringLiteral("超级列表框_Zorvane")))
        m_archiveMenu = new ArchiveMenu(m_context, *drawList, *this);

    m_pages->setCurrentIndex(0);
    resize(kBaseWindowWidth, kBaseWindowHeight);

    // A settings write that failed is told in the notice banner, on the window thread.
    settings.setNoticeSink(
        [this](const Notice& notice) { postTo(this, [this, notice] { showNotice(notice); }); });
}

MainWindow::~MainWindow() {
    // The sink captures this; clearing it stops a later failed settings write from posting to a
    // destroyed window.
    m_context.settings.setNoticeSink({});
    m_live.reset(); // the fetch passes end before the pages go
}

// The title, header and footer are set again from the current config before the window is shown.
void MainWindow::start(VendorClient& vendor, HttpClient& http) {
    const AppConfig& config = m_context.state.appConfig;
    setWindowTitle(toQString(config.windowTitle));
    m_chrome->setTexts(toQString(config.headerText), toQString(config.footerText));
    resize(kBaseWindowWidth, kBaseWindowHeight);
    // Centres the window in the screen's available area. For example, an area 1920 wide at x 0 and
    // a window 1000 wide put the left edge at (1920 - 1000) / 2 = 460.
    if (const QScreen* screen = this->screen()) {
        const QRect area = screen->availableGeometry();
        move(area.left() + (area.width() - width()) / 2,
             area.top() + (area.height() - height()) / 2);
    }
    show();
    // The live cycle is created after the pages exist, because its constructor connects to them
    // and reads their settings. The window is already shown at this point.
    m_live = std::make_unique<LiveCycle>(*this, m_context, vendor, http);
    m_live->start();
}

// Numbers outside 1..count are ignored. With six pages, 0 and 7 change nothing.
void MainWindow::SelectPage(int number) {
    if (number < 1 || number > m_pages->count())
        return;
    m_pages->setCurrentIndex(number - 1);
    m_chrome->setCurrentTab(number);
}

// page is the container's 0-based index, and the frame's tab is 1-based. qobject_cast yields null
// for a widget that is not a Page, and then no pageShown is sent.
void MainWindow::OnPageChanged(int page) {
    m_chrome->setCurrentTab(page + 1);
    relayout(); // the single-bet panel shows on page 0 only
    if (Page* shown = qobject_cast<Page*>(m_pages->widget(page)))
        shown->pageShown();
}

QList<Page*> MainWindow::pages() const {
    return {m_prediction, m_search, m_schemeSettings, m_trend, m_homePage, m_forumPage};
}

// Any widget not matched here, including the prediction page itself, counts as Prediction.
PageId MainWindow::currentPageId() const {
    const QWidget* shown = m_pages->currentWidget();
    if (shown == m_search)
        return PageId::Search;
    if (shown == m_schemeSettings)
        return PageId::SchemeSettings;
    if (shown == m_trend)
        return PageId::Trend;
    if (shown == m_homePage)
        return PageId::HomePage;
    if (shown == m_forumPage)
        return PageId::Forum;
    return PageId::Prediction;
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    relayout();
}

// When LayoutWindow asks for another width, the resize triggers resizeEvent and this function runs
// again with that width. Only that second pass places the children.
void MainWindow::relayout() {
    LayoutInput input;
    input.width = width();
    input.height = height();
    input.shrinkPanelChecked = m_prediction->shrinkPanelChecked();
    input.currentPage = currentPageId();
    input.windowVisible = isVisible();
    m_layout = LayoutWindow(input);
    if (m_layout.windowWidth != width()) {
        resize(m_layout.windowWidth, height()); // comes back here with the new width
        return;
    }
    m_chrome->setGeometry(rect());
    m_pages->setGeometry(m_layout.pages);
    // A visible banner places itself; a hidden one is only moved to the banner's top-left, so it
    // appears there when next shown.
    if (m_notice->isVisible())
        m_notice->place();
    else
        m_notice->move(m_layout.noticeBanner.topLeft());
    m_tip->setGeometry(m_layout.tipPanel);
    for (Page* page : pages())
        page->applyLayout(m_layout);
}

int MainWindow::currentPage() const {
    return m_pages->currentIndex();
}

void MainWindow::showNotice(const Notice& notice) {
    m_notice->showNotice(notice);
}

void MainWindow::showTip(const QString& richText) {
    m_tip->showText(richText);
}

void MainWindow::appendTipLine(const QString& richText) {
    m_tip->appendLine(richText);
}

void MainWindow::hideTip() {
    m_tip->closePanel();
}

// Each page adds its own controls to one SchemeControls, in the order given by pages().
SchemeControls MainWindow::schemeControls() const {
    SchemeControls controls;
    for (Page* page : pages())
        page->fillSchemeControls(controls);
    return controls;
}

void MainWindow::requestSchemeEvaluation() {
    m_evaluation->request(schemeControls());
}

// Builds the report on the window thread from the current controls. Nothing changes when
// ShowSchemeReport returns no report.
void MainWindow::refreshReport() {
    if (const std::optional<ReportView> report =
            ShowSchemeReport(m_context.state, schemeControls()))
        showReport(*report);
}

void MainWindow::showReport(const ReportView& report) {
    m_prediction->showReport(report);
    m_schemeSettings->showReport(report);
}

// The report, when present, goes to both report pages before the settings page receives the full
// result.
void MainWindow::showEvaluation(const EvaluationResult& result) {
    if (result.report)
        showReport(*result.report);
    m_schemeSettings->showEvaluation(result);
    if (result.balloon)
        m_tray->showBalloon(result.balloon->title, result.balloon->text, result.balloon->kind);
}

// A balloon where there is no notification area: one line in the notice banner, red for a
// hit or a hint, blue for a miss.
void MainWindow::showBalloonNotice(const QString& title, const QString& text, int kind) {
    // For example, title "T" and text "a\nb" give "T  a b"; carriage returns are dropped.
    QString line = title.isEmpty() ? text : title + QStringLiteral("  ") + text;
    line.replace(QLatin1Char('\n'), QLatin1Char(' ')).remove(QLatin1Char('\r'));
    Notice notice = ShowNotice(toStdString(line));
    // Only TrayIcon::Error is blue; every other kind is red.
    notice.colour = kind == TrayIcon::Error ? Rgb{0, 0, 255} : Rgb{255, 0, 0};
    showNotice(notice);
}

bool MainWindow::canHideToTray() const {
    return m_tray->available();
}

void MainWindow::hideToTray() {
    if (!canHideToTray())
        return; // nothing would bring the window back
    hide();
    // The hint balloon tells the user that a double-click brings the window back.
    m_tray->showBalloon({}, "我在这呢,双击可显示软件。", TrayIcon::Information);
}

void MainWindow::showFromTray() {
    show();
    // Clears only the minimised flag and keeps any other window state.
    setWindowState(windowState() & ~Qt::WindowMinimized);
    raise();
    activateWindow();
}

void MainWindow::requestClose() {
    // confirm answers through a callback; only a true answer leads to ExitProgram.
    m_context.dialogs.confirm(this, QStringLiteral("询问"), QStringLiteral("确定要关闭软件吗？"),
                              [this](bool confirmed) {
                                  if (confirmed)
                                      ExitProgram();
                              });
}

void MainWindow::closeEvent(QCloseEvent* event) {
    event->ignore(); // the program ends through ExitProgram only
    requestClose();
}

// The window is hidden and the tray icon removed before the exit handler ends the event loop.
void MainWindow::ExitProgram(int code) {
    hide();
    m_tray->remove();
    m_exit(code);
}

void MainWindow::setExitHandler(std::function<void(int)> exit) {
    m_exit = std::move(exit);
}

// findChild searches all descendants. A combo box with this name wins over a line edit with the
// same name; no match gives an empty string.
QString MainWindow::controlText(const QString& name) const {
    if (const auto* combo = findChild<QComboBox*>(name))
        return combo->currentText();
    if (const auto* box = findChild<QLineEdit*>(name))
        return box->text();
    return {};
}

// Ignored until start() has created the live cycle.
void MainWindow::setCountdownRunning(bool running) {
    if (m_live)
        m_live->setCountdownRunning(running);
}

// Only line edits are written; a combo box with this name is left unchanged.
void MainWindow::setControlText(const QString& name, const QString& text) {
    if (auto* box = findChild<QLineEdit*>(name))
        box->setText(text);
}

} // namespace zorvane::ui
