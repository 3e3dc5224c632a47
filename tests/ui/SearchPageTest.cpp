// Page 1 "搜索公式": its controls, a search from the button to the filled list and the rebuilt
// schemes, the verify buttons, the context menu's commands, the tip panel's progress text and
// the formula list model.

#include "ui/pages/SearchPage.h"

#include "UiTestSupport.h"
#include "app/HistoryImport.h"
#include "app/SchemeHandlers.h"
#include "app/Startup.h"
#include "app/VendorClient.h"
#include "formula/FormulaListCommands.h"
#include "formula/SearchPipeline.h"
#include "formula/stats/Holdout.h"
#include "ui/QtText.h"
#include "ui/models/FormulaListModel.h"
#include "ui/pages/PredictionPage.h"
#include "ui/search/ProgressText.h"
#include "ui/workers/FormulaSearchJob.h"

#include <QAbstractItemModelTester>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextStream>
#include <fstream>
#include <tuple>

using namespace zorvane;
using namespace zorvane::ui;
using namespace zorvane::ui::test;

namespace {

// The history file cut to its newest `rows` draws (all of them for 0).
QString historyOf(const QTemporaryDir& dir, int rows) {
    // Reads the whole sample file and keeps each line that is neither empty nor starts with '#'.
    // If the file cannot be opened, qFatal ends the test process, because every caller needs a
    // history to work on.
    QFile sample(QStringLiteral(SAMPLE_HISTORY));
    if (!sample.open(QIODevice::ReadOnly))
        qFatal("no sample history");
    QStringList draws;
    for (const QByteArray& line : sample.readAll().split('\n'))
        if (!line.isEmpty() && !line.startsWith('#'))
            draws.append(QString::fromUtf8(line));
    // A positive count keeps only the last rows lines, for example 35 of a longer file gives
    // mid(size - 35): the tail that the comment above calls the newest draws. A count of 0 skips
    // the cut and keeps every draw.
    if (rows > 0)
        draws = draws.mid(draws.size() - rows);
    // The file name carries the row count, so two cuts made in one QTemporaryDir never overwrite
    // each other. The directory owns the file and removes it when the test's QTemporaryDir goes
    // out of scope.
    const QString path = dir.filePath(QStringLiteral("history-%1.txt").arg(rows));
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        qFatal("cannot write the history");
    // The lines are joined with '\n' and one more is added after the last, so the written file
    // always ends with a newline.
    out.write(draws.join(QLatin1Char('\n')).toUtf8() + '\n');
    return path;
}

// The state start-up leaves: the settings' play type and counts, the element list, the history.
void startWithHistory(UiFixture& fixture, const QString& historyPath) {
    // The settings text given to the fixture decides the play type and counts, so a test that
    // passes no text gets the fixture's defaults.
    AppState& state = fixture.state();
    // As start-up does: the values into the state and the controls (the scheme tabs among them).
    const StartupSettings values = ReadStartupSettings(fixture.settings());
    // The same values go into the state and into the prediction page's controls, and both happen
    // before the import.
    ApplyStartupSettings(state, values);
    fixture.window().predictionPage()->applyStartupSettings(values);
    // The default element list is split into the state before the history is imported, as the
    // steps above it are.
    state.formulaElementList = SplitElementList(std::string(kDefaultElementList));
    // ImportHistory reports through a Result. On failure its error text goes to qFatal, so no test
    // goes on with a half-built state.
    const Result<BuildOutcome> built = ImportHistory(state, toStdString(historyPath));
    if (!built)
        qFatal("history not imported: %s", built.error().c_str());
}

// Builds count records whose formulas cycle through i % 9 + 1. Record 1 is QHZ/2+RH, record 8 is
// QHZ/9+RH, record 9 is QHZ/1+RH and record 10 is QHZ/2+RH again. Each record's accuracy is 50 +
// i, so record 1 has 51. Texts repeat after nine records, so tests tell rows apart by position,
// not by formula text.
FormulaTable numberedTable(int count) {
    FormulaTable table;
    for (int i = 1; i <= count; ++i) {
        FormulaRecord record;
        record.formula = "QHZ/" + std::to_string(i % 9 + 1) + "+RH";
        record.accuracy = 50 + i;
        table.push_back(record);
    }
    return table;
}

// findChild matches the object name, not the shown text, so each menu action must carry its
// caption as its object name. A missing entry stops the run with qFatal rather than handing back a
// null pointer.
QAction* menuEntry(QMenu* menu, const QString& text) {
    auto* action = menu->findChild<QAction*>(text);
    if (!action)
        qFatal("no menu entry %s", qPrintable(text));
    return action;
}

} // namespace

// QtTest runs each private slot as one test case. A slot whose name ends in _data supplies the
// rows for the slot of the same name without the suffix.
class SearchPageTest : public QObject {
    Q_OBJECT
private slots:
    // Works on a fresh fixture with no history loaded, so every value checked here is a control's
    // default straight from construction.
    void controlsCarryNamesCaptionsAndDefaults() {
        UiFixture fixture;
        struct Expected {
            const char* name;
            const char* text; // caption or text; "" = not checked
        };
        // Each edit's text is compared with its expected string, so 编辑框_预测开始期号 must start empty.
        // Every edit must also carry a non-empty accessible name.
        const Expected edits[] = {{"编辑框_准确率", "70"},       {"编辑框_正确数量", "10"},
                                  {"编辑框_当前连对", "10"},     {"编辑框_错误数量", "3"},
                                  {"编辑框_公式验证期数", "30"}, {"编辑框_预测开始期号", ""}};
        for (const Expected& edit : edits) {
            auto* box = fixture.control<QLineEdit>(QString::fromUtf8(edit.name));
            QCOMPARE(box->text(), QString::fromUtf8(edit.text));
            QVERIFY2(!box->accessibleName().isEmpty(), edit.name);
        }
        // For each check box the caption doubles as the accessible name, so both are compared with
        // the same expected text.
        const Expected boxes[] = {{"选择框_公式正确率", "公式正确率"},
                                  {"选择框_正确数量", "正确数量"},
                                  {"选择框_当前连对", "当前连对"},
                                  {"选择框_错误数量", "错误数量"},
                                  {"选择框_显示前100条数据", "只显示前100条数据"},
                                  {"选择框_搜索后自动应用到方案", "搜索后自动应用到方案"}};
        for (const Expected& box : boxes) {
            auto* check = fixture.control<QCheckBox>(QString::fromUtf8(box.name));
            QCOMPARE(check->text(), QString::fromUtf8(box.text));
            QCOMPARE(check->accessibleName(), QString::fromUtf8(box.text));
        }
        const Expected buttons[] = {{"按钮_搜索公式", "搜 索 公 式"},
                                    {"按钮_验证公式", "验 证 公 式"},
                                    {"按钮_搜索公式2", "搜 索 公 式2"},
                                    {"按钮_验证公式2", "验 证 公 式2"}};
        for (const Expected& button : buttons)
            QCOMPARE(fixture.control<QPushButton>(QString::fromUtf8(button.name))->text(),
                     QString::fromUtf8(button.text));
        // Each of the four condition combos must list exactly these four operators in this order.
        // The full-width ＞ and ＜ are different characters from ASCII > and <, so the items must
        // use these exact ones.
        const QStringList operators{QStringLiteral("≥"), QStringLiteral("≤"), QStringLiteral("＞"),
                                    QStringLiteral("＜")};
        for (const char* name : {"组合框_公式正确率", "组合框_公式正确数量", "组合框_公式连对",
                                 "组合框_公式错误数量"}) {
            auto* combo = fixture.control<QComboBox>(QString::fromUtf8(name));
            QStringList items;
            for (int i = 0; i < combo->count(); ++i)
                items.append(combo->itemText(i));
            QCOMPARE(items, operators);
        }
        // The quota combo holds four items. Index 3 is 全部公式, the index that the settings test
        // below loads from 公式数量=3.
        auto* quota = fixture.control<QComboBox>(QStringLiteral("组合框_公式数量"));
        QCOMPARE(quota->count(), 4);
        QCOMPARE(quota->itemText(3), QStringLiteral("全部公式"));
        QCOMPARE(quota->accessibleName(), QStringLiteral("搜索公式种子"));
        QCOMPARE(fixture.control<QLabel>(QStringLiteral("标签_公式提示文本"))->text(),
                 QStringLiteral("* 右键点击上面的表格操作更多功能"));

        // The headers are read from the model rather than the view, in column order, and compared
        // as one space-separated list.
        auto* list = fixture.control<QTableView>(QStringLiteral("超级列表框_Zorvane_公式"));
        QStringList headers;
        for (int c = 0; c < list->model()->columnCount(); ++c)
            headers.append(list->model()->headerData(c, Qt::Horizontal).toString());
        // The chance columns come after the ranking's, each header with a tool tip.
        QCOMPARE(headers, QString::fromUtf8("是否收藏 公式表达式 正确率 正确数量 错误数量 最大连对 "
                                            "最大连错 当前连对 应用方案 中奖率 预测开始行 "
                                            "随机基准 超出基准 样本外正确率 偶然概率")
                              .split(QLatin1Char(' ')));
        // The ToolTipRole data must be valid exactly from FormulaListModel::Baseline onwards and
        // invalid for every earlier column.
        for (int c = 0; c < list->model()->columnCount(); ++c)
            QCOMPARE(list->model()->headerData(c, Qt::Horizontal, Qt::ToolTipRole).isValid(),
                     c >= FormulaListModel::Baseline);
        // Sortable, but nothing is sorted until a header is clicked: the ranking's order.
        QVERIFY(list->isSortingEnabled());
        // -1 is QHeaderView's value for no sort section, so the list shows rows in the ranking's
        // own order.
        QCOMPARE(list->horizontalHeader()->sortIndicatorSection(), -1);
    }

    // The value 3 selects index 3, whose text is 全部公式.
    void quotaComesFromTheSettingsFile() {
        UiFixture fixture("[组合框]\r\n公式数量=3\r\n");
        fixture.window().searchPage()->loadSettings();
        QCOMPARE(fixture.control<QComboBox>(QStringLiteral("组合框_公式数量"))->currentText(),
                 QStringLiteral("全部公式"));
        // The value 9 lies outside the four items, and the combo then stays at index 0 instead of
        // taking it.
        UiFixture outside("[组合框]\r\n公式数量=9\r\n");
        outside.window().searchPage()->loadSettings();
        QCOMPARE(outside.control<QComboBox>(QStringLiteral("组合框_公式数量"))->currentIndex(), 0);
    }

    // Runs a real search on the full sample history, so the waits allow up to a minute for the
    // worker to finish.
    void searchFillsTheListAndRebuildsTheSchemes() {
        UiFixture fixture;
        QTemporaryDir dir;
        startWithHistory(fixture, historyOf(dir, 0));
        fixture.window().show();
        // Tab index 2 is the search page. The verify-period box already shows 30 for the full
        // history, the value the data rows below give for histories over 50 draws.
        fixture.window().SelectPage(2);
        QCOMPARE(fixture.control<QLineEdit>(QStringLiteral("编辑框_公式验证期数"))->text(),
                 QStringLiteral("30"));

        SearchPage* page = fixture.window().searchPage();
        QSignalSpy rebuilt(page, &SearchPage::schemesRebuilt);
        QSignalSpy started(page, &SearchPage::searchStarted);
        auto* search = fixture.control<QPushButton>(QStringLiteral("按钮_搜索公式"));
        auto* verify = fixture.control<QPushButton>(QStringLiteral("按钮_验证公式"));
        // searchStarted must fire during the click itself, and both buttons of this pipeline must
        // be disabled before the worker finishes.
        QTest::mouseClick(search, Qt::LeftButton);
        QCOMPARE(started.size(), 1);
        QVERIFY(!search->isEnabled());
        QVERIFY(!verify->isEnabled());
        // The other pipeline's buttons stay usable.
        QVERIFY(fixture.control<QPushButton>(QStringLiteral("按钮_搜索公式2"))->isEnabled());
        // schemesRebuilt is the signal that a search has ended, and the buttons are enabled again
        // only after it.
        QTRY_COMPARE_WITH_TIMEOUT(rebuilt.size(), 1, 60000);

        QVERIFY(search->isEnabled());
        QVERIFY(verify->isEnabled());
        const FormulaListModel* model = page->formulaModel();
        QVERIFY(model->rowCount() > 0);
        // No first-100 limit is set here, so every record of the state's table gets a row. Row 0
        // shows position 1, the table's first record.
        QCOMPARE(model->rowCount(), static_cast<int>(fixture.state().formulaTable.size()));
        QCOMPARE(model->index(0, FormulaListModel::Position).data().toString(),
                 QStringLiteral("1"));
        QCOMPARE(model->index(0, FormulaListModel::Formula).data().toString(),
                 toQString(fixture.state().formulaTable.front().formula.text()));
        QVERIFY(model->index(0, FormulaListModel::Accuracy).data().toString().endsWith(u'%'));
        QVERIFY(model->index(0, FormulaListModel::Baseline).data().toString().endsWith(u'%'));
        // The out-of-sample check follows the list on a worker and fills the top rows.
        QTRY_VERIFY_WITH_TIMEOUT(fixture.state().formulaTable.front().holdoutPeriods == 30, 30000);
        QVERIFY(model->index(0, FormulaListModel::HoldoutAccuracy).data().toString() !=
                QStringLiteral("-"));
        QCOMPARE(fixture.state().verifyPeriods, 30);
        QVERIFY(
            !fixture.control<QLineEdit>(QStringLiteral("编辑框_预测开始期号"))->text().isEmpty());
        // 起始统计期号: the next period, then the 30 newest, newest first.
        auto* periods = fixture.control<QComboBox>(QStringLiteral("组合框_起始统计期号"));
        // With the full history the combo holds 31 items. Item 0 is the next period, and items 1
        // to 30 are the newest draws, newest first. So item 1 equals the front of historyList.
        QCOMPARE(periods->count(), 31);
        QCOMPARE(periods->itemText(1),
                 toQString(fixture.state().draws.historyList().front().period));

        // The schemes were rebuilt from the ranked table: 方案1 .. 方案9.
        const SchemeTable& schemes = fixture.state().schemeTable;
        // The rebuild makes nine schemes, named 方案1 to 方案9. Scheme i takes the formula text of
        // ranked record i.
        QCOMPARE(static_cast<int>(schemes.size()), 9);
        for (int i = 0; i < 9; ++i) {
            QCOMPARE(schemes[static_cast<std::size_t>(i)].name, SchemeName(i + 1));
            QCOMPARE(schemes[static_cast<std::size_t>(i)].formulaText,
                     fixture.state().formulaTable[static_cast<std::size_t>(i)].formula.text());
        }
        // The progress ended with the clear: the tip panel is hidden again.
        QVERIFY(!fixture.control<QWidget>(QStringLiteral("图片框_提示信息"))->isVisible());
        // A successful search leaves no message in the fixture's dialog log.
        QVERIFY(fixture.dialogs().messages().isEmpty());

        // 验证公式 re-verifies the current table without regenerating it.
        const std::size_t formulas = fixture.state().formulaTable.size();
        QTest::mouseClick(verify, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(rebuilt.size(), 2, 60000);
        QCOMPARE(fixture.state().formulaTable.size(), formulas);
    }

    void conditionsAndTheFirst100Limit() {
        UiFixture fixture;
        QTemporaryDir dir;
        startWithHistory(fixture, historyOf(dir, 0));
        // Quota index 1 is used together with the first-100 box. The model shows exactly 100 rows
        // while the state's table holds more.
        fixture.control<QComboBox>(QStringLiteral("组合框_公式数量"))->setCurrentIndex(1);
        fixture.control<QCheckBox>(QStringLiteral("选择框_显示前100条数据"))->setChecked(true);
        SearchPage* page = fixture.window().searchPage();
        QSignalSpy rebuilt(page, &SearchPage::schemesRebuilt);
        QTest::mouseClick(fixture.control<QPushButton>(QStringLiteral("按钮_搜索公式")),
                          Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(rebuilt.size(), 1, 60000);
        QCOMPARE(page->formulaModel()->rowCount(), 100);
        QVERIFY(fixture.state().formulaTable.size() > 100);

        // A condition nothing meets: an empty list, the schemes rebuilt all the same, and the
        // failure message after the list was filled.
        fixture.control<QCheckBox>(QStringLiteral("选择框_错误数量"))->setChecked(true);
        fixture.control<QComboBox>(QStringLiteral("组合框_公式错误数量"))->setCurrentIndex(3);
        fixture.control<QLineEdit>(QStringLiteral("编辑框_错误数量"))->setText(QStringLiteral("0"));
        QTest::mouseClick(fixture.control<QPushButton>(QStringLiteral("按钮_验证公式")),
                          Qt::LeftButton);
        // Even with an empty list the run ends with schemesRebuilt, and there are still nine
        // schemes. kNoFormulaMessage is the only message shown, under kNoFormulaTitle.
        QTRY_COMPARE_WITH_TIMEOUT(rebuilt.size(), 2, 60000);
        QCOMPARE(page->formulaModel()->rowCount(), 0);
        QCOMPARE(fixture.dialogs().messages(), QStringList{toQString(kNoFormulaMessage)});
        QCOMPARE(fixture.dialogs().shown().front().title, toQString(kNoFormulaTitle));
        QCOMPARE(static_cast<int>(fixture.state().schemeTable.size()), 9);
    }

    // The fixture's default play type is 个位. The second pipeline then finds no formula, so this
    // run must end with the failure message.
    void secondPipelineOnOnePositionEndsWithTheFailureMessage() {
        UiFixture fixture; // play type 个位
        QTemporaryDir dir;
        startWithHistory(fixture, historyOf(dir, 0));
        SearchPage* page = fixture.window().searchPage();
        QSignalSpy rebuilt(page, &SearchPage::schemesRebuilt);
        QSignalSpy periods(page, &SearchPage::statisticsPeriodsChosen);
        QTest::mouseClick(fixture.control<QPushButton>(QStringLiteral("按钮_搜索公式2")),
                          Qt::LeftButton);
        // Only the second pipeline's own buttons are disabled while it runs. The first pipeline's
        // search button stays enabled.
        QVERIFY(!fixture.control<QPushButton>(QStringLiteral("按钮_验证公式2"))->isEnabled());
        QVERIFY(fixture.control<QPushButton>(QStringLiteral("按钮_搜索公式"))->isEnabled());
        QTRY_COMPARE_WITH_TIMEOUT(rebuilt.size(), 1, 60000);
        QCOMPARE(page->formulaModel()->rowCount(), 0);
        QCOMPARE(fixture.dialogs().messages(), QStringList{toQString(kNoFormulaMessage)});
        QCOMPARE(periods.size(), 0); // only the first pipeline refills 起始统计期号
        QVERIFY(fixture.control<QPushButton>(QStringLiteral("按钮_搜索公式2"))->isEnabled());
    }

    // A fresh fixture has no formulas, so the verify button only shows kNothingToVerifyMessage. It
    // starts no search and stays enabled.
    void verifyButtonsWithoutFormulasOnlySaySo() {
        UiFixture fixture;
        QSignalSpy started(fixture.window().searchPage(), &SearchPage::searchStarted);
        QTest::mouseClick(fixture.control<QPushButton>(QStringLiteral("按钮_验证公式2")),
                          Qt::LeftButton);
        QCOMPARE(fixture.dialogs().messages(), QStringList{toQString(kNothingToVerifyMessage)});
        QCOMPARE(started.size(), 0);
        QVERIFY(fixture.control<QPushButton>(QStringLiteral("按钮_验证公式2"))->isEnabled());
    }

    // The three rows sit around one threshold. Up to 50 draws the box shows R - 10, so 35 gives 25
    // and 50 gives 40. At 51 draws it shows 30, although R - 10 would be 41.
    void verifyPeriodsFollowTheHistorySize_data() {
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("shown");
        QTest::newRow("35 rows") << 35 << QStringLiteral("25");
        QTest::newRow("50 rows") << 50 << QStringLiteral("40");
        QTest::newRow("51 rows") << 51 << QStringLiteral("30");
    }

    void verifyPeriodsFollowTheHistorySize() {
        QFETCH(int, rows);
        QFETCH(QString, shown);
        UiFixture fixture;
        QTemporaryDir dir;
        startWithHistory(fixture, historyOf(dir, rows));
        auto* box = fixture.control<QLineEdit>(QStringLiteral("编辑框_公式验证期数"));
        // Any value typed before the page is entered is replaced when SelectPage(2) shows the
        // search page.
        box->setText(QStringLiteral("7"));
        fixture.window().SelectPage(2);
        QCOMPARE(box->text(), shown);
        // Typing more than R - 10 puts R - 10 back at once.
        box->clear();
        // The keys go in one at a time. The single '9' stays within R - 10 for all three row
        // counts. Typing the second '9' makes 99, which is over the limit, so the box at once
        // shows R - 10; for 51 rows that is 41.
        QTest::keyClicks(box, QStringLiteral("99"));
        QCOMPARE(box->text(), QString::number(rows - 10));
    }

    void contextMenuHasEveryEntry() {
        UiFixture fixture;
        // 右键菜单 is also the object name the screenshot tool uses to find this menu on the window.
        QMenu* menu = fixture.window().searchPage()->contextMenu();
        QCOMPARE(menu->objectName(), QStringLiteral("右键菜单"));
        QStringList entries;
        // Separators are written as "-", so the expected list also checks where the separators
        // sit, not only the captions.
        for (const QAction* action : menu->actions())
            entries.append(action->isSeparator() ? QStringLiteral("-") : action->text());
        QCOMPARE(entries,
                 QString::fromUtf8("添加公式 删除公式 验证公式 收藏公式 - 导入公式 导出公式 "
                                   "- 应用到方案")
                     .split(QLatin1Char(' ')));
        // The 应用到方案 entry carries a submenu of nine actions, the last of which is 方案9.
        QMenu* schemes = menuEntry(menu, QStringLiteral("应用到方案"))->menu();
        QVERIFY(schemes);
        QCOMPARE(schemes->actions().size(), 9);
        QCOMPARE(schemes->actions().back()->text(), QStringLiteral("方案9"));

        // Without a history or a table these three commands run straight away, and together they
        // leave three messages in the dialog log.
        for (const char* entry : {"收藏公式", "导入公式", "导出公式"})
            menuEntry(menu, QString::fromUtf8(entry))->trigger();
        QCOMPARE(fixture.dialogs().messages().size(), 3);
    }

    void addAndDeleteKeepPositionsInStep() {
        UiFixture fixture;
        AppState& state = fixture.state();
        state.formulaTable = numberedTable(10);
        SearchPage* page = fixture.window().searchPage();
        FormulaListModel* model = page->formulaModel();
        // The model is filled straight from a ten-record table with an empty selection filter, and
        // no search is run.
        model->setList(state.formulaTable, SelectListedFormulas(state.formulaTable, {}));
        QMenu* menu = page->contextMenu();

        // The fixture answers input dialogs in queue order. The first add receives QHZ/5 and the
        // second receives a cancel.
        fixture.dialogs().answerInput(QStringLiteral("QHZ/5"));
        fixture.dialogs().answerInput(std::nullopt); // cancelled: nothing happens
        menuEntry(menu, QStringLiteral("添加公式"))->trigger();
        menuEntry(menu, QStringLiteral("添加公式"))->trigger();
        QCOMPARE(fixture.dialogs().shown().front().title, QStringLiteral("添加公式"));
        QCOMPARE(fixture.dialogs().shown().front().text, QStringLiteral("请输入要添加的公式"));
        QCOMPARE(model->rowCount(), 11);
        // An added formula is appended to the end of the table but shown at the top. Row 0
        // therefore shows position 11, and the rows read 11, 1, 2, 3 and so on.
        QCOMPARE(model->index(0, 0).data().toString(), QStringLiteral("11"));
        QCOMPARE(model->index(0, 1).data().toString(), QStringLiteral("QHZ/5"));
        QCOMPARE(state.formulaTable.back().formula.text(), std::string("QHZ/5"));

        // Without a selection delete does nothing.
        menuEntry(menu, QStringLiteral("删除公式"))->trigger();
        QCOMPARE(model->rowCount(), 11);

        // Deleting position 3: the rows that showed 4 .. 11 now show 3 .. 10.
        auto* list = fixture.control<QTableView>(QStringLiteral("超级列表框_Zorvane_公式"));
        // Row 3 shows position 3, so the record to delete is formulaTable[2]. formulaTable[3] is
        // position 4, whose text should move down into index 2.
        list->selectRow(3); // rows: 11, 1, 2, 3, ...
        QCOMPARE(model->positionAt(3), 3);
        const std::string fourth = state.formulaTable[3].formula.text();
        menuEntry(menu, QStringLiteral("删除公式"))->trigger();
        QCOMPARE(state.formulaTable.size(), std::size_t{10});
        QCOMPARE(model->rowCount(), 10);
        // After the delete, the top row shows position 10 instead of 11. Row 3 now shows the
        // former position 4 under its new number 3.
        QCOMPARE(model->index(0, 0).data().toString(), QStringLiteral("10"));
        QCOMPARE(model->index(3, 0).data().toString(), QStringLiteral("3"));
        QCOMPARE(state.formulaTable[2].formula.text(), fourth);
    }

    void verifyShowsTheNewValuesInTheSelectedRow() {
        UiFixture fixture;
        QTemporaryDir dir;
        startWithHistory(fixture, historyOf(dir, 0));
        AppState& state = fixture.state();
        // With chasePeriods set to 1, the verify of one formula runs over the real history
        // imported above.
        state.chasePeriods = 1;
        state.formulaTable = numberedTable(5);
        SearchPage* page = fixture.window().searchPage();
        FormulaListModel* model = page->formulaModel();
        model->setList(state.formulaTable, SelectListedFormulas(state.formulaTable, {}));
        // Row 1 shows position 2, whose record is state.formulaTable[1]. That is the record
        // checked after the verify.
        fixture.control<QTableView>(QStringLiteral("超级列表框_Zorvane_公式"))->selectRow(1);
        menuEntry(page->contextMenu(), QStringLiteral("验证公式"))->trigger();
        // waitForWorkers waits for the page's workers. QTRY then polls until the row's correct and
        // wrong counts together are above zero.
        page->waitForWorkers();
        QTRY_VERIFY(model->index(1, FormulaListModel::CorrectCount).data().toInt() +
                        model->index(1, FormulaListModel::WrongCount).data().toInt() >
                    0);
        const FormulaRecord& record = state.formulaTable[1];
        QCOMPARE(model->index(1, FormulaListModel::CorrectCount).data().toInt(),
                 record.correctCount);
        // The accuracy cell must show PercentText of the record's new accuracy, not the 50 + i
        // that numberedTable stored.
        QCOMPARE(model->index(1, FormulaListModel::Accuracy).data().toString(),
                 toQString(PercentText(record.accuracy)));
        // The other rows keep their values.
        QCOMPARE(model->index(0, FormulaListModel::CorrectCount).data().toInt(), 0);
    }

    void applyToSchemeNamesTheRowOrSaysTheSchemeIsMissing() {
        UiFixture fixture;
        AppState& state = fixture.state();
        state.formulaTable = numberedTable(10);
        // Only three schemes are built from the ten-record table, so 方案4 does not exist.
        RebuildSchemesAfterSearch(state, state.formulaTable, 3);
        SearchPage* page = fixture.window().searchPage();
        FormulaListModel* model = page->formulaModel();
        model->setList(state.formulaTable, SelectListedFormulas(state.formulaTable, {}));
        QMenu* schemes = menuEntry(page->contextMenu(), QStringLiteral("应用到方案"))->menu();

        // Row 6 shows position 7, which is formulaTable[6]. Applying it to the missing 方案4 only
        // shows kNoSuchSchemeMessage.
        fixture.control<QTableView>(QStringLiteral("超级列表框_Zorvane_公式"))->selectRow(6);
        menuEntry(schemes, QStringLiteral("方案4"))->trigger();
        QCOMPARE(fixture.dialogs().messages(), QStringList{toQString(kNoSuchSchemeMessage)});

        menuEntry(schemes, QStringLiteral("方案2"))->trigger();
        // 方案2 is scheme index 1, and it receives record 6's formula text. Only row 6 shows the
        // scheme name; row 1 keeps an empty cell.
        QCOMPARE(model->index(6, FormulaListModel::AssignedScheme).data().toString(),
                 QStringLiteral("方案2"));
        QCOMPARE(model->index(1, FormulaListModel::AssignedScheme).data().toString(), QString());
        QCOMPARE(state.schemeTable[1].formulaText, state.formulaTable[6].formula.text());
    }

    void progressTextShowsActivityAboveTheLog() {
        ProgressLog log;
        // Finished lines end in \r\n, which the rendered blocks do not show. An Activity line is a
        // separate kind that carries no time stamp.
        log.apply({ProgressLine::Kind::Finished, "2026-12-13 08:00:00 系统初始化完成。\r\n"});
        log.apply({ProgressLine::Kind::Finished, "2026-12-13 08:00:01 公式搜索完成。\r\n"});
        log.apply({ProgressLine::Kind::Activity, "程序正在验证公式，请稍后……"});
        QTextDocument document;
        document.setHtml(ProgressRichText(log));
        // The rich text has three blocks. The activity comes first, then the finished lines newest
        // first.
        QCOMPARE(document.blockCount(), 3);
        const QTextBlock activity = document.firstBlock();
        QCOMPARE(activity.text(), QStringLiteral("程序正在验证公式，请稍后……"));
        // The activity is drawn in bold red 楷体 at 13 points. Log lines are drawn at 11 points and
        // not in bold.
        const QTextCharFormat bold = activity.begin().fragment().charFormat();
        QCOMPARE(bold.foreground().color(), QColor(255, 0, 0));
        QCOMPARE(bold.fontWeight(), int(QFont::Bold));
        QVERIFY(bold.fontFamilies().toStringList().contains(QStringLiteral("楷体")));
        QCOMPARE(bold.fontPointSize(), 13.0);
        const QTextBlock newest = activity.next();
        QCOMPARE(newest.text(), QStringLiteral("2026-12-13 08:00:01 公式搜索完成。"));
        QCOMPARE(newest.begin().fragment().charFormat().fontPointSize(), 11.0);
        QVERIFY(newest.begin().fragment().charFormat().fontWeight() != int(QFont::Bold));
    }

    void closingTheTipKeepsTheLogForTheNextLine() {
        UiFixture fixture;
        fixture.window().show();
        SearchPage* page = fixture.window().searchPage();
        auto* tip = fixture.control<QWidget>(QStringLiteral("图片框_提示信息"));
        auto* text = fixture.control<QWidget>(QStringLiteral("超级编辑框_搜索公式提示信息"));
        // The text is read through the widget's plainText property rather than by casting it to a
        // concrete editor class.
        auto shown = [text] { return text->property("plainText").toString(); };
        page->showProgress(
            {ProgressLine::Kind::Finished, "2026-12-13 08:00:00 系统初始化完成。\r\n"});
        page->showProgress({ProgressLine::Kind::Activity, "系统正在搜索公式，请稍后……"});
        QVERIFY(tip->isVisible());
        // The plain text puts the activity line above the log, joined by '\n'.
        QCOMPARE(shown(), QStringLiteral(
                              "系统正在搜索公式，请稍后……\n2026-12-13 08:00:00 系统初始化完成。"));
        QTest::mouseClick(fixture.control<QPushButton>(QStringLiteral("按钮_关闭")),
                          Qt::LeftButton);
        // The 按钮_关闭 button only hides the panel, and the log stays as it was.
        QVERIFY(!tip->isVisible());
        // The next line shows the panel again with the whole log.
        page->showProgress(
            {ProgressLine::Kind::Finished, "2026-12-13 08:00:05 公式搜索完成。\r\n"});
        // The next Finished line shows the panel again. The newest log line comes first, and the
        // line written before it is still there.
        QVERIFY(tip->isVisible());
        QVERIFY(shown().endsWith(
            QStringLiteral("公式搜索完成。\n2026-12-13 08:00:00 系统初始化完成。")));
        // A Clear line hides the panel and also empties the log. After it, a new activity is the
        // only text shown.
        page->showProgress({ProgressLine::Kind::Clear, {}});
        QVERIFY(!tip->isVisible());
        page->showProgress({ProgressLine::Kind::Activity, "程序正在验证公式，请稍后……"});
        QCOMPARE(shown(), QStringLiteral("程序正在验证公式，请稍后……"));
    }

    void formulaListModelPassesTheModelTester() {
        FormulaListModel model;
        // The tester checks the model's structure as rows are filled, added and deleted. Any
        // breach of the item model rules fails the current test through QtTest.
        QAbstractItemModelTester tester(&model,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        FormulaTable table = numberedTable(200);
        model.setList(table, SelectListedFormulas(table, {}));
        QCOMPARE(model.rowCount(), static_cast<int>(table.size()));
        // addFormula refuses an empty text. deleteRow refuses -1 and rowCount(), the first row
        // that does not exist.
        QVERIFY(model.addFormula(table, "SQW/3"));
        QVERIFY(!model.addFormula(table, ""));
        QVERIFY(model.deleteRow(table, 5));
        QVERIFY(!model.deleteRow(table, -1));
        QVERIFY(!model.deleteRow(table, model.rowCount()));
        // Rows are made from the table when asked for: a changed record shows once told.
        QCOMPARE(model.rowAt(2)->position, 2);
        table[1].assignedScheme = "方案1";
        model.recordChanged(2);
        QCOMPARE(model.index(2, FormulaListModel::AssignedScheme).data().toString(),
                 QStringLiteral("方案1"));
        model.clear();
        QCOMPARE(model.rowCount(), 0);
    }

    void formulaListSortsByTheChanceColumns() {
        FormulaListModel model;
        QAbstractItemModelTester tester(&model,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        // One position, 5 digits, chase 1: a baseline of 50%, 100 formulas tried.
        FormulaTable table;
        // A has 6 right and 4 wrong, which is 60%. B has 18 and 2, which is 90%. C has 4 and 6,
        // which is 40%.
        for (const auto& [text, correct, wrong] :
             {std::tuple{"A", 6, 4}, std::tuple{"B", 18, 2}, std::tuple{"C", 4, 6}}) {
            table.emplace_back();
            table.back().formula = text;
            table.back().correctCount = correct;
            table.back().wrongCount = wrong;
            table.back().accuracy = AccuracyPercent(correct, wrong);
        }
        // Only A and C get out-of-sample figures, both over 30 periods. A has 9 of 10 right, which
        // is 90%, and C has 3 of 10, which is 30%. B's cell therefore shows "-".
        StoreHoldout(table[0], 30, {.correctCount = 9, .wrongCount = 1});
        StoreHoldout(table[2], 30, {.correctCount = 3, .wrongCount = 7});
        model.setList(table, SelectListedFormulas(table, {}));
        auto column = [&](int c) {
            QStringList texts;
            for (int r = 0; r < model.rowCount(); ++r)
                texts.append(model.index(r, c).data().toString());
            return texts.join(QLatin1Char(' '));
        };
        // No run yet: nothing to compare with.
        QVERIFY(model.index(0, FormulaListModel::Baseline).data().toString().isEmpty());
        // The chance columns stay empty until setChanceBasis is called. After it, each excess
        // equals accuracy minus the 50% baseline: A is +10, B is +40 and C is -10.
        model.setChanceBasis({1, 5, 1, 100});
        QCOMPARE(column(FormulaListModel::Baseline), QStringLiteral("50% 50% 50%"));
        QCOMPARE(column(FormulaListModel::Excess), QStringLiteral("+10 +40 -10"));
        QCOMPARE(column(FormulaListModel::HoldoutAccuracy), QStringLiteral("90% - 30%"));
        // B's 18 of 20 at a half: tail 2.0e-4, the best of 100 about 2%.
        QCOMPARE(column(FormulaListModel::Chance), QStringLiteral("100% 1.99% 100%"));

        // Sorting by holdout accuracy, descending, puts A's 90% before C's 30%. B has no figure
        // and goes last.
        model.sort(FormulaListModel::HoldoutAccuracy, Qt::DescendingOrder);
        QCOMPARE(column(FormulaListModel::Formula), QStringLiteral("A C B")); // unchecked last
        // Sorting by chance, ascending, puts B first. A and C tie at 100% and keep their table
        // order. positionAt(0) gives 2, B's position, so the commands still reach table[1].
        model.sort(FormulaListModel::Chance, Qt::AscendingOrder);
        QCOMPARE(column(FormulaListModel::Formula), QStringLiteral("B A C")); // ties: table order
        QCOMPARE(model.positionAt(0), 2); // the commands still find their records
        // sort(-1) drops the sort and puts the rows back in table order.
        model.sort(-1);
        QCOMPARE(column(FormulaListModel::Formula), QStringLiteral("A B C"));
        // A new fill keeps the column the user sorted by.
        model.sort(FormulaListModel::Accuracy, Qt::DescendingOrder);
        model.setList(table, SelectListedFormulas(table, {}));
        QCOMPARE(column(FormulaListModel::Formula), QStringLiteral("B A C"));
    }
};

QTEST_MAIN(SearchPageTest)
#include "SearchPageTest.moc"
