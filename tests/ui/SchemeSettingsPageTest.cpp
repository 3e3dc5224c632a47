// Page 2 "方案设置": the money controls loaded per play-type size, the profit switch's checks and
// messages, what each control stores, the "计算盈亏金额" message and the profit detail list.

#include "ui/pages/SchemeSettingsPage.h"

#include "UiTestSupport.h"
#include "app/Startup.h"
#include "betting/DoublingSettings.h"
#include "platform/SettingsNames.h"
#include "ui/QtText.h"
#include "ui/models/ProfitDetailModel.h"

#include <QAbstractItemModelTester>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

using namespace zorvane;
using namespace zorvane::ui;
using namespace zorvane::ui::test;

namespace {

// Start-up as far as this page is concerned: the play type from the settings, then the money
// settings of its size.
void startUp(UiFixture& fixture) {
    // Runs only the settings part of start-up, without fixture.start(). The play type is applied
    // first, since the page loads the keys of its position count, such as 每注金额_3 for 前三.
    ApplyStartupSettings(fixture.state(), ReadStartupSettings(fixture.settings()));
    fixture.window().schemeSettingsPage()->loadSettings();
}

// Chase periods and digits per position as the prediction page holds them, where it has them.
void setPlayBoxes(UiFixture& fixture, const QString& chase, const QString& numbers) {
    // findChild returns null where no such box exists, and that box is then skipped.
    if (auto* box =
            fixture.window().findChild<QLineEdit*>(QStringLiteral("编辑框_追码期数_Zorvane")))
        box->setText(chase);
    if (auto* box =
            fixture.window().findChild<QLineEdit*>(QStringLiteral("编辑框_预测号码个数_Zorvane")))
        box->setText(numbers);
}

} // namespace

class SchemeSettingsPageTest : public QObject {
    Q_OBJECT
private slots:
    void emptySettingsGiveTheStartValues() {
        UiFixture fixture;
        startUp(fixture); // play type 个位: one position
        QCOMPARE(fixture.control<QComboBox>(QStringLiteral("组合框_起始倍数"))->currentText(),
                 QStringLiteral("1"));
        QCOMPARE(fixture.control<QComboBox>(QStringLiteral("组合框_倍投倍率"))->currentText(),
                 QStringLiteral("3"));
        // The money fields start empty, and the custom multiplier text is disabled while its check
        // box is off.
        QVERIFY(fixture.control<QLineEdit>(QStringLiteral("编辑框_每注金额"))->text().isEmpty());
        QVERIFY(
            fixture.control<QLineEdit>(QStringLiteral("编辑框_单注中奖金额"))->text().isEmpty());
        QVERIFY(!fixture.control<QCheckBox>(QStringLiteral("选择框_显示盈亏金额"))->isChecked());
        QVERIFY(!fixture.control<QCheckBox>(QStringLiteral("选择框_自定义倍投倍数"))->isChecked());
        QVERIFY(!fixture.control<QLineEdit>(QStringLiteral("编辑框_自定义倍投倍数"))->isEnabled());

        // Object names paired with the accessible names each control must carry.
        const std::pair<const char*, const char*> named[] = {
            {"选择框_显示盈亏金额", "显示盈亏金额"},
            {"组合框_起始统计期号", "起始统计期号"},
            {"选择框_自定义倍投倍数", "自定义倍投倍数"},
            {"组合框_起始倍数", "起始倍数"},
            {"组合框_倍投倍率", "倍投倍率"},
            {"编辑框_每注金额", "每注/元"},
            {"编辑框_单注中奖金额", "单注中奖/元"},
            {"按钮_计算盈亏金额", "计算盈亏金额"},
            {"超级按钮_全天数据", "全天数据"},
            {"超级按钮_最近50期", "最近50期"},
            {"超级按钮_最近30期", "最近30期"}};
        // Structured bindings unpack each pair, and fromUtf8 converts the narrow literals.
        for (const auto& [name, accessible] : named)
            QCOMPARE(fixture.control<QWidget>(QString::fromUtf8(name))->accessibleName(),
                     QString::fromUtf8(accessible));
    }

    void storedValuesOfThePlayTypeSizeAreLoaded() {
        // The keys ending in _3 belong to three-position play types. 每注金额_1=9 is ignored because
        // 前三 reads 每注金额_3, which is 2. The lines end in CRLF.
        UiFixture fixture("[组合框]\r\n预测位置=7\r\n起始倍数选中项_3=1\r\n倍投倍率选中项_3=2\r\n"
                          "[编辑框]\r\n每注金额_3=2\r\n单注中奖金额_3=1700\r\n每注金额_1=9\r\n"
                          "自定义倍投倍数_3=1|3|9\r\n"
                          "[选择框]\r\n显示盈亏金额_3=真\r\n自定义倍投倍数_3=真\r\n");
        startUp(fixture); // 前三: three positions
        // The stored values are indices, not texts: 起始倍数 index 1 shows 2, and 倍投倍率 index 2 shows
        // 3, the same text as the default.
        QCOMPARE(fixture.control<QComboBox>(QStringLiteral("组合框_起始倍数"))->currentText(),
                 QStringLiteral("2"));
        QCOMPARE(fixture.control<QComboBox>(QStringLiteral("组合框_倍投倍率"))->currentText(),
                 QStringLiteral("3"));
        QCOMPARE(fixture.control<QLineEdit>(QStringLiteral("编辑框_每注金额"))->text(),
                 QStringLiteral("2"));
        QVERIFY(fixture.control<QCheckBox>(QStringLiteral("选择框_自定义倍投倍数"))->isChecked());
        auto* custom = fixture.control<QLineEdit>(QStringLiteral("编辑框_自定义倍投倍数"));
        QVERIFY(custom->isEnabled());
        QCOMPARE(custom->text(), QStringLiteral("1|3|9"));
        QVERIFY(fixture.control<QCheckBox>(QStringLiteral("选择框_显示盈亏金额"))->isChecked());
        // The custom text 1|3|9 is split at each | into the state's multiplier list.
        QCOMPARE(fixture.state().multiplierList, (MultiplierList{"1", "3", "9"}));
    }

    // Each row breaks one check while the fields checked before it stay valid, so the rows show
    // the order: prize, then price, then start multiple, then ratio.
    void profitSwitchChecksInOrder_data() {
        QTest::addColumn<QString>("prize");
        QTest::addColumn<QString>("price");
        QTest::addColumn<int>("startIndex");
        QTest::addColumn<int>("ratioIndex");
        QTest::addColumn<QString>("message");
        QTest::newRow("no prize") << QString() << QStringLiteral("2") << 0 << 1
                                  << toQString(kPrizeMissing);
        // A prize that is not a number gives the same message as no prize at all.
        QTest::newRow("prize not a number")
            << QStringLiteral("abc") << QStringLiteral("2") << 0 << 1 << toQString(kPrizeMissing);
        // A price of 0 counts as missing.
        QTest::newRow("no price") << QStringLiteral("19.5") << QStringLiteral("0") << 0 << 1
                                  << toQString(kPriceMissing);
        // Index -1 leaves the combo box with nothing selected.
        QTest::newRow("no start multiple") << QStringLiteral("19.5") << QStringLiteral("2") << -1
                                           << 1 << toQString(kStartMultipleMissing);
        QTest::newRow("no ratio") << QStringLiteral("19.5") << QStringLiteral("2") << 0 << -1
                                  << toQString(kRatioMissing);
    }

    void profitSwitchChecksInOrder() {
        QFETCH(QString, prize);
        QFETCH(QString, price);
        QFETCH(int, startIndex);
        QFETCH(int, ratioIndex);
        QFETCH(QString, message);
        UiFixture fixture;
        startUp(fixture);
        fixture.control<QLineEdit>(QStringLiteral("编辑框_单注中奖金额"))->setText(prize);
        fixture.control<QLineEdit>(QStringLiteral("编辑框_每注金额"))->setText(price);
        fixture.control<QComboBox>(QStringLiteral("组合框_起始倍数"))->setCurrentIndex(startIndex);
        fixture.control<QComboBox>(QStringLiteral("组合框_倍投倍率"))->setCurrentIndex(ratioIndex);
        auto* box = fixture.control<QCheckBox>(QStringLiteral("选择框_显示盈亏金额"));
        // The click is refused: the box stays unchecked, exactly one message appears with no icon,
        // and 显示盈亏金额_1 is not written.
        QTest::mouseClick(box, Qt::LeftButton);
        QVERIFY(!box->isChecked());
        QCOMPARE(fixture.dialogs().messages(), QStringList{message});
        QCOMPARE(fixture.dialogs().shown().front().icon, DialogIcon::None);
        QCOMPARE(fixture.stored(settings::kCheckSection, "显示盈亏金额_1"),
                 QStringLiteral("<missing>"));
    }

    void profitSwitchOnStoresEverythingAndOffStoresTheState() {
        UiFixture fixture;
        startUp(fixture);
        // Sets 3 chase periods and 5 digits per position wherever those boxes exist.
        setPlayBoxes(fixture, QStringLiteral("3"), QStringLiteral("5"));
        fixture.control<QLineEdit>(QStringLiteral("编辑框_单注中奖金额"))
            ->setText(QStringLiteral("19.5"));
        fixture.control<QLineEdit>(QStringLiteral("编辑框_每注金额"))->setText(QStringLiteral("2"));
        auto* box = fixture.control<QCheckBox>(QStringLiteral("选择框_显示盈亏金额"));
        // With prize and price set and the default combo selections, every check passes and no
        // message appears.
        QTest::mouseClick(box, Qt::LeftButton);
        QVERIFY(fixture.dialogs().messages().isEmpty());
        QVERIFY(box->isChecked());
        QCOMPARE(fixture.stored(settings::kCheckSection, "显示盈亏金额_1"), QStringLiteral("真"));
        QCOMPARE(fixture.stored(settings::kEditSection, "单注中奖金额_1"), QStringLiteral("19.5"));
        // The ratio is stored as its index, 2, which shows the default text 3.
        QCOMPARE(fixture.stored(settings::kComboSection, "倍投倍率选中项_1"), QStringLiteral("2"));
        // The reload made the automatic plan: start 1, ratio 3, three attempts.
        QCOMPARE(fixture.control<QLineEdit>(QStringLiteral("编辑框_自定义倍投倍数"))->text(),
                 QStringLiteral("1|3|9"));
        // Automatic plan: start at 1 and multiply by the ratio 3 for each of the 3 chase periods,
        // giving 1, 3, 9.
        QCOMPARE(fixture.state().multiplierList, (MultiplierList{"1", "3", "9"}));

        QTest::mouseClick(box, Qt::LeftButton);
        QVERIFY(!box->isChecked());
        QCOMPARE(fixture.stored(settings::kCheckSection, "显示盈亏金额_1"), QStringLiteral("假"));
        // Waits for the page's workers before the fixture is destroyed at the end of the slot.
        fixture.window().schemeSettingsPage()->waitForWorkers();
    }

    void controlsStoreWhatTheyMayUnderThePlayTypeSize() {
        UiFixture fixture;
        startUp(fixture);
        auto* price = fixture.control<QLineEdit>(QStringLiteral("编辑框_每注金额"));
        // A price of 0 is not stored, while 2.5 is, under 每注金额_1 for the one-position play type.
        price->setText(QStringLiteral("0"));
        QCOMPARE(fixture.stored(settings::kEditSection, "每注金额_1"), QStringLiteral("<missing>"));
        price->setText(QStringLiteral("2.5"));
        QCOMPARE(fixture.stored(settings::kEditSection, "每注金额_1"), QStringLiteral("2.5"));

        auto* custom = fixture.control<QCheckBox>(QStringLiteral("选择框_自定义倍投倍数"));
        // Checking the custom box stores 真 and enables its text field.
        QTest::mouseClick(custom, Qt::LeftButton);
        QCOMPARE(fixture.stored(settings::kCheckSection, "自定义倍投倍数_1"), QStringLiteral("真"));
        auto* text = fixture.control<QLineEdit>(QStringLiteral("编辑框_自定义倍投倍数"));
        QVERIFY(text->isEnabled());
        text->setText(QStringLiteral("1|2|4"));
        QCOMPARE(fixture.stored(settings::kEditSection, "自定义倍投倍数_1"),
                 QStringLiteral("1|2|4"));
        QCOMPARE(fixture.state().multiplierList, (MultiplierList{"1", "2", "4"}));
        // Clearing the text leaves the last parsed list in the state.
        text->clear(); // an empty text changes nothing
        QCOMPARE(fixture.state().multiplierList, (MultiplierList{"1", "2", "4"}));

        auto* ratio = fixture.control<QComboBox>(QStringLiteral("组合框_倍投倍率"));
        ratio->setCurrentIndex(0);
        // setCurrentIndex does not emit activated, so the test emits it to make the page store
        // index 0.
        emit ratio->activated(0);
        QCOMPARE(fixture.stored(settings::kComboSection, "倍投倍率选中项_1"), QStringLiteral("0"));
        fixture.window().schemeSettingsPage()->waitForWorkers();
    }

    void profitTableMessage_data() {
        QTest::addColumn<QString>("plan");
        QTest::addColumn<QString>("message");
        // Plan 1|2|4 with 5 bets at 2元 each: attempt n costs 10 times its multiple. Profit is 19.5
        // times the multiple minus all spent so far. For attempt 2, 39 won minus 30 spent gives 9.
        // The loss column sums the costs: 10, 30, 70.
        QTest::newRow("profitable")
            << QStringLiteral("1|2|4")
            << QStringLiteral("第1次购买花费：10元，盈利：9.5元，第1次不中亏损：10元。\r\n"
                              "第2次购买花费：20元，盈利：9元，第2次不中亏损：30元。\r\n"
                              "第3次购买花费：40元，盈利：8元，第3次不中亏损：70元。\r\n\r\n");
        // A plan of two multiples is shorter than the 3 chase periods. The message names both
        // counts and gives an example plan.
        QTest::newRow("too short")
            << QStringLiteral("1|2")
            << QStringLiteral("倍投次数不能小于追码期数。投注追码期数为：3，倍投次数为：2\r\n"
                              "倍投样式为：1|2|4 此为投注3次，分别为1倍,2倍,4倍。\r\n"
                              "或者取消自定义倍投倍数的选择框，让软件自动计算。");
    }

    void profitTableMessage() {
        QFETCH(QString, plan);
        QFETCH(QString, message);
        UiFixture fixture;
        startUp(fixture); // 个位, N = 5
        setPlayBoxes(fixture, QStringLiteral("3"), QStringLiteral("5"));
        auto* button = fixture.control<QPushButton>(QStringLiteral("按钮_计算盈亏金额"));
        // Profit display off: the button does nothing.
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(fixture.dialogs().shown().isEmpty());

        fixture.control<QLineEdit>(QStringLiteral("编辑框_单注中奖金额"))
            ->setText(QStringLiteral("19.5"));
        fixture.control<QLineEdit>(QStringLiteral("编辑框_每注金额"))->setText(QStringLiteral("2"));
        QTest::mouseClick(fixture.control<QCheckBox>(QStringLiteral("选择框_显示盈亏金额")),
                          Qt::LeftButton);
        // Profit display goes on first, then custom multipliers, so the typed plan is used instead
        // of the automatic one.
        QTest::mouseClick(fixture.control<QCheckBox>(QStringLiteral("选择框_自定义倍投倍数")),
                          Qt::LeftButton);
        fixture.control<QLineEdit>(QStringLiteral("编辑框_自定义倍投倍数"))->setText(plan);
        QTest::mouseClick(button, Qt::LeftButton);
        // Exactly one message is shown, and it must match the row's text in full.
        QCOMPARE(fixture.dialogs().messages(), QStringList{message});
        fixture.window().schemeSettingsPage()->waitForWorkers();
    }

    void reportFillsTheProfitDetailList() {
        UiFixture fixture;
        SchemeSettingsPage* page = fixture.window().schemeSettingsPage();
        // The tester watches the profit model for contract breaches while the report fills it and
        // then leaves it as it is.
        QAbstractItemModelTester tester(page->profitModel(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        ReportView report;
        report.schemeTab = true;
        // Each row has eight fields. Column 6 is headed 收益率, and column 4 of the second row holds
        // -70元.
        report.profitTable = {
            {"1208052", "2", "20元", "30元", "39元", "9元", "30%", "方案1的收益明细表。"},
            {"1208055", "4", "40元", "70元", "-70元", "-70元", "-100%", "方案1的收益明细表。"}};
        page->showReport(report);
        auto* list = fixture.control<QTableView>(QStringLiteral("超级列表框_Zorvane_方案设置"));
        QCOMPARE(list->model()->rowCount(), 2);
        QCOMPARE(list->model()->headerData(6, Qt::Horizontal).toString(), QStringLiteral("收益率"));
        QCOMPARE(list->model()->index(1, 4).data().toString(), QStringLiteral("-70元"));
        // The overview tab leaves the list as it is.
        page->showReport(ReportView{});
        QCOMPARE(list->model()->rowCount(), 2);

        // A new first period of 起始统计期号 from an evaluation.
        page->setStatisticsPeriods({QStringLiteral("1211-031"), QStringLiteral("1211-030")});
        EvaluationResult result;
        result.newStatisticsPeriod = "1211-032";
        page->showEvaluation(result);
        auto* periods = fixture.control<QComboBox>(QStringLiteral("组合框_起始统计期号"));
        QCOMPARE(periods->itemText(0), QStringLiteral("1211-032"));
        QCOMPARE(periods->count(), 3);
    }
};

// QTEST_MAIN supplies main(), and the .moc include builds the generated Q_OBJECT code.
QTEST_MAIN(SchemeSettingsPageTest)
#include "SchemeSettingsPageTest.moc"
