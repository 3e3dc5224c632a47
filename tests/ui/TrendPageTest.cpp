// The trend chart page: its place after 方案设置 and its controls, the range selector against a
// history of known days, the chart's geometry and the rows it paints, and the PNG export.

#include "ui/pages/TrendPage.h"

#include "UiTestSupport.h"
#include "draws/SyntheticDraws.h"
#include "ui/trend/TrendChartView.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>

using namespace zorvane;
using namespace zorvane::ui;
using namespace zorvane::ui::test;

namespace {

// The fixture's clock reads 2025-12-12 08:40: the history holds every draw since 2025-12-10
// 08:40, that is the last 97 draws of 12-10, all 120 of 12-11 and the first 23 of 12-12.
void loadThreeDays(UiFixture& fixture) {
    const std::int64_t now = fixture.clock().nowSeconds();
    EnterInitialDraws(fixture.state().draws, SyntheticDrawsBetween(7, now - 2 * 86400, now));
    QCOMPARE(BuildHistoryTables(fixture.state().draws).status, BuildOutcome::Status::Built);
    fixture.window().trendPage()->drawsChanged(); // as the live cycle does after the build
}

TrendTable manyRows(int count) {
    std::vector<TrendDraw> draws(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        draws[static_cast<std::size_t>(i)].digits = {std::uint8_t(i % 10), std::uint8_t(i % 7),
                                                     std::uint8_t(i % 3), 4, 5};
    return BuildTrendTable(draws);
}

} // namespace

class TrendPageTest : public QObject {
    Q_OBJECT
private slots:
    void pageFollowsSchemeSettingsWithNamedControls() {
        UiFixture fixture;
        auto* pages = fixture.control<QTabWidget>(QStringLiteral("选择夹_导航"));
        const int index = pages->indexOf(fixture.window().trendPage());
        QCOMPARE(pages->tabText(index), QStringLiteral("走势图"));
        QCOMPARE(pages->tabText(index - 1), QStringLiteral("方案设置"));
        for (const char* name : {"组合框_走势范围", "日期框_走势日期", "标签_走势说明",
                                 "按钮_导出走势图", "图表_走势图"})
            QVERIFY2(!fixture.control<QWidget>(QString::fromUtf8(name))->accessibleName().isEmpty(),
                     name);
        // The single-bet panel stays on the prediction page.
        fixture.window().show();
        fixture.window().SelectPage(index + 1);
        QVERIFY(!fixture.control<QWidget>(QStringLiteral("分组框_单式缩水设置"))->isVisible());
        QVERIFY(fixture.control<QWidget>(QStringLiteral("图表_走势图"))->isVisible());
    }

    void rangeSelectsTheRows() {
        UiFixture fixture;
        TrendPage* page = fixture.window().trendPage();
        page->loadSettings();
        loadThreeDays(fixture);
        auto* range = fixture.control<QComboBox>(QStringLiteral("组合框_走势范围"));
        auto* day = fixture.control<QDateEdit>(QStringLiteral("日期框_走势日期"));
        auto* summary = fixture.control<QLabel>(QStringLiteral("标签_走势说明"));
        const TrendChartView* chart = page->chart();
        QCOMPARE(chart->table().rows.size(), 30u);
        QCOMPARE(chart->table().rows.back().period, std::string("1212-023"));
        QCOMPARE(summary->text(), QStringLiteral("共 30 期：1211-114 至 1212-023"));

        // 昨天 holds the 24:00 draw, stamped 00:00 of the next day; 选择日期 on 12-10 finds the
        // part of that day the history holds.
        const std::pair<int, std::size_t> cases[] = {{1, 50}, {2, 100}, {3, 23}, {4, 120}};
        for (const auto& [item, rows] : cases) {
            range->setCurrentIndex(item);
            QCOMPARE(chart->table().rows.size(), rows);
            QVERIFY(!day->isEnabled());
        }
        QCOMPARE(chart->table().rows.back().period, std::string("1211-120"));
        range->setCurrentIndex(5);
        emit range->activated(5); // picked by the user: stored
        QVERIFY(day->isEnabled());
        day->setDate(QDate(2025, 12, 10));
        QCOMPARE(chart->table().rows.size(), 97u);
        day->setDate(QDate(2025, 12, 9));
        QVERIFY(chart->table().rows.empty());
        QCOMPARE(summary->text(), QStringLiteral("所选范围内没有开奖数据"));
        QCOMPARE(fixture.stored("组合框", "走势范围"), QStringLiteral("5"));
    }

    void geometryFillsTheWidthAndPaintsOnlyRowsInSight() {
        // Whole digit columns share the width; what is left widens the two left columns.
        const TrendChartGeometry wide = LayOutTrendChart(10, 1017);
        QCOMPARE(wide.cellWidth, 18);
        QCOMPARE(wide.periodWidth + wide.drawWidth, 1017 - 50 * 18);
        QCOMPARE(wide.contentWidth(), 1017);
        // Too narrow: the columns keep their least width and the digit area scrolls.
        const TrendChartGeometry narrow = LayOutTrendChart(10, 600);
        QCOMPARE(narrow.cellWidth, kTrendMinCellWidth);
        QCOMPARE(narrow.frozenWidth(), kTrendPeriodWidth + kTrendDrawWidth);
        QVERIFY(narrow.contentWidth() > 600);
        // A band of 100 pixels scrolled by 30 touches rows 1 to 6.
        const TrendChartGeometry rows = LayOutTrendChart(1000, 1017);
        QCOMPARE(rows.visibleRows(30, 100), (TrendRowSpan{1, 7}));
        QCOMPARE(rows.visibleRows(1000 * 20 - 100, 100), (TrendRowSpan{995, 1000}));
        QCOMPARE(rows.visibleRows(0, 0), TrendRowSpan{});

        // A thousand draws: the view opens on the newest and paints a screenful.
        UiFixture fixture;
        fixture.window().show();
        fixture.window().SelectPage(fixture.control<QTabWidget>(QStringLiteral("选择夹_导航"))
                                        ->indexOf(fixture.window().trendPage()) +
                                    1);
        TrendChartView* chart = fixture.window().trendPage()->chart();
        chart->setTable(manyRows(1000));
        QCOMPARE(chart->visibleRows().end, 1000);
        const int inSight = chart->visibleRows().end - chart->visibleRows().first;
        QVERIFY(inSight > 10 && inSight < 40);
        chart->verticalScrollBar()->setValue(0);
        QCOMPARE(chart->visibleRows().first, 0);
        // A new table while scrolled back keeps the place.
        chart->setTable(manyRows(1001));
        QCOMPARE(chart->verticalScrollBar()->value(), 0);
    }

    void exportSavesTheVisibleChartAsPng() {
        UiFixture fixture;
        loadThreeDays(fixture);
        fixture.window().show();
        TrendChartView* chart = fixture.window().trendPage()->chart();
        QTemporaryDir dir;
        auto* button = fixture.control<QPushButton>(QStringLiteral("按钮_导出走势图"));

        fixture.dialogs().answerFile(dir.filePath(QStringLiteral("走势")));
        button->click();
        const QString path = dir.filePath(QStringLiteral("走势.png"));
        QImage image(path);
        QVERIFY(!image.isNull());
        QCOMPARE(image.size(), chart->viewport()->size() * 2);
        // The header band is drawn, not left white.
        QVERIFY(image.pixelColor(4, 4) != QColor(Qt::white));
        QCOMPARE(fixture.dialogs().shown().back().kind, ShownDialog::Kind::File);
        QVERIFY(fixture.dialogs().shown().back().text.endsWith(QStringLiteral(".png")));

        // Cancelled: nothing written, nothing said. A folder that is not there: a message.
        fixture.dialogs().clear();
        button->click();
        QVERIFY(fixture.dialogs().messages().isEmpty());
        fixture.dialogs().answerFile(dir.filePath(QStringLiteral("missing/走势.png")));
        button->click();
        QCOMPARE(fixture.dialogs().messages().size(), 1);
        QVERIFY(fixture.dialogs().messages().front().startsWith(QStringLiteral("图片保存失败")));
    }
};

QTEST_MAIN(TrendPageTest)
#include "TrendPageTest.moc"
