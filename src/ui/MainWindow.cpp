#include "ui/MainWindow.h"

#include "app/AppState.h"
#include "app/Startup.h"
#include "ui/QtText.h"
#include "ui/pages/PredictionPage.h"
#include "ui/pages/SchemeSettingsPage.h"
#include "ui/pages/SearchPage.h"
#include "ui/pages/WebPage.h"
#include "ui/window/NoticeBar.h"
#include "ui/window/TipPanel.h"

#include <QLabel>
#include <QResizeEvent>
#include <QTabBar>
#include <QTabWidget>

namespace zorvane::ui {

MainWindow::MainWindow(AppState& state, SettingsFile& settings, DialogService& dialogs,
                       QWidget* parent)
    : QWidget(parent), m_binding(settings), m_context{state, settings, m_binding, dialogs, *this} {
    setObjectName(QStringLiteral("Zorvane"));
    setWindowTitle(toQString(state.appConfig.windowTitle));

    m_header = new QLabel(toQString(state.appConfig.headerText), this);
    m_header->setObjectName(QStringLiteral("标签_标题"));
    QFont headerFont = m_header->font();
    headerFont.setPointSize(16);
    headerFont.setBold(true);
    m_header->setFont(headerFont);
    m_footer = new QLabel(toQString(state.appConfig.footerText), this);
    m_footer->setObjectName(QStringLiteral("标签_底部"));

    // The navigation tab bar above the pages; the container's own tab headers stay hidden.
    m_tabBar = new QTabBar(this);
    m_tabBar->setObjectName(QStringLiteral("导航栏"));
    m_tabBar->setAccessibleName(QStringLiteral("导航"));
    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("选择夹_导航"));
    m_pages->tabBar()->hide();
    m_pages->setDocumentMode(true);

    m_prediction = new PredictionPage(m_context, m_pages);
    m_search = new SearchPage(m_context, m_pages);
    m_schemeSettings = new SchemeSettingsPage(m_context, m_pages);
    connect(m_search, &SearchPage::statisticsPeriodsChosen, m_schemeSettings,
            &SchemeSettingsPage::setStatisticsPeriods);
    m_homePage = new WebPage(m_context, QStringLiteral("互联网浏览器_Marnoq主页"),
                             QStringLiteral("Marnoq主页"), m_pages);
    m_forumPage = new WebPage(m_context, QStringLiteral("互联网浏览器_经验交流"),
                              QStringLiteral("经验交流"), m_pages);
    const QList<std::pair<Page*, QString>> captions{
        {m_prediction, QStringLiteral("预测窗口")},     {m_search, QStringLiteral("搜索公式")},
        {m_schemeSettings, QStringLiteral("方案设置")}, {m_homePage, QStringLiteral("Marnoq主页")},
        {m_forumPage, QStringLiteral("经验交流")},
    };
    for (const auto& [page, caption] : captions) {
        m_pages->addTab(page, caption);
        m_tabBar->addTab(caption);
    }
    connect(m_tabBar, &QTabBar::tabBarClicked, this, [this](int index) { SelectPage(index + 1); });
    connect(m_pages, &QTabWidget::currentChanged, this, &MainWindow::OnPageChanged);

    m_notice = new NoticeBar(this);
    m_tip = new TipPanel(this);

    m_pages->setCurrentIndex(0);
    resize(kBaseWindowWidth, kBaseWindowHeight);
}

MainWindow::~MainWindow() = default;

void MainWindow::SelectPage(int number) {
    if (number < 1 || number > m_pages->count())
        return;
    m_pages->setCurrentIndex(number - 1);
    m_tabBar->setCurrentIndex(number - 1);
}

void MainWindow::OnPageChanged(int page) {
    m_tabBar->setCurrentIndex(page);
    relayout(); // the single-bet panel shows on page 0 only
    if (Page* shown = qobject_cast<Page*>(m_pages->widget(page)))
        shown->pageShown();
}

QList<Page*> MainWindow::pages() const {
    return {m_prediction, m_search, m_schemeSettings, m_homePage, m_forumPage};
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    relayout();
}

void MainWindow::relayout() {
    LayoutInput input;
    input.width = width();
    input.height = height();
    input.shrinkPanelChecked = m_prediction->shrinkPanelChecked();
    input.currentPage = m_pages->currentIndex();
    input.windowVisible = isVisible();
    m_layout = LayoutWindow(input);
    if (m_layout.windowWidth != width()) {
        resize(m_layout.windowWidth, height()); // comes back here with the new width
        return;
    }
    m_header->setGeometry(12, 6, width() - 24, 40);
    m_tabBar->setGeometry(4, kHeaderHeight - 34, width() - 8, 34);
    m_pages->setGeometry(m_layout.pages);
    m_footer->setGeometry(8, height() - kFooterHeight + 2, width() - 16, kFooterHeight - 4);
    if (!m_notice->isVisible())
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

SchemeControls MainWindow::schemeControls() const {
    SchemeControls controls;
    for (Page* page : pages())
        page->fillSchemeControls(controls);
    return controls;
}

void MainWindow::requestSchemeEvaluation() {}

void MainWindow::refreshReport() {}

} // namespace zorvane::ui
