// zorvane-screenshots DIR: drives the window offscreen against a local zorvane-feed and writes
// a PNG of every page and of the states worth looking at: the tip panel at start-up and during
// a search started from its button, the report with its bets, the pending row, a new draw with its
// notice, the single-bet panel off, the formula list's context menu when the search page has
// one, the trend chart, and the chance figures (list columns, the report's 对照 line, the
// overview's line); then the drawn frame (FrameShots.h). `--frame DIR` writes only the frame's
// pictures, without the feed.

#include "FrameShots.h"
#include "UiTestSupport.h"
#include "app/HistoryImport.h"
#include "app/Startup.h"
#include "app/VendorClient.h"
#include "ui/models/DrawListModel.h"
#include "ui/pages/PredictionPage.h"
#include "ui/pages/SearchPage.h"
#include "ui/pages/TrendPage.h"
#include "ui/trend/TrendChartView.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTextDocument>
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

void shootFrame(MainWindow& window, const SaveShot& save) {
    shootSkins(window, save);
    shootTitleButtons(window, save);
    shootTabHover(window, save);
    shootTitleMenu(window, save);
    shootFrameAtRatio2(window, save);
}

using Shoot = std::function<void(QWidget*, const char*)>;

// The trend chart page on the history the feed delivered: the newest 30 draws, the newest 100
// scrolled to their oldest rows, and the chart as exported (twice the pixels, as on a screen of
// device pixel ratio 2).
void shootTrendPage(MainWindow& window, const QDir& dir, const Shoot& shoot, int& written) {
    auto* pages = window.findChild<QTabWidget*>(QStringLiteral("选择夹_导航"));
    window.SelectPage(pages->indexOf(window.trendPage()) + 1);
    if (auto* banner = window.findChild<QWidget*>(QStringLiteral("图片框_复制方案")))
        banner->hide(); // a draw's notice would cover the chart
    QTest::qWait(100);
    shoot(&window, "13-trend-chart");
    auto* range = window.findChild<QComboBox*>(QStringLiteral("组合框_走势范围"));
    TrendChartView* chart = window.trendPage()->chart();
    range->setCurrentIndex(2);
    chart->verticalScrollBar()->setValue(0);
    QTest::qWait(100);
    shoot(&window, "14-trend-chart-100-top");
    range->setCurrentIndex(0);
    const QString path = dir.filePath(QStringLiteral("15-trend-chart-export-2x.png"));
    if (chart->renderVisible(2.0).save(path)) {
        std::printf("%s\n", qPrintable(path));
        ++written;
    }
}

// The chance columns of the formula list once the out-of-sample check has filled them, the
// report's 对照 line and the overview's line of schemes that beat their baseline. The live
// window holds too few draws for a check before its search window, so a window of its own works
// on the sample history (made-up random draws): a search there shows what luck looks like.
void shootChanceFigures(const std::function<void(QWidget*, const char*)>& shoot) {
    // 后三 with 5 digits chased 3 times: a baseline of 33.01%.
    UiFixture fixture("[组合框]\r\n预测位置=9\r\n[编辑框]\r\n号码个数_3=5\r\n追码期数=3\r\n");
    MainWindow& window = fixture.window();
    AppState& state = fixture.state();
    const StartupSettings values = ReadStartupSettings(fixture.settings());
    ApplyStartupSettings(state, values);
    window.predictionPage()->applyStartupSettings(values);
    state.formulaElementList = SplitElementList(std::string(kDefaultElementList));
    if (!ImportHistory(state, SAMPLE_HISTORY)) {
        std::fprintf(stderr, "zorvane-screenshots: the sample history did not load\n");
        return;
    }
    window.resize(1340, 639);
    window.show();
    window.SelectPage(2);
    fixture.control<QComboBox>(QStringLiteral("组合框_公式数量"))->setCurrentIndex(3); // 全部公式
    QTest::mouseClick(fixture.control<QPushButton>(QStringLiteral("按钮_搜索公式")),
                      Qt::LeftButton);
    if (!waitFor(
            [&] {
                return !state.formulaTable.empty() && state.formulaTable.front().holdoutPeriods > 0;
            },
            60, "the out-of-sample check"))
        return;
    QTest::qWait(300);
    window.hideTip();
    shoot(&window, "16-page1-chance-columns");

    window.SelectPage(1);
    auto* tabs = fixture.control<QTabBar>(QStringLiteral("高级选择夹_方案_Zorvane"));
    tabs->setCurrentIndex(1);
    auto* report = fixture.control<QTextEdit>(QStringLiteral("超级编辑框1"));
    window.requestSchemeEvaluation();
    waitFor([&] { return report->toPlainText().contains(QStringLiteral("√")); }, 20,
            "the walked report");
    QTest::qWait(300);
    shoot(&window, "17-page0-report-chance-line");
    tabs->setCurrentIndex(0);
    QTest::qWait(300);
    shoot(&window, "18-page0-overview-chance");
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const bool frameOnly = argc == 3 && qstrcmp(argv[1], "--frame") == 0;
    if (argc != 2 && !frameOnly) {
        std::fprintf(stderr, "usage: zorvane-screenshots [--frame] DIR\n");
        return 2;
    }
    const char* dirName = argv[argc - 1];
    const QDir dir(QString::fromLocal8Bit(dirName));
    if (!dir.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "zorvane-screenshots: cannot create %s\n", dirName);
        return 1;
    }
    int written = 0;
    const SaveShot save = [&](const QImage& image, const QString& name) {
        const QString path = dir.filePath(name + QStringLiteral(".png"));
        if (image.save(path)) {
            std::printf("%s\n", qPrintable(path));
            ++written;
        }
    };
    if (frameOnly) {
        UiFixture fixture;
        fixture.start();
        QTest::qWait(300);
        fixture.window().hideTip();
        shootFrame(fixture.window(), save);
        return written > 0 ? 0 : 1;
    }
    auto shoot = [&](QWidget* widget, const char* name) {
        const QString path = dir.filePath(QString::fromUtf8(name) + QStringLiteral(".png"));
        if (widget->grab().save(path)) {
            std::printf("%s\n", qPrintable(path));
            ++written;
        }
    };

    FeedProcess feed(20);
    UiFixture fixture({}, FixtureClock::System);
    MainWindow& window = fixture.window();
    AppState& state = fixture.state();
    int rebuilt = 0; // searches that ended
    QObject::connect(window.searchPage(), &SearchPage::schemesRebuilt, [&] { ++rebuilt; });
    fixture.start(feed.url());
    auto* tip = fixture.control<QWidget>(QStringLiteral("图片框_提示信息"));
    auto* tipText = fixture.control<QTextEdit>(QStringLiteral("超级编辑框_搜索公式提示信息"));
    if (waitFor([&] { return tip->isVisible(); }, 10, "the start-up notice"))
        shoot(&window, "01-startup-notice");

    DrawListModel* draws = window.predictionPage()->drawListModel();
    if (!waitFor([&] { return state.draws.tables()->rows() >= 30; }, 30, "the history"))
        return 1;
    waitFor([&] { return rebuilt > 0; }, 60, "the start-up search");

    // A search from its button on page 1, as a player starts one: the window is grabbed from
    // the tip panel's own change signal, so the picture shows the progress lines while the
    // run goes on however quickly it ends.
    window.SelectPage(2);
    bool tipShot = false;
    const QMetaObject::Connection grabTip =
        QObject::connect(tipText->document(), &QTextDocument::contentsChanged, [&] {
            if (!tipShot && tip->isVisible() && tipText->document()->blockCount() >= 4) {
                tipShot = true;
                shoot(&window, "02-tip-panel-search");
            }
        });
    const int searches = rebuilt;
    fixture.control<QPushButton>(QStringLiteral("按钮_搜索公式"))->click();
    waitFor([&] { return rebuilt > searches; }, 60, "the search");
    QObject::disconnect(grabTip);
    if (!tipShot)
        std::fprintf(stderr, "zorvane-screenshots: the search showed no progress lines\n");
    window.SelectPage(1);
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
        // The bets of the new open prediction follow the report a moment later.
        waitFor([&] { return !bets->property("plainText").toString().isEmpty(); }, 10,
                "the new bets");
        shoot(&window, "06-page0-new-draw");
    }

    auto* shrink = fixture.control<QCheckBox>(QStringLiteral("选择框_单式缩水"));
    shrink->click();
    QTest::qWait(100);
    shoot(&window, "07-page0-single-bet-panel-off");
    shrink->click();
    QTest::qWait(100);

    // The tab numbers of the pages after the prediction page; the trend page has its own shots.
    const std::pair<int, const char*> otherPages[] = {{2, "08-page1-search"},
                                                      {3, "09-page2-scheme-settings"},
                                                      {5, "10-page4-home"},
                                                      {6, "11-page5-forum"}};
    for (const auto& [page, name] : otherPages) {
        window.SelectPage(page);
        QTest::qWait(100);
        shoot(&window, name);
    }
    shootTrendPage(window, dir, shoot, written);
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
    shootChanceFigures(shoot);
    window.SelectPage(1);
    shootFrame(window, save);
    return written > 0 ? 0 : 1;
}
