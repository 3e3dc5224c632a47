// Page 0 "预测窗口": start-up values, the play-type controls, the single-bet panel and the copy
// button, each driven through its controls as a player would.

#include "ui/pages/PredictionPage.h"

#include "UiTestSupport.h"
#include "app/AppState.h"
#include "platform/SettingsNames.h"
#include "schemes/SchemeReport.h"
#include "ui/models/BetTextModel.h"
#include "ui/models/DrawListModel.h"

#include <QAbstractItemModelTester>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTextEdit>

using namespace zorvane;
using namespace zorvane::ui;
using namespace zorvane::ui::test;

// Every slot except listModelsPassTheModelTester builds its own UiFixture from the settings text
// it passes, or from none, then calls start() and waitForStartup() before it touches any control.
class PredictionPageTest : public QObject {
    Q_OBJECT
private slots:
    // With no settings text each control takes its start value: 方案个数 9 gives 10 tabs (综合 and 方案1
    // to 方案9) with tab 1 selected, and 追码期数 is 3.
    void startupDefaultsFromAnEmptySettingsFile() {
        UiFixture fixture;
        fixture.start();
        QVERIFY(fixture.waitForStartup());
        QCOMPARE(fixture.control<QLineEdit>(QStringLiteral("编辑框_方案个数_Zorvane"))->text(),
                 QStringLiteral("9"));
        QCOMPARE(fixture.control<QLineEdit>(QStringLiteral("编辑框_追码期数_Zorvane"))->text(),
                 QStringLiteral("3"));
        QCOMPARE(fixture.control<QComboBox>(QStringLiteral("组合框_预测位置"))->currentIndex(), 0);
        // Item 0 is 个位: one position, so five digits per position.
        QCOMPARE(fixture.control<QLineEdit>(QStringLiteral("编辑框_预测号码个数_Zorvane"))->text(),
                 QStringLiteral("5"));
        QVERIFY(fixture.control<QCheckBox>(QStringLiteral("选择框_弹出开奖结果"))->isChecked());
        QVERIFY(fixture.control<QCheckBox>(QStringLiteral("选择框_单式缩水"))->isChecked());
        // The checked 单式缩水 box shows its panel, which adds 88 to the base width of 960.
        QCOMPARE(fixture.window().width(), 960 + 88);
        QVERIFY(fixture.control<QWidget>(QStringLiteral("分组框_单式缩水设置"))->isVisible());
        auto* tabs = fixture.control<QTabBar>(QStringLiteral("高级选择夹_方案_Zorvane"));
        QCOMPARE(tabs->count(), 10);
        QCOMPARE(tabs->tabText(0), QStringLiteral("综合"));
        QCOMPARE(tabs->tabText(9), QStringLiteral("方案9"));
        QCOMPARE(tabs->currentIndex(), 1);
        QCOMPARE(fixture.control<QGroupBox>(QStringLiteral("分组框_预测号码位置"))->title(),
                 QStringLiteral("定胆个位"));
        QCOMPARE(fixture.state().chasePeriods, 3);
        QCOMPARE(fixture.state().numbersPerBet, 5);
        // Without a source of draws the tip panel says so instead of waiting silently.
        QTRY_VERIFY(fixture.control<QTextEdit>(QStringLiteral("超级编辑框_搜索公式提示信息"))
                        ->toPlainText()
                        .contains(QStringLiteral("未设置开奖数据地址")));
    }

    void storedValuesComeBackAtStartup() {
        // 方案个数=4 gives 5 tabs, one more than the scheme count. 预测位置=9 selects 后三, a three-position
        // type, so the digit count comes from 号码个数_3 (8).
        UiFixture fixture("[编辑框]\n方案个数=4\n追码期数=5\n号码个数_3=8\n"
                          "[组合框]\n预测位置=9\n[选择框]\n弹出开奖结果=1\n单式缩水注数=假\n");
        fixture.start();
        QVERIFY(fixture.waitForStartup());
        QCOMPARE(fixture.control<QTabBar>(QStringLiteral("高级选择夹_方案_Zorvane"))->count(), 5);
        QCOMPARE(fixture.control<QComboBox>(QStringLiteral("组合框_预测位置"))->currentText(),
                 QStringLiteral("后三"));
        QCOMPARE(fixture.control<QLineEdit>(QStringLiteral("编辑框_预测号码个数_Zorvane"))->text(),
                 QStringLiteral("8"));
        QCOMPARE(fixture.control<QLineEdit>(QStringLiteral("编辑框_追码期数_Zorvane"))->text(),
                 QStringLiteral("5"));
        // Only "真" checks a box; the panel stays hidden and the window narrow.
        QVERIFY(!fixture.control<QCheckBox>(QStringLiteral("选择框_弹出开奖结果"))->isChecked());
        QVERIFY(!fixture.control<QCheckBox>(QStringLiteral("选择框_单式缩水"))->isChecked());
        // With 单式缩水注数 unchecked, the window keeps the base width of 960.
        QCOMPARE(fixture.window().width(), 960);
        QVERIFY(!fixture.control<QWidget>(QStringLiteral("分组框_单式缩水设置"))->isVisible());
    }

    void playTypeFromThePositionBoxes() {
        // 号码个数_5=9 is read only once five positions are checked.
        UiFixture fixture("[编辑框]\n号码个数_5=9\n");
        fixture.start();
        QVERIFY(fixture.waitForStartup());
        // Looks up a position check box by its object name, given as a UTF-8 literal.
        auto box = [&](const char* name) {
            return fixture.control<QCheckBox>(QString::fromUtf8(name));
        };
        auto* caption = fixture.control<QGroupBox>(QStringLiteral("分组框_预测号码位置"));
        auto* numbers = fixture.control<QLineEdit>(QStringLiteral("编辑框_预测号码个数_Zorvane"));

        // Clicking 万位 after start-up gives a one-position type titled 定位万位.
        QTest::mouseClick(box("选择框_万位"), Qt::LeftButton);
        QCOMPARE(caption->title(), QStringLiteral("定位万位"));
        QCOMPARE(fixture.state().playType.positionCount, 1);

        // 个 next: the boxes between are checked too, all five positions.
        QTest::mouseClick(box("选择框_个位"), Qt::LeftButton);
        for (const char* name : {"选择框_千位", "选择框_百位", "选择框_十位", "选择框_个位"})
            QVERIFY2(box(name)->isChecked(), name);
        QCOMPARE(caption->title(), QStringLiteral("五星直选"));
        QCOMPARE(fixture.state().playType.positionCount, 5);
        QCOMPARE(numbers->text(), QStringLiteral("9")); // stored under 号码个数_5
        // Each position box writes 真 or 假 under its position name in the check section.
        QCOMPARE(fixture.stored(settings::kCheckSection, "百位"), QStringLiteral("真"));

        // Unchecking 百 keeps the boxes contiguous: 十 and 个 stay.
        QTest::mouseClick(box("选择框_百位"), Qt::LeftButton);
        QVERIFY(!box("选择框_万位")->isChecked());
        QVERIFY(!box("选择框_千位")->isChecked());
        QCOMPARE(caption->title(), QStringLiteral("后二直选"));
        // firstPosition follows the leftmost checked box, 十位 here. 后二 shows 7 digits, and that
        // value is also stored as 号码个数_2.
        QCOMPARE(fixture.state().playType.firstPosition, 4);
        QCOMPARE(numbers->text(), QStringLiteral("7"));
        QCOMPARE(fixture.stored(settings::kCheckSection, "万位"), QStringLiteral("假"));
        QCOMPARE(fixture.stored(settings::kEditSection, "号码个数_2"), QStringLiteral("7"));
    }

    void playTypeListAndBoxesWriteOnChange() {
        UiFixture fixture;
        fixture.start();
        QVERIFY(fixture.waitForStartup());
        auto* list = fixture.control<QComboBox>(QStringLiteral("组合框_预测位置"));
        // setCurrentIndex alone does not emit QComboBox::activated, which fires only on user
        // interaction, so the test emits it to reach the page's handler. Index 7 is 前三, which
        // shows 7 digits when no count is stored.
        list->setCurrentIndex(7); // 前三, as the user picks it
        emit list->activated(7);
        QCOMPARE(fixture.stored(settings::kComboSection, "预测位置"), QStringLiteral("7"));
        QCOMPARE(fixture.control<QGroupBox>(QStringLiteral("分组框_预测号码位置"))->title(),
                 QStringLiteral("前三直选"));
        auto* numbers = fixture.control<QLineEdit>(QStringLiteral("编辑框_预测号码个数_Zorvane"));
        QCOMPARE(numbers->text(), QStringLiteral("7"));

        // Typing stores under the play type's size; a value of 0 is replaced at once.
        numbers->selectAll();
        // After selectAll, typing 8 replaces the text. Because 前三 has three positions it is stored
        // under 号码个数_3, and 号码个数_5 stays unwritten.
        QTest::keyClicks(numbers, QStringLiteral("8"));
        QCOMPARE(fixture.stored(settings::kEditSection, "号码个数_3"), QStringLiteral("8"));
        QCOMPARE(fixture.stored(settings::kEditSection, "号码个数_5"), QStringLiteral("<missing>"));
        // 0 is not kept: the box falls back to 7, not to the 8 just typed.
        numbers->setText(QStringLiteral("0"));
        QCOMPARE(numbers->text(), QStringLiteral("7"));

        // Leaving the box with a new value: the notice, and NumbersPerBet follows.
        numbers->setText(QStringLiteral("6"));
        // setText does not emit editingFinished, so the test emits it. Only then does
        // state.numbersPerBet take the new 6 and the notice label ask for a new search.
        emit numbers->editingFinished();
        QCOMPARE(fixture.state().numbersPerBet, 6);
        QCOMPARE(fixture.control<QLabel>(QStringLiteral("透明标签_复制方案"))->text(),
                 QStringLiteral("注意：修改预测号码个数需重新搜索公式。"));

        auto* count = fixture.control<QLineEdit>(QStringLiteral("编辑框_方案个数_Zorvane"));
        // 0 is refused here too: the box shows 6, the tab bar has 7 tabs, one more than the scheme
        // count, and 6 is what gets stored.
        count->setText(QStringLiteral("0"));
        QCOMPARE(count->text(), QStringLiteral("6"));
        QCOMPARE(fixture.control<QTabBar>(QStringLiteral("高级选择夹_方案_Zorvane"))->count(), 7);
        QCOMPARE(fixture.stored(settings::kEditSection, "方案个数"), QStringLiteral("6"));

        auto* popup = fixture.control<QCheckBox>(QStringLiteral("选择框_弹出开奖结果"));
        // The popup box starts checked, so one click stores 假.
        QTest::mouseClick(popup, Qt::LeftButton);
        QCOMPARE(fixture.stored(settings::kCheckSection, "弹出开奖结果"), QStringLiteral("假"));
    }

    void shrinkPanelWidensAndNarrowsTheWindow() {
        UiFixture fixture;
        fixture.start();
        QVERIFY(fixture.waitForStartup());
        auto* shrink = fixture.control<QCheckBox>(QStringLiteral("选择框_单式缩水"));
        auto* panel = fixture.control<QWidget>(QStringLiteral("分组框_单式缩水设置"));
        // QTRY_COMPARE polls because the width may change only after the event loop runs. 1048 is
        // 960 plus 88 for the panel.
        QTRY_COMPARE(fixture.window().width(), 1048);
        QTest::mouseClick(shrink, Qt::LeftButton);
        QTRY_COMPARE(fixture.window().width(), 960);
        QVERIFY(!panel->isVisible());
        QCOMPARE(fixture.stored(settings::kCheckSection, "单式缩水注数"), QStringLiteral("假"));
        QTest::mouseClick(shrink, Qt::LeftButton);
        QTRY_COMPARE(fixture.window().width(), 1048);
        QVERIFY(panel->isVisible());
        // The panel starts at x 905 and is 128 wide, so it ends at 1033, 15 short of the 1048-wide
        // window.
        QCOMPARE(panel->geometry(), QRect(905, 24, 128, 493));
    }

    void betsOfASchemeTabAndTheCopyButton() {
        UiFixture fixture;
        fixture.start();
        QVERIFY(fixture.waitForStartup());
        auto* separator = fixture.control<QComboBox>(QStringLiteral("组合框_注间分割符号"));
        // With 逗号 as separator every bet ends in a comma, the last one included.
        separator->setCurrentText(QStringLiteral("逗号"));
        ReportView report;
        report.schemeTab = true;
        // "1,2|3,4" is two positions, 1 or 2 and then 3 or 4. The panel lists their 2×2 = 4
        // combinations: 13, 14, 23 and 24.
        report.openPrediction = "1,2|3,4";
        fixture.window().predictionPage()->showReport(report);
        auto* bets = fixture.control<QWidget>(QStringLiteral("编辑框_单式投注号码"));
        QTRY_COMPARE(bets->property("plainText").toString(), QStringLiteral("13,14,23,24,"));
        QCOMPARE(fixture.control<QLabel>(QStringLiteral("透明标签_单式投注数量"))->text(),
                 QStringLiteral("单式投注:共4注"));

        // Clearing first shows the text came from the copy button and not from earlier clipboard
        // content.
        QGuiApplication::clipboard()->clear();
        QTest::mouseClick(fixture.control<QPushButton>(QStringLiteral("按钮_复制投注号码")),
                          Qt::LeftButton);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("13,14,23,24,"));
        auto* notice = fixture.control<QLabel>(QStringLiteral("透明标签_复制方案"));
        QCOMPARE(notice->text(), QStringLiteral("方案复制成功"));
        // The success notice is drawn in pure red, and its picture frame is shown.
        QCOMPARE(notice->palette().color(QPalette::WindowText), QColor(255, 0, 0));
        QVERIFY(fixture.control<QWidget>(QStringLiteral("图片框_复制方案"))->isVisible());
    }

    void aHundredThousandBetsFromFiveFullPositions() {
        UiFixture fixture;
        fixture.start();
        QVERIFY(fixture.waitForStartup());
        ReportView report;
        report.schemeTab = true;
        const std::string all = "0,1,2,3,4,5,6,7,8,9";
        // Five positions holding all ten digits give 10^5 = 100000 single bets.
        report.openPrediction = all + "|" + all + "|" + all + "|" + all + "|" + all;
        fixture.window().predictionPage()->showReport(report);
        auto* label = fixture.control<QLabel>(QStringLiteral("透明标签_单式投注数量"));
        QTRY_COMPARE(label->text(), QStringLiteral("单式投注:共100000注"));
        // A filter click while the selected tab has no scheme leaves the bets alone.
        auto* fourSame = fixture.control<QCheckBox>(QStringLiteral("选择框_四叠"));
        QTest::mouseClick(fourSame, Qt::LeftButton);
        QVERIFY(!fixture.control<QWidget>(QStringLiteral("编辑框_单式投注号码"))
                     ->property("plainText")
                     .toString()
                     .isEmpty());
    }

    // The models are checked on their own, without a window. QAbstractItemModelTester reports any
    // breach of the model contract as a QtTest failure on each change.
    void listModelsPassTheModelTester() {
        DrawListModel draws;
        QAbstractItemModelTester drawTester(&draws,
                                            QAbstractItemModelTester::FailureReportingMode::QtTest);
        HistoryRow complete{"1213-049", {"6", "8", "9", "7", "1"}, "2026-12-13 13:50:00", ""};
        HistoryRow pending{"1213-050", {}, "", ""};
        // setRows returns whether the rows changed. The pending row, which has no digits, comes
        // first as the newest.
        QVERIFY(draws.setRows({pending, complete}));
        QVERIFY(!draws.setRows({pending, complete})); // unchanged: no reset
        QCOMPARE(draws.index(0, 1).data().toString(), QStringLiteral("正在开奖……"));
        // Columns 1 to 5 hold the five digits, so column 5 of 1213-049 is its last digit, 1.
        QCOMPARE(draws.index(1, 5).data().toString(), QStringLiteral("1"));
        QCOMPARE(draws.index(1, kDrawTimeColumn).data().toString(),
                 QStringLiteral("2026-12-13 13:50:00"));

        BetTextModel bets;
        QAbstractItemModelTester betTester(&bets,
                                           QAbstractItemModelTester::FailureReportingMode::QtTest);
        // The text splits at CRLF into one row per line. No line reaches the width of 10.
        bets.setBetText(BetText::fromText(QStringLiteral("13\r\n14\r\n23\r\n"), 10));
        QCOMPARE(bets.rowCount(), 3);
        QCOMPARE(bets.index(2).data().toString(), QStringLiteral("23"));
        // Without line breaks the text wraps at the row width.
        bets.setBetText(BetText::fromText(QStringLiteral("123,456,789,"), 5));
        // The 12 characters at width 5 wrap as "123,4", "56,78" and "9,", while text() still
        // returns the unwrapped string.
        QCOMPARE(bets.rowCount(), 3);
        QCOMPARE(bets.index(0).data().toString(), QStringLiteral("123,4"));
        QCOMPARE(bets.index(2).data().toString(), QStringLiteral("9,"));
        QCOMPARE(bets.text(), QStringLiteral("123,456,789,"));
        bets.clear();
        QCOMPARE(bets.rowCount(), 0);
    }
};

// QTEST_MAIN supplies main() with the application object the widgets need. The .moc include builds
// the Q_OBJECT code generated for this file.
QTEST_MAIN(PredictionPageTest)
#include "PredictionPageTest.moc"
