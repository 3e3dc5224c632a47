// zorvane-screenshots DIR: drives the window offscreen against a local zorvane-feed and writes
// a PNG of every page and of the states worth looking at: the tip panel at start-up and during
// a search, the report with its bets, the pending row, a new draw with its notice, the
// single-bet panel off, and the formula list's context menu when the search page has one.

#include "DemoSearch.h"
#include "UiTestSupport.h"
#include "ui/models/DrawListModel.h"
#include "ui/pages/PredictionPage.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QTabBar>
#include <QTableView>
#include <QTextEdit>
#include <cstdio>

using namespace zorvane;
using namespace zorvane::ui;
using namespace zorvane::ui::test;

namespace {

bool waitFor(const std::function<bool()>& condition, int seconds, const char* what) {
    if (QTest::qWaitFor(condition, seconds * 1000))
        return true;
    std::fprintf(stderr, "zorvane-screenshots: gave up waiting for %s\n", what);
    return false;
}

// The chance columns of the formula list once the out-of-sample check has filled them, the
// report's 对照 line and the overview's line of schemes that beat their baseline.
void shootChanceFigures(UiFixture& fixture,
                        const std::function<void(QWidget*, const char*)>& shoot) {
    MainWindow& window = fixture.window();
    AppState& state = fixture.state();
    // A stand-in search fills no hold-out figures: 验证公式 runs the page's own check.
    window.SelectPage(2);
    if (state.formulaTable.empty() || state.formulaTable.front().holdoutPeriods == 0)
        QTest::mouseClick(fixture.control<QPushButton>(QStringLiteral("按钮_验证公式")),
                          Qt::LeftButton);
    waitFor(
        [&] {
            return !state.formulaTable.empty() && state.formulaTable.front().holdoutPeriods > 0;
        },
        60, "the out-of-sample check");
    window.hideTip();
    auto* list = fixture.control<QTableView>(QStringLiteral("超级列表框_Zorvane_公式"));
    list->scrollTo(list->model()->index(0, list->model()->columnCount() - 1));
    QTest::qWait(200);
    shoot(&window, "13-page1-chance-columns");

    window.SelectPage(1);
    auto* tabs = fixture.control<QTabBar>(QStringLiteral("高级选择夹_方案_Zorvane"));
    tabs->setCurrentIndex(1);
    auto* report = fixture.control<QTextEdit>(QStringLiteral("超级编辑框1"));
    waitFor([&] { return report->toPlainText().contains(QStringLiteral("对照")); }, 20,
            "the report's 对照 line");
    QTest::qWait(200);
    shoot(&window, "14-page0-report-chance-line");
    tabs->setCurrentIndex(0);
    QTest::qWait(200);
    shoot(&window, "15-page0-overview-chance");
    tabs->setCurrentIndex(1);
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: zorvane-screenshots DIR\n");
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    if (!dir.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "zorvane-screenshots: cannot create %s\n", argv[1]);
        return 1;
    }
    int written = 0;
    auto shoot = [&](QWidget* widget, const char* name) {
        const QString path = dir.filePath(QString::fromUtf8(name) + QStringLiteral(".png"));
        if (widget->grab().save(path)) {
            std::printf("%s\n", qPrintable(path));
            ++written;
        }
    };

    FeedProcess feed(25);
    UiFixture fixture({}, FixtureClock::System);
    MainWindow& window = fixture.window();
    AppState& state = fixture.state();
    fixture.start(feed.url());
    auto* tip = fixture.control<QWidget>(QStringLiteral("图片框_提示信息"));
    auto* tipText = fixture.control<QTextEdit>(QStringLiteral("超级编辑框_搜索公式提示信息"));
    if (waitFor([&] { return tip->isVisible(); }, 10, "the start-up notice"))
        shoot(&window, "01-startup-notice");

    DrawListModel* draws = window.predictionPage()->drawListModel();
    if (!waitFor([&] { return state.draws.tables()->rows() >= 30; }, 30, "the history"))
        return 1;
    // The search page runs the first search; until it rebuilds the schemes, a stand-in does.
    DemoSearch search(state, window);
    QTest::qWait(1500);
    if (state.schemeTable.empty()) {
        search.start(Pipeline::First, "500", 7);
        if (waitFor([&] { return tipText->document()->blockCount() >= 4; }, 20, "search progress"))
            shoot(&window, "02-tip-panel-search");
        waitFor([&] { return !search.running(); }, 60, "the search");
    }
    auto* report = fixture.control<QTextEdit>(QStringLiteral("超级编辑框1"));
    waitFor([&] { return report->toPlainText().contains(QStringLiteral("统计")); }, 20,
            "the report");
    window.hideTip();
    auto* bets = fixture.control<QWidget>(QStringLiteral("编辑框_单式投注号码"));
    waitFor([&] { return !bets->property("plainText").toString().isEmpty(); }, 10, "the bets");
    shoot(&window, "03-page0-prediction");

    auto* tabs = fixture.control<QTabBar>(QStringLiteral("高级选择夹_方案_Zorvane"));
    tabs->setCurrentIndex(0);
    shoot(&window, "04-page0-overview");
    tabs->setCurrentIndex(1);

    if (waitFor([&] { return !draws->rows().empty() && draws->rows().front().pending(); }, 40,
                "the pending row"))
        shoot(&window, "05-page0-pending-row");
    if (waitFor([&] { return !draws->rows().empty() && !draws->rows().front().pending(); }, 40,
                "the new draw")) {
        auto* banner = fixture.control<QWidget>(QStringLiteral("图片框_复制方案"));
        waitFor([&] { return banner->isVisible(); }, 10, "the result notice");
        shoot(&window, "06-page0-new-draw");
    }

    auto* shrink = fixture.control<QCheckBox>(QStringLiteral("选择框_单式缩水"));
    shrink->click();
    QTest::qWait(100);
    shoot(&window, "07-page0-single-bet-panel-off");
    shrink->click();
    QTest::qWait(100);

    const char* pageNames[] = {"08-page1-search", "09-page2-scheme-settings", "10-page3-home",
                               "11-page4-forum"};
    for (int page = 2; page <= 5; ++page) {
        window.SelectPage(page);
        QTest::qWait(100);
        shoot(&window, pageNames[page - 2]);
    }
    window.SelectPage(2);
    if (auto* menu = window.findChild<QMenu*>(QStringLiteral("右键菜单"))) {
        auto* list = window.findChild<QTableView*>(QStringLiteral("超级列表框_Zorvane_公式"));
        const QPoint at =
            list ? list->mapToGlobal(QPoint(120, 60)) : window.mapToGlobal(QPoint(300, 200));
        menu->popup(at);
        QTest::qWait(200);
        QPixmap shot(window.size());
        window.render(&shot);
        QPainter painter(&shot);
        painter.drawPixmap(window.mapFromGlobal(menu->pos()), menu->grab());
        painter.end();
        const QString path = dir.filePath(QStringLiteral("12-page1-context-menu.png"));
        if (shot.save(path)) {
            std::printf("%s\n", qPrintable(path));
            ++written;
        }
        menu->hide();
    } else {
        std::fprintf(stderr,
                     "zorvane-screenshots: no context menu 右键菜单 on the search page yet\n");
    }
    shootChanceFigures(fixture, shoot);
    window.SelectPage(1);
    return written > 0 ? 0 : 1;
}
