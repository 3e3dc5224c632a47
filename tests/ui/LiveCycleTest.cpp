// The live cycle on screen against zorvane-feed on 127.0.0.1: the history loads into the list,
// the countdown runs, the pending row opens at draw time, the new draw enters the list, the
// schemes are walked again and the report and the notice banner show the result.

#include "UiTestSupport.h"
#include "app/SchemeHandlers.h"
#include "ui/QtText.h"
#include "ui/models/DrawListModel.h"
#include "ui/pages/PredictionPage.h"

#include <QLabel>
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
        fixture.start(feed.url());
        AppState& state = fixture.state();
        DrawListModel* draws = fixture.window().predictionPage()->drawListModel();
        QTRY_VERIFY_WITH_TIMEOUT(draws->rowCount() >= 30, 30'000);
        QTRY_VERIFY_WITH_TIMEOUT(state.draws.tables()->rows() >= 30, 10'000);
        const int loaded = draws->rowCount();
        const std::string newest = draws->rows().front().period;

        // The schemes a search would leave (the search page runs the real one).
        FormulaTable formulas = SampleFormulas(12);
        RebuildSchemesAfterSearch(state, formulas, 9);
        state.formulaTable = formulas;
        fixture.window().requestSchemeEvaluation();
        auto* report = fixture.control<QTextEdit>(QStringLiteral("超级编辑框1"));
        QTRY_VERIFY_WITH_TIMEOUT(report->toPlainText().contains(QStringLiteral("等待开奖")),
                                 30'000);
        auto* countdown = fixture.control<QLabel>(QStringLiteral("标签_开奖剩余时间"));
        QTRY_VERIFY_WITH_TIMEOUT(
            countdown->text().startsWith(QStringLiteral("开奖剩余时间：00:00:")), 5'000);

        // Draw time: the pending row of the next period, and the label says so.
        QTRY_VERIFY_WITH_TIMEOUT(draws->rows().front().pending(), 60'000);
        const QString pending = toQString(draws->rows().front().period);
        QVERIFY(pending != toQString(newest));
        QCOMPARE(draws->index(0, 1).data().toString(), QStringLiteral("正在开奖……"));
        QCOMPARE(countdown->text(), pending + QStringLiteral("期：正在开奖……"));

        // The result arrives with the next fetch pass (seconds 9, 19, ...).
        QTRY_VERIFY_WITH_TIMEOUT(!draws->rows().front().pending(), 30'000);
        QCOMPARE(draws->rowCount(), loaded + 1);
        QCOMPARE(toQString(draws->rows().front().period), pending);
        // The schemes were walked with it: the open chase took its first attempt, the banner
        // announced the result and the countdown runs again.
        QTRY_VERIFY_WITH_TIMEOUT(!report->toPlainText().contains(QStringLiteral("等待开奖")),
                                 10'000);
        QTRY_VERIFY_WITH_TIMEOUT(
            fixture.control<QWidget>(QStringLiteral("图片框_复制方案"))->isVisible(), 5'000);
        QVERIFY(fixture.control<QLabel>(QStringLiteral("透明标签_复制方案"))
                    ->text()
                    .contains(QStringLiteral("开奖结果")));
        QTRY_VERIFY_WITH_TIMEOUT(countdown->text().startsWith(QStringLiteral("开奖剩余时间：")),
                                 5'000);
    }
};

QTEST_MAIN(LiveCycleTest)
#include "LiveCycleTest.moc"
