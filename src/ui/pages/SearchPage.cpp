/*
 * Builds the formula search page: four condition rows, the predict-start and verification-period
 * boxes, the quota combo, a search and a verify button for each of two pipelines, and the formula
 * list with its right-click menu. A button click gathers the controls into SearchSettings and
 * hands them, with a snapshot of the draw tables, to FormulaSearchJob for that pipeline. Progress
 * lines drive the window's tip, and messages are queued and shown only when the run finishes. At
 * the finish, the outcome goes into AppState, the old table is freed on a worker, the list is
 * refilled, a holdout check starts on another worker, and the schemes are rebuilt.
 * m_listGeneration grows whenever the rows of the list change, so that a late single-formula
 * result for a row that has moved is dropped.
 */
#include "ui/pages/SearchPage.h"

#include "app/FormulaSearch.h"
#include "app/HoldoutCheck.h"
#include "app/SchemeHandlers.h"
#include "formula/CompiledHistory.h"
#include "formula/FormulaListCommands.h"
#include "platform/SettingsNames.h"
#include "platform/TextNumber.h"
#include "ui/QtText.h"
#include "ui/dialogs/DialogService.h"
#include "ui/models/FormulaListModel.h"
#include "ui/pages/Controls.h"
#include "ui/search/ProgressText.h"
#include "ui/settings/SettingsBinding.h"
#include "ui/workers/FormulaSearchJob.h"
#include "ui/workers/WorkerRunner.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>

#include <algorithm>

namespace zorvane::ui {
namespace {

// Design places inside 分组框_搜索公式 (the buttons' lefts come from the layout).
constexpr int kRowTop[2] = {20, 50};
constexpr int kRowHeight = 22;
// Each condition takes 176 pixels across; there are two conditions per row.
constexpr int kConditionWidth = 176;
// Top offsets of the two button rows, used by applyLayout; the lefts come from the layout.
constexpr int kButtonTop[2] = {16, 46};
constexpr int kButtonWidth = 80;
constexpr int kButtonHeight = 26;
constexpr int kListRowHeight = 20;

const QString kTipTitle = QStringLiteral("温馨提示");
// 收藏公式, 导入公式 and 导出公式 have no behaviour of their own yet.
const QString kNotProvided = QStringLiteral("该功能暂未开放，敬请期待。");
// Shown when a run is asked for while the draw tables still have no rows.
const QString kNoHistory = QStringLiteral("开奖数据尚未载入完成，请稍后再搜索公式。");

// One condition row: the object names of its check box, operator combo and threshold box; its
// default threshold; its default operator index into ≥ ≤ ＞ ＜; and the field it tests.
struct ConditionRow {
    QString boxName;
    QString caption;
    QString operatorName;
    QString thresholdName;
    QString threshold;
    int operatorIndex;
    ConditionField field;
};

const std::array<ConditionRow, 4>& conditionRows() {
    // Built once on first use. The 错误数量 row defaults to operator index 1, which is ≤ 3, while the
    // other rows default to ≥.
    static const std::array<ConditionRow, 4> rows{{
        {QStringLiteral("选择框_公式正确率"), QStringLiteral("公式正确率"),
         QStringLiteral("组合框_公式正确率"), QStringLiteral("编辑框_准确率"), QStringLiteral("70"),
         0, ConditionField::Accuracy},
        {QStringLiteral("选择框_正确数量"), QStringLiteral("正确数量"),
         QStringLiteral("组合框_公式正确数量"), QStringLiteral("编辑框_正确数量"),
         QStringLiteral("10"), 0, ConditionField::CorrectCount},
        {QStringLiteral("选择框_当前连对"), QStringLiteral("当前连对"),
         QStringLiteral("组合框_公式连对"), QStringLiteral("编辑框_当前连对"), QStringLiteral("10"),
         0, ConditionField::HitRun},
        {QStringLiteral("选择框_错误数量"), QStringLiteral("错误数量"),
         QStringLiteral("组合框_公式错误数量"), QStringLiteral("编辑框_错误数量"),
         QStringLiteral("3"), 1, ConditionField::WrongCount},
    }};
    return rows;
}

} // namespace

SearchPage::SearchPage(UiContext& context, QWidget* parent) : Page(context, parent) {
    auto* group =
        makeControl<QGroupBox>(this, QStringLiteral("分组框_搜索公式"), QStringLiteral("搜索公式"));
    group->setTitle(QStringLiteral("搜索条件"));
    m_group = group;
    buildConditions(group);
    buildButtons(group);
    buildList();
    buildMenu();

    FormulaSearchJob::Receiver receiver;
    // Progress is shown at once; messages are only queued here and shown in runFinished, so they
    // appear after the list has been refilled.
    receiver.progress = [this](Pipeline, const ProgressLine& line) { showProgress(line); };
    receiver.message = [this](Pipeline, const QString& title, const QString& text) {
        m_pendingTitles.append(title);
        m_pendingMessages.append(text);
    };
    receiver.finished = [this](Pipeline pipeline, SearchOutcome outcome) {
        runFinished(pipeline, std::move(outcome));
    };
    // The job gets the state's clock and the receiver; its callbacks use this page's members.
    m_search = new FormulaSearchJob(m_context.state.clock, std::move(receiver), this);
    m_verifyOne = new WorkerRunner(this);
    m_releaser = new WorkerRunner(this);
    m_holdout = new WorkerRunner(this);
}

// m_releaser is deleted here too, although waitForWorkers never waits for it.
SearchPage::~SearchPage() {
    // The runs end before the controls they report to go.
    delete m_search;
    delete m_verifyOne;
    delete m_releaser;
    delete m_holdout;
}

void SearchPage::buildConditions(QGroupBox* group) {
    const QStringList operators{QStringLiteral("≥"), QStringLiteral("≤"), QStringLiteral("＞"),
                                QStringLiteral("＜")};
    // Layout example: i=0 gives left 8 on row 0, i=1 left 184 on row 0, i=2 left 8 on row 1, and
    // i=3 left 184 on row 1. Inside a row, the box is 88 wide, the operator starts at +88 and the
    // threshold at +136, ending at +170, within 176.
    for (std::size_t i = 0; i < conditionRows().size(); ++i) {
        const ConditionRow& row = conditionRows()[i];
        const int left = 8 + static_cast<int>(i % 2) * kConditionWidth;
        const int top = kRowTop[i / 2];
        auto* box = makeCaptioned<QCheckBox>(group, row.boxName, row.caption);
        box->setGeometry(left, top, 88, kRowHeight);
        auto* op = makeControl<QComboBox>(group, row.operatorName, row.caption);
        op->addItems(operators);
        op->setCurrentIndex(row.operatorIndex);
        op->setAccessibleName(row.caption + QStringLiteral("比较"));
        op->setGeometry(left + 88, top, 46, kRowHeight);
        auto* threshold = makeControl<QLineEdit>(group, row.thresholdName, row.caption);
        threshold->setText(row.threshold);
        threshold->setGeometry(left + 136, top, 34, kRowHeight);
        m_conditionBoxes[i] = box;
        m_operators[i] = op;
        m_thresholds[i] = threshold;
    }

    // 8 + 2 × 176 + 6 = 366: the column to the right of the two condition columns.
    const int labelLeft = 8 + 2 * kConditionWidth + 6;
    m_predictStart = makeControl<QLineEdit>(group, QStringLiteral("编辑框_预测开始期号"), {});
    makeLabelFor(group, QStringLiteral("预测开始期号"), m_predictStart)
        ->setGeometry(labelLeft, kRowTop[0], 78, kRowHeight);
    m_predictStart->setGeometry(labelLeft + 78, kRowTop[0], 96, kRowHeight);

    m_verifyPeriods = makeControl<QLineEdit>(group, QStringLiteral("编辑框_公式验证期数"), {});
    // 30 until pageShown, verifyPeriodsEdited or startRun replaces it.
    m_verifyPeriods->setText(QStringLiteral("30"));
    makeLabelFor(group, QStringLiteral("公式验证期数"), m_verifyPeriods)
        ->setGeometry(labelLeft, kRowTop[1], 78, kRowHeight);
    m_verifyPeriods->setGeometry(labelLeft + 78, kRowTop[1], 36, kRowHeight);
    // textEdited fires only on typing, so the setText calls that cap the value do not call this
    // handler again.
    connect(m_verifyPeriods, &QLineEdit::textEdited, this, &SearchPage::verifyPeriodsEdited);

    m_quota = makeControl<QComboBox>(group, QStringLiteral("组合框_公式数量"), {});
    m_quota->addItems({QStringLiteral("500"), QStringLiteral("1000"), QStringLiteral("2000"),
                       QStringLiteral("全部公式")});
    makeLabelFor(group, QStringLiteral("搜索公式种子"), m_quota)
        ->setGeometry(labelLeft + 120, kRowTop[1], 78, kRowHeight);
    m_quota->setGeometry(labelLeft + 198, kRowTop[1], 84, kRowHeight);
}

void SearchPage::buildButtons(QGroupBox* group) {
    // Pipeline 2's buttons are created first; applyLayout puts them on the top button row and
    // pipeline 1's below.
    m_verify2 = makeCaptioned<QPushButton>(group, QStringLiteral("按钮_验证公式2"),
                                           QStringLiteral("验 证 公 式2"));
    m_search2 = makeCaptioned<QPushButton>(group, QStringLiteral("按钮_搜索公式2"),
                                           QStringLiteral("搜 索 公 式2"));
    m_verify1 = makeCaptioned<QPushButton>(group, QStringLiteral("按钮_验证公式"),
                                           QStringLiteral("验 证 公 式"));
    m_search1 = makeCaptioned<QPushButton>(group, QStringLiteral("按钮_搜索公式"),
                                           QStringLiteral("搜 索 公 式"));
    connect(m_search1, &QPushButton::clicked, this, [this] { searchClicked(Pipeline::First); });
    connect(m_verify1, &QPushButton::clicked, this, [this] { verifyClicked(Pipeline::First); });
    connect(m_search2, &QPushButton::clicked, this, [this] { searchClicked(Pipeline::Second); });
    connect(m_verify2, &QPushButton::clicked, this, [this] { verifyClicked(Pipeline::Second); });
}

void SearchPage::buildList() {
    m_list = makeControl<QTableView>(this, QStringLiteral("超级列表框_Zorvane_公式"),
                                     QStringLiteral("公式列表"));
    m_model = new FormulaListModel(this);
    m_list->setModel(m_model);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setAlternatingRowColors(true);
    m_list->setWordWrap(false);
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    m_list->verticalHeader()->hide();
    // Fixed row heights: the view never measures the rows it does not show.
    m_list->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_list->verticalHeader()->setDefaultSectionSize(kListRowHeight);
    m_list->horizontalHeader()->setDefaultSectionSize(72);
    // The formula column gets 230 and the holdout column 96; every other column gets 72, with the
    // last one stretched.
    m_list->horizontalHeader()->resizeSection(FormulaListModel::Formula, 230);
    m_list->horizontalHeader()->resizeSection(FormulaListModel::HoldoutAccuracy, 96);
    m_list->horizontalHeader()->setStretchLastSection(true);
    // No column sorted at first (the ranking's order); a third click on a header returns to it.
    m_list->horizontalHeader()->setSortIndicatorClearable(true);
    // Sort section -1 means no column is sorted, so rows keep the model's order.
    m_list->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    m_list->setSortingEnabled(true);
    connect(m_list, &QTableView::customContextMenuRequested, this,
            [this](const QPoint& point) { m_menu->popup(m_list->viewport()->mapToGlobal(point)); });

    m_hint = makeControl<QLabel>(this, QStringLiteral("标签_公式提示文本"),
                                 QStringLiteral("右键点击上面的表格操作更多功能"));
    m_hint->setText(QStringLiteral("* 右键点击上面的表格操作更多功能"));
    m_hint->setStyleSheet(QStringLiteral("color: #c00000;"));
    m_first100 = makeCaptioned<QCheckBox>(this, QStringLiteral("选择框_显示前100条数据"),
                                          QStringLiteral("只显示前100条数据"));
    m_autoApply = makeCaptioned<QCheckBox>(this, QStringLiteral("选择框_搜索后自动应用到方案"),
                                           QStringLiteral("搜索后自动应用到方案"));
    m_autoApply->setChecked(true);
}

void SearchPage::buildMenu() {
    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("右键菜单"));
    m_menu->setAccessibleName(QStringLiteral("公式列表菜单"));
    // Each action's object name is its text, so the action can be found by name; the handler is a
    // member function connected to this page.
    auto addEntry = [this](QMenu* menu, const QString& text, auto handler) {
        QAction* action = menu->addAction(text);
        action->setObjectName(text);
        connect(action, &QAction::triggered, this, handler);
    };
    addEntry(m_menu, QStringLiteral("添加公式"), &SearchPage::addFormula);
    addEntry(m_menu, QStringLiteral("删除公式"), &SearchPage::deleteFormula);
    addEntry(m_menu, QStringLiteral("验证公式"), &SearchPage::verifySelectedFormula);
    addEntry(m_menu, QStringLiteral("收藏公式"), &SearchPage::notProvided);
    m_menu->addSeparator();
    addEntry(m_menu, QStringLiteral("导入公式"), &SearchPage::notProvided);
    addEntry(m_menu, QStringLiteral("导出公式"), &SearchPage::notProvided);
    m_menu->addSeparator();
    QMenu* schemes = m_menu->addMenu(QStringLiteral("应用到方案"));
    schemes->setObjectName(QStringLiteral("应用到方案"));
    schemes->menuAction()->setObjectName(QStringLiteral("应用到方案"));
    // Nine scheme entries, 1 to 9, each captioned with SchemeName(n) and applying the selected
    // formula to that scheme.
    for (int n = 1; n <= 9; ++n) {
        const QString caption = toQString(SchemeName(n));
        QAction* action = schemes->addAction(caption);
        action->setObjectName(caption);
        connect(action, &QAction::triggered, this, [this, n] { applyToScheme(n); });
    }
}

void SearchPage::applyLayout(const WindowLayout& layout) {
    const SearchLayout& page = layout.search;
    m_group->setGeometry(page.searchGroup);
    // Pipeline 2 is on the top row (kButtonTop[0]) and pipeline 1 below it, at the same two lefts.
    m_verify2->setGeometry(page.verifyButtonsLeft, kButtonTop[0], kButtonWidth, kButtonHeight);
    m_search2->setGeometry(page.searchButtonsLeft, kButtonTop[0], kButtonWidth, kButtonHeight);
    m_verify1->setGeometry(page.verifyButtonsLeft, kButtonTop[1], kButtonWidth, kButtonHeight);
    m_search1->setGeometry(page.searchButtonsLeft, kButtonTop[1], kButtonWidth, kButtonHeight);
    m_list->setGeometry(page.formulaList);
    m_hint->setGeometry(page.hintLabel);
    m_first100->setGeometry(page.first100Box);
    m_autoApply->setGeometry(page.autoApplyBox);
}

void SearchPage::loadSettings() {
    // Read at start-up, never written by the program.
    if (m_context.binding.loadIndex(m_quota, "公式数量", 0) < 0)
        m_quota->setCurrentIndex(0); // an empty selection selects the first entry
}

void SearchPage::fillSchemeControls(SchemeControls& controls) const {
    controls.predictStartPeriod = toStdString(m_predictStart->text());
}

void SearchPage::pageShown() {
    // Suggests the verification window as rows - 10, capped by showing 30 once it would exceed 40.
    // Example: 45 rows show 35, 50 rows show 40, and 51 rows show 30.
    const int rows = m_context.state.draws.tables()->rows();
    if (rows == 0)
        return; // no history yet: nothing to verify over
    const int periods = rows - 10;
    m_verifyPeriods->setText(periods > 40 ? QStringLiteral("30") : QString::number(periods));
}

void SearchPage::verifyPeriodsEdited(const QString& text) {
    const int rows = m_context.state.draws.tables()->rows();
    // Caps a typed value at rows - 10. Example: with 40 rows, typing 35 becomes 30. With 10 rows
    // or fewer, nothing is capped.
    if (rows > 10 && toInteger(toStdString(text)) > rows - 10)
        m_verifyPeriods->setText(QString::number(rows - 10));
}

void SearchPage::waitForWorkers() {
    // Waits for the search, single-verify and holdout workers; the releaser is not waited for.
    m_search->wait();
    m_verifyOne->waitAll();
    m_holdout->waitAll();
}

void SearchPage::startFirstSearch() {
    // The table build set the verification window; its box shows it.
    const AppState& state = m_context.state;
    // The box is rewritten only when its number differs from the state's window; the state's quota
    // then overrides the combo's choice.
    if (toInteger(toStdString(m_verifyPeriods->text())) != state.verifyPeriods)
        m_verifyPeriods->setText(QString::number(state.verifyPeriods));
    startRun(Pipeline::First, false, state.formulaQuota);
}

void SearchPage::searchClicked(Pipeline pipeline) {
    // A click on a pipeline that is still running is ignored.
    if (!m_search->running(pipeline))
        startRun(pipeline, false, std::nullopt);
}

void SearchPage::verifyClicked(Pipeline pipeline) {
    if (m_search->running(pipeline))
        return;
    // With no formulas in the table, verifying shows a message and starts nothing.
    if (m_context.state.formulaTable.empty()) {
        m_context.dialogs.message(this, kTipTitle, toQString(kNothingToVerifyMessage),
                                  DialogIcon::Information);
        return;
    }
    startRun(pipeline, true, std::nullopt);
}

SearchSettings SearchPage::settingsForRun(std::optional<int> quota) const {
    SearchControls controls;
    controls.verifyPeriods = toStdString(m_verifyPeriods->text());
    controls.quotaItem = toStdString(m_quota->currentText());
    // One condition per row in conditionRows order, sent as raw text plus the box's checked state;
    // MakeSearchSettings interprets them.
    for (std::size_t i = 0; i < conditionRows().size(); ++i)
        controls.list.conditions.push_back(
            {conditionRows()[i].field, toStdString(m_operators[i]->currentText()),
             toStdString(m_thresholds[i]->text()), m_conditionBoxes[i]->isChecked()});
    controls.list.onlyFirst100 = m_first100->isChecked();
    SearchSettings settings = MakeSearchSettings(m_context.state, controls);
    // A quota given by the caller (the first search after start-up) replaces the one taken from
    // the combo.
    if (quota)
        settings.formulaQuota = *quota;
    return settings;
}

void SearchPage::startRun(Pipeline pipeline, bool verification, std::optional<int> quota) {
    AppState& state = m_context.state;
    const TablesSnapshot tables = state.draws.tables();
    // Without history, nothing is disabled and no signal is sent.
    if (tables->rows() == 0) {
        m_context.dialogs.message(this, kTipTitle, kNoHistory, DialogIcon::Information);
        return;
    }
    const SearchSettings settings = settingsForRun(quota);
    // The requested window is clamped to what the history allows; the box shows the clamped number
    // when it changed.
    const VerifyWindow window = ClampVerifyWindow(tables->rows(), settings.verifyPeriods);
    if (window.periodsChanged)
        m_verifyPeriods->setText(QString::number(window.verifyPeriods));
    m_predictStart->setText(toQString(PredictStartPeriod(*tables, window.verifyPeriods)));

    // Messages left from an earlier run are dropped so that only this run's messages are shown at
    // its end.
    m_pendingMessages.clear();
    m_pendingTitles.clear();
    emit searchStarted();
    setPipelineBusy(pipeline, true);
    // A verification keeps the list rows; a search clears them and bumps the generation, because
    // every row is about to change.
    if (verification) {
        m_search->verify(pipeline, tables, state.formulaTable, settings);
        return;
    }
    if (pipeline == Pipeline::First) {
        // Only the first pipeline's search chooses the statistics periods and announces them.
        QStringList periods;
        for (const std::string& period : StartPeriodChoices(*tables, window.verifyPeriods))
            periods.append(toQString(period));
        emit statisticsPeriodsChosen(periods);
    }
    m_model->clear();
    ++m_listGeneration;
    m_search->search(pipeline, tables, settings);
}

// A run disables both buttons of its pipeline (a new run of the same pipeline would have to wait
// for the old one) and the play settings, whose changes would not reach it.
void SearchPage::setPipelineBusy(Pipeline pipeline, bool busy) {
    QPushButton* search = pipeline == Pipeline::First ? m_search1 : m_search2;
    QPushButton* verify = pipeline == Pipeline::First ? m_verify1 : m_verify2;
    search->setEnabled(!busy);
    verify->setEnabled(!busy);
    // Busy is read from the search buttons, which change together with their verify buttons.
    // Example: if pipeline 1 is running and pipeline 2 finishes, the play settings stay disabled.
    const bool anyBusy = !m_search1->isEnabled() || !m_search2->isEnabled();
    // Found by object name in the window; if no such widget exists, only the buttons change.
    if (auto* playSettings = window()->findChild<QWidget*>(QStringLiteral("分组框_玩法设置")))
        playSettings->setEnabled(!anyBusy);
}

void SearchPage::showProgress(const ProgressLine& line) {
    // m_progress collects the lines; when it turns invisible the tip is hidden, otherwise the tip
    // shows its rich text.
    m_progress.apply(line);
    if (!m_progress.visible())
        m_context.window.hideTip();
    else
        m_context.window.showTip(ProgressRichText(m_progress));
}

void SearchPage::runFinished(Pipeline pipeline, SearchOutcome outcome) {
    setPipelineBusy(pipeline, false);
    AppState& state = m_context.state;
    // A verification with nothing to verify leaves the state and list untouched, but still shows
    // the queued messages and emits schemesRebuilt.
    if (!outcome.nothingToVerify) {
        // The list is taken out before the outcome is moved into ApplySearchOutcome.
        FormulaList list = std::move(outcome.list);
        // The table this one replaces (59 049 records after a 全部公式 search) is freed off the
        // window thread: freeing it here would stall the window. The list lets go of it first.
        m_model->clear();
        // The old table moves into a shared pointer captured by the worker lambda; its reset there
        // frees the records off this thread, and the result callback has nothing to do.
        auto previous = std::make_shared<FormulaTable>(std::move(state.formulaTable));
        ApplySearchOutcome(state, std::move(outcome));
        m_releaser->start<bool>(
            [previous = std::move(previous)](std::stop_token) mutable {
                previous.reset();
                return true;
            },
            [](bool) {});
        // The holdout input is made before setList takes the list.
        const HoldoutCheckInput check = MakeHoldoutCheck(state, list);
        m_model->setChanceBasis(state.formulaChance);
        m_model->setList(state.formulaTable, std::move(list));
        // The rows now show a new list, so pending single-formula results must not land on them.
        ++m_listGeneration;
        startHoldoutCheck(check);
        const int schemeCount = m_context.window.schemeControls().tabCount - 1;
        RebuildSchemesAfterSearch(state, state.formulaTable, schemeCount);
    }
    // Titles and texts are paired by index and shown in the order they arrived.
    for (qsizetype i = 0; i < m_pendingMessages.size(); ++i)
        m_context.dialogs.message(this, m_pendingTitles[i], m_pendingMessages[i],
                                  DialogIcon::Information);
    m_pendingMessages.clear();
    m_pendingTitles.clear();
    emit schemesRebuilt();
}

std::optional<int> SearchPage::selectedRow() const {
    const QModelIndex current = m_list->selectionModel()->currentIndex();
    // A row counts only if the current index is valid and its row is also selected; a current row
    // without selection gives nullopt.
    if (!current.isValid() || !m_list->selectionModel()->isRowSelected(current.row(), {}))
        return std::nullopt;
    return current.row();
}

void SearchPage::addFormula() {
    // The input answer arrives in the callback; a cancel or an empty text adds nothing, and only
    // an added formula bumps the generation.
    m_context.dialogs.input(
        this, toQString(kAddFormulaTitle), toQString(kAddFormulaPrompt), {},
        [this](std::optional<QString> text) {
            if (!text || text->isEmpty())
                return;
            if (m_model->addFormula(m_context.state.formulaTable, toStdString(*text)))
                ++m_listGeneration;
        });
}

void SearchPage::deleteFormula() {
    const std::optional<int> row = selectedRow();
    if (!row)
        return;
    // A deleted row shifts the rows after it, so the generation is bumped.
    if (m_model->deleteRow(m_context.state.formulaTable, *row))
        ++m_listGeneration;
}

namespace {

// Carries one verification back to the window thread: whether it succeeded, the record's 1-based
// position in the table, and the verified record.
struct VerifiedRow {
    bool verified = false;
    int position = 0;
    FormulaRecord record;
};

} // namespace

void SearchPage::verifySelectedFormula() {
    const std::optional<int> row = selectedRow();
    if (!row)
        return;
    AppState& state = m_context.state;
    // Maps the view row, which sorting may reorder, to the list row; its position is 1-based in
    // formulaTable.
    const std::optional<FormulaListRow> shown = m_model->rowAt(*row);
    if (!shown)
        return;
    // The worker verifies the one record; the table stays on the window thread.
    FormulaTable table{state.formulaTable[static_cast<std::size_t>(shown->position - 1)]};
    const VerifyOneSettings settings{state.playType, state.defaultStartRow, state.chasePeriods,
                                     state.numbersPerBet};
    // The generation at start; the result is dropped if the list has changed by the time it
    // arrives.
    const std::uint64_t generation = m_listGeneration;
    m_verifyOne->start<VerifiedRow>(
        [tables = state.draws.tables(), table = std::move(table), position = shown->position,
         settings](std::stop_token) mutable {
            VerifiedRow out;
            // The worker's list holds the single record as list row 1, which is why index 0 is
            // verified.
            std::vector<FormulaListRow> rows{MakeListRow(table.front(), 1)};
            // The verification reads only from its start row on.
            const CompiledHistory history(*tables,
                                          std::max(settings.defaultStartRow, kFirstVerifiableRow));
            // VerifyTheSelectedFormula is not used here; VerifySelectedFormula checks the copy
            // against the compiled history with the play settings captured at start.
            out.verified = VerifySelectedFormula(table, rows, 0, history, settings);
            out.position = position;
            out.record = std::move(table.front());
            return out;
        },
        [this, generation](VerifiedRow out) {
            if (!out.verified || generation != m_listGeneration)
                return; // the list changed meanwhile: the row names another record now
            FormulaTable& table = m_context.state.formulaTable;
            FormulaRecord& record = table[static_cast<std::size_t>(out.position - 1)];
            // The scheme assignment is taken from the current table, since it may have changed
            // while the worker held its copy.
            out.record.assignedScheme = record.assignedScheme;
            record = std::move(out.record);
            m_model->recordChanged(out.position);
        });
}

// The list is shown first; the check of its top rows follows on a worker and fills their
// 样本外正确率 when it ends. A newer run's check replaces this one.
void SearchPage::startHoldoutCheck(const HoldoutCheckInput& check) {
    m_holdout->start<HoldoutCheckOutcome>(
        [check](std::stop_token stop) { return RunHoldoutCheck(check, CancelToken(stop)); },
        [this, check](HoldoutCheckOutcome outcome) {
            // When applying the check changes nothing, neither the list nor the report is
            // refreshed.
            if (ApplyHoldoutCheck(m_context.state, check, outcome).empty())
                return;
            m_model->chanceChanged();
            m_context.window.refreshReport();
        });
}

void SearchPage::applyToScheme(int schemeNumber) {
    const std::optional<int> row = selectedRow();
    if (!row)
        return;
    AppState& state = m_context.state;
    const Result<ApplyResult> applied =
        ApplyFormulaToScheme(state, schemeNumber, *m_model->positionAt(*row));
    // A refusal is shown as a tip, and nothing is refreshed.
    if (!applied) {
        m_context.dialogs.message(this, kTipTitle, toQString(applied.error()),
                                  DialogIcon::Information);
        return;
    }
    // The records' 应用方案 changed in the table; their rows show it.
    if (applied.value().clearedRow)
        m_model->recordChanged(*applied.value().clearedRow);
    if (applied.value().assignedRow)
        m_model->recordChanged(*applied.value().assignedRow);
    // After the table changes, the window is asked to evaluate the schemes again.
    m_context.window.requestSchemeEvaluation();
}

// Shared by the menu entries that only show the not-yet-available message.
void SearchPage::notProvided() {
    m_context.dialogs.message(this, kTipTitle, kNotProvided, DialogIcon::Information);
}

} // namespace zorvane::ui
