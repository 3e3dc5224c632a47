// The live cycle on screen against zorvane-feed on 127.0.0.1: the history loads into the list,
// the countdown runs, the pending row opens at draw time, the new draw enters the list, the
// schemes are walked again and the report and the notice banner show the result.

#include "ui/LiveCycle.h"

#include "UiTestSupport.h"
#include "betting/SingleBets.h"
#include "ui/QtText.h"
#include "ui/models/DrawListModel.h"
#include "ui/pages/PredictionPage.h"
#include "ui/pages/SearchPage.h"
#include "ui/pages/TrendPage.h"
#include "ui/trend/TrendChartView.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTextEdit>

using namespace zorvane;
using namespace zorvane::ui;
using namespace zorvane::ui::test;

class LiveCycleTest : public QObject {
    Q_OBJECT
private slots:
    void aNewDrawReachesTheListAndTheReport() {
        // The draw is due well after the start-up search, which competes for the processor with the
        // other suites and can take many seconds on a loaded machine.
        FeedProcess feed(40);
        UiFixture fixture({}, FixtureClock::System);
        QSignalSpy rebuilt(fixture.window().searchPage(), &SearchPage::schemesRebuilt);
        fixture.start(feed.url());
        AppState& state = fixture.state();
        DrawListModel* draws = fixture.window().predictionPage()->drawListModel();
        QTRY_VERIFY_WITH_TIMEOUT(draws->rowCount() >= 30, 30'000);
        QTRY_VERIFY_WITH_TIMEOUT(state.draws.tables()->rows() >= 30, 10'000);
        const int loaded = draws->rowCount();
        const std::string newest = draws->rows().front().period;

        // The start-up search ends by rebuilding the schemes from its formulas, walking them and
        // starting the countdown.
        QTRY_VERIFY_WITH_TIMEOUT(rebuilt.count() >= 1, 120'000);
        QVERIFY(!state.schemeTable.empty());
        auto* report = fixture.control<QTextEdit>(QStringLiteral("超级编辑框1"));
        // The walked scheme shows its predictions; the open one (the last line) waits for the
        // next draw, marked 等待开奖 before its first attempt and with the attempts so far after.
        QTRY_VERIFY_WITH_TIMEOUT(report->toPlainText().contains(QStringLiteral("预测_")), 30'000);
        const QString reportBefore = report->toPlainText();
        auto* countdown = fixture.control<QLabel>(QStringLiteral("标签_开奖剩余时间"));
        QTRY_VERIFY_WITH_TIMEOUT(
            countdown->text().startsWith(QStringLiteral("开奖剩余时间：00:00:")), 5'000);

        // Draw time: the pending row of the next period, and the label says so.
        QTRY_VERIFY_WITH_TIMEOUT(draws->rows().front().pending(), 60'000);
        const QString pending = toQString(draws->rows().front().period);
        QVERIFY(pending != toQString(newest));
        QCOMPARE(draws->index(0, 1).data().toString(), QStringLiteral("正在开奖……"));
        QCOMPARE(countdown->text(), pending + QStringLiteral("期：正在开奖……"));
        auto* betBox = fixture.control<QWidget>(QStringLiteral("编辑框_单式投注号码"));
        QVERIFY(betBox->property("plainText").toString().isEmpty()); // the finished draw's bets
        QCOMPARE(fixture.control<QLabel>(QStringLiteral("透明标签_单式投注数量"))->text(),
                 toQString(kNoBetsLabel));

        // The result arrives with the next fetch pass (seconds 9, 19, ...).
        QTRY_VERIFY_WITH_TIMEOUT(!draws->rows().front().pending(), 30'000);
        QCOMPARE(draws->rowCount(), loaded + 1);
        QCOMPARE(toQString(draws->rows().front().period), pending);
        // The trend chart takes it in as its newest row.
        const TrendChartView* trend = fixture.window().trendPage()->chart();
        QTRY_VERIFY_WITH_TIMEOUT(!trend->table().rows.empty() &&
                                     toQString(trend->table().rows.back().period) == pending,
                                 5'000);
        // The schemes were walked with it: the report took the draw in, the banner
        // announced the result and the countdown runs again.
        QTRY_VERIFY_WITH_TIMEOUT(report->toPlainText() != reportBefore, 10'000);
        QTRY_VERIFY_WITH_TIMEOUT(
            fixture.control<QWidget>(QStringLiteral("图片框_复制方案"))->isVisible(), 5'000);
        QVERIFY(fixture.control<QLabel>(QStringLiteral("透明标签_复制方案"))
                    ->text()
                    .contains(QStringLiteral("开奖结果")));
        QTRY_VERIFY_WITH_TIMEOUT(countdown->text().startsWith(QStringLiteral("开奖剩余时间：")),
                                 5'000);
        // The bet list, emptied at draw time, was made again from the scheme's new open
        // prediction.
        QTRY_VERIFY_WITH_TIMEOUT(!betBox->property("plainText").toString().isEmpty(), 10'000);
        QVERIFY(fixture.control<QLabel>(QStringLiteral("透明标签_单式投注数量"))->text() !=
                toQString(kNoBetsLabel));

        // A search stops the countdown; its end starts it again.
        LiveCycle* live = fixture.window().liveCycle();
        QVERIFY(live->countdownRunning());
        const int searches = static_cast<int>(rebuilt.count());
        QTest::mouseClick(fixture.control<QPushButton>(QStringLiteral("按钮_搜索公式")),
                          Qt::LeftButton);
        QVERIFY(!live->countdownRunning());
        QTRY_VERIFY_WITH_TIMEOUT(rebuilt.count() > searches, 120'000);
        QVERIFY(live->countdownRunning());
    }
};

QTEST_MAIN(LiveCycleTest)
#include "LiveCycleTest.moc"
