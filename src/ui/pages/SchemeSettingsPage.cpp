/*
 * Builds the money settings of the doubling plan and the profit detail list, and passes each
 * control change to a betting function along with a SettingsFileAccess over the settings file and
 * the play type's position count, which selects the stored set. When a handler reports a stored
 * change, loadSettings reads the values back for the current size and applyDoublingControls writes
 * them into the boxes. The multiplier list lives in the shared app state. Profit rebuilds run on a
 * WorkerRunner: the input is taken when the rebuild starts, and the result is applied on the
 * window thread only if ApplySchemeWalks accepts it.
 */
#include "ui/pages/SchemeSettingsPage.h"

#include "app/AppState.h"
#include "app/SettingsFileAccess.h"
#include "betting/ProfitTable.h"
#include "ui/QtText.h"
#include "ui/dialogs/DialogService.h"
#include "ui/models/ProfitDetailModel.h"
#include "ui/pages/Controls.h"
#include "ui/workers/WorkerRunner.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableView>

namespace zorvane::ui {
namespace {

// Top offsets of the group's two control rows; place() takes 0 or 1 as the row and uses no other
// value.
constexpr int kRowTop[2] = {22, 54};
constexpr int kRowHeight = 24;
// The money messages have no title of their own.
const QString kMessageTitle = QStringLiteral("方案设置");

// The combo gets the four items in array order, so an item's index is its position in the array;
// the stored start-multiple and ratio indices refer to that order.
QComboBox* makeItemsCombo(QWidget* parent, const QString& name,
                          const std::array<std::string_view, 4>& items) {
    auto* combo = makeControl<QComboBox>(parent, name, {});
    for (std::string_view item : items)
        combo->addItem(toQString(item));
    return combo;
}

// Example: place(w, 10, 1, 52) gives the rectangle (10, 54, 52, 24) inside the group.
void place(QWidget* widget, int left, int row, int width) {
    widget->setGeometry(left, kRowTop[row], width, kRowHeight);
}

} // namespace

// The settings access is owned by the page and built on the context's settings, so every handler
// below reads and writes through the same object.
SchemeSettingsPage::SchemeSettingsPage(UiContext& context, QWidget* parent)
    : Page(context, parent), m_access(std::make_unique<SettingsFileAccess>(context.settings)) {
    auto* group =
        makeControl<QGroupBox>(this, QStringLiteral("分组框_方案设置"), QStringLiteral("设置"));
    group->setTitle(QStringLiteral("设置"));
    m_group = group;
    buildControls(group);

    m_list = makeControl<QTableView>(this, QStringLiteral("超级列表框_Zorvane_方案设置"),
                                     QStringLiteral("盈亏明细"));
    // The model is a child of the page; showReport replaces its rows.
    m_profitModel = new ProfitDetailModel(this);
    m_list->setModel(m_profitModel);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setAlternatingRowColors(true);
    m_list->verticalHeader()->hide();
    m_list->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_list->verticalHeader()->setDefaultSectionSize(20);
    m_list->horizontalHeader()->setDefaultSectionSize(96);
    m_list->horizontalHeader()->setStretchLastSection(true);

    // The runner is a child of the page, but the destructor deletes it explicitly.
    m_profitWalk = new WorkerRunner(this);
}

SchemeSettingsPage::~SchemeSettingsPage() {
    // Left to the parent, the runner would be destroyed among the children in creation order,
    // after the group and list created before it.
    delete m_profitWalk; // the re-walk ends before the controls go
}

void SchemeSettingsPage::buildControls(QGroupBox* group) {
    m_showProfit = makeCaptioned<QCheckBox>(group, QStringLiteral("选择框_显示盈亏金额"),
                                            QStringLiteral("显示盈亏金额"));
    place(m_showProfit, 10, 0, 104);

    // Stays empty until setStatisticsPeriods or showEvaluation fills it.
    m_statsStart = makeControl<QComboBox>(group, QStringLiteral("组合框_起始统计期号"), {});
    place(makeLabelFor(group, QStringLiteral("起始统计期号"), m_statsStart), 124, 0, 80);
    place(m_statsStart, 204, 0, 110);

    m_customBox = makeCaptioned<QCheckBox>(group, QStringLiteral("选择框_自定义倍投倍数"),
                                           QStringLiteral("自定义倍投倍数"));
    place(m_customBox, 330, 0, 116);
    m_customText = makeControl<QLineEdit>(group, QStringLiteral("编辑框_自定义倍投倍数"),
                                          QStringLiteral("自定义倍投倍数"));
    m_customText->setPlaceholderText(QStringLiteral("1|2|4"));
    // Disabled until the custom box is checked; customMultipliersClicked and applyDoublingControls
    // keep the two in step.
    m_customText->setEnabled(false);
    place(m_customText, 446, 0, 200);

    m_startMultiple = makeItemsCombo(group, QStringLiteral("组合框_起始倍数"), kStartMultipleItems);
    place(makeLabelFor(group, QStringLiteral("起始倍数"), m_startMultiple), 10, 1, 52);
    place(m_startMultiple, 62, 1, 48);
    m_ratio = makeItemsCombo(group, QStringLiteral("组合框_倍投倍率"), kRatioItems);
    // Index 1 is the default ratio, the second entry of kRatioItems, until loaded values replace
    // it.
    m_ratio->setCurrentIndex(1);
    place(makeLabelFor(group, QStringLiteral("倍投倍率"), m_ratio), 124, 1, 52);
    place(m_ratio, 176, 1, 48);
    m_price = makeControl<QLineEdit>(group, QStringLiteral("编辑框_每注金额"), {});
    place(makeLabelFor(group, QStringLiteral("每注/元"), m_price), 238, 1, 48);
    place(m_price, 286, 1, 56);
    m_prize = makeControl<QLineEdit>(group, QStringLiteral("编辑框_单注中奖金额"), {});
    place(makeLabelFor(group, QStringLiteral("单注中奖/元"), m_prize), 356, 1, 72);
    place(m_prize, 428, 1, 56);

    m_computeButton = makeCaptioned<QPushButton>(group, QStringLiteral("按钮_计算盈亏金额"),
                                                 QStringLiteral("计算盈亏金额"));
    place(m_computeButton, 500, 1, 96);
    // These three carry no action.
    const std::array<std::pair<QString, QString>, 3> idle{{
        {QStringLiteral("超级按钮_全天数据"), QStringLiteral("全天数据")},
        {QStringLiteral("超级按钮_最近50期"), QStringLiteral("最近50期")},
        {QStringLiteral("超级按钮_最近30期"), QStringLiteral("最近30期")},
    }};
    // The three idle buttons sit at lefts 604, 676 and 748: each is 68 wide with a 4-pixel gap.
    int left = 604;
    for (const auto& [name, caption] : idle) {
        place(makeCaptioned<QPushButton>(group, name, caption), left, 1, 68);
        left += 72;
    }

    // activated fires only on a user choice, not on the setCurrentIndex calls in
    // applyDoublingControls, so loading values does not store them again or trigger another load.
    connect(m_startMultiple, &QComboBox::activated, this, &SchemeSettingsPage::startMultipleChosen);
    connect(m_ratio, &QComboBox::activated, this, &SchemeSettingsPage::ratioChosen);
    // textChanged also fires for setText, so the price that applyDoublingControls writes passes
    // through PriceTextChanged as well.
    connect(m_price, &QLineEdit::textChanged, this, [this](const QString& text) {
        PriceTextChanged(*m_access, positionCount(), toStdString(text));
    });
    connect(m_prize, &QLineEdit::textChanged, this, [this](const QString& text) {
        PrizeTextChanged(*m_access, positionCount(), toStdString(text));
    });
    // When editing ends, the stored values for the current size are read back into every box,
    // replacing whatever the boxes show.
    connect(m_price, &QLineEdit::editingFinished, this, &SchemeSettingsPage::loadSettings);
    connect(m_prize, &QLineEdit::editingFinished, this, &SchemeSettingsPage::loadSettings);
    connect(m_customText, &QLineEdit::textChanged, this,
            &SchemeSettingsPage::customMultiplierTextChanged);
    // clicked is not emitted by setChecked, so the states set during a load do not go back through
    // these handlers.
    connect(m_customBox, &QCheckBox::clicked, this, &SchemeSettingsPage::customMultipliersClicked);
    connect(m_showProfit, &QCheckBox::clicked, this, &SchemeSettingsPage::showProfitClicked);
    connect(m_statsStart, &QComboBox::activated, this, [this] {
        // Before any period is offered, the combo is empty and a choice starts no rebuild.
        if (!m_statsStart->currentText().isEmpty())
            rebuildProfit();
    });
    connect(m_computeButton, &QPushButton::clicked, this, &SchemeSettingsPage::showProfitTable);
}

void SchemeSettingsPage::applyLayout(const WindowLayout& layout) {
    m_group->setGeometry(layout.schemeSettings.settingsGroup);
    m_list->setGeometry(layout.schemeSettings.profitList);
}

int SchemeSettingsPage::positionCount() const {
    // The play type's position count is the size under which every money value is stored and
    // loaded.
    return m_context.state.playType.positionCount;
}

void SchemeSettingsPage::waitForWorkers() {
    m_profitWalk->waitAll();
}

ProfitSettings SchemeSettingsPage::profitSettings() const {
    // Snapshot of every money control as text, plus the two combo indices; the app functions parse
    // and check these values themselves.
    ProfitSettings profit;
    profit.showProfit = m_showProfit->isChecked();
    profit.statsStartPeriod = toStdString(m_statsStart->currentText());
    profit.customMultipliers = m_customBox->isChecked();
    profit.multiplierText = toStdString(m_customText->text());
    profit.startMultipleIndex = m_startMultiple->currentIndex();
    profit.startMultiple = toStdString(m_startMultiple->currentText());
    profit.ratioIndex = m_ratio->currentIndex();
    profit.ratio = toStdString(m_ratio->currentText());
    profit.price = toStdString(m_price->text());
    profit.prize = toStdString(m_prize->text());
    return profit;
}

void SchemeSettingsPage::fillSchemeControls(SchemeControls& controls) const {
    controls.profit = profitSettings();
    controls.firstStatisticsPeriod =
        m_statsStart->count() > 0 ? toStdString(m_statsStart->itemText(0)) : std::string();
}

void SchemeSettingsPage::setMultiplierList(MultiplierList list) {
    // A walk running now works on its own copy; the next one reads the new list.
    m_context.state.multiplierList = std::move(list);
}

void SchemeSettingsPage::loadSettings() {
    // The chase periods come from the window's combined scheme controls, because
    // LoadDoublingSettings needs them along with the size.
    const SchemeControls controls = m_context.window.schemeControls();
    applyDoublingControls(LoadDoublingSettings(*m_access, positionCount(), controls.chasePeriods));
}

void SchemeSettingsPage::applyDoublingControls(const DoublingControls& loaded) {
    m_startMultiple->setCurrentIndex(loaded.startMultipleIndex);
    m_ratio->setCurrentIndex(loaded.ratioIndex);
    m_prize->setText(toQString(loaded.prize));
    m_price->setText(toQString(loaded.price));
    // The digits-per-position box lives on the prediction page; its own handler stores it.
    if (auto* numbers =
            window()->findChild<QLineEdit*>(QStringLiteral("编辑框_预测号码个数_Zorvane")))
        numbers->setText(toQString(loaded.numbersPerBet));
    // Each optional field that the load left empty keeps the control's current value.
    if (loaded.customMultipliers) {
        m_customBox->setChecked(*loaded.customMultipliers);
        m_customText->setEnabled(*loaded.customMultipliers);
    }
    if (loaded.multiplierText)
        m_customText->setText(toQString(*loaded.multiplierText)); // its handler stores it
    if (loaded.multiplierList)
        setMultiplierList(*loaded.multiplierList);
    if (loaded.showProfit)
        m_showProfit->setChecked(*loaded.showProfit);
}

void SchemeSettingsPage::startMultipleChosen(int index) {
    // Only a true result (the choice was stored) triggers a reload of the other boxes.
    if (StartMultipleChosen(*m_access, positionCount(), index,
                            toStdString(m_startMultiple->itemText(index))))
        loadSettings();
}

void SchemeSettingsPage::ratioChosen(int index) {
    if (RatioChosen(*m_access, positionCount(), index, toStdString(m_ratio->itemText(index))))
        loadSettings();
}

void SchemeSettingsPage::customMultiplierTextChanged(const QString& text) {
    std::optional<MultiplierList> plan =
        CustomMultiplierTextChanged(*m_access, positionCount(), toStdString(text));
    // A text that yields no plan changes nothing: the list stays as it was and no rebuild starts.
    if (!plan)
        return;
    setMultiplierList(std::move(*plan));
    rebuildProfit();
}

void SchemeSettingsPage::customMultipliersClicked(bool checked) {
    CustomMultipliersClicked(*m_access, positionCount(), checked);
    m_customText->setEnabled(checked);
}

void SchemeSettingsPage::showProfitClicked(bool checked) {
    const SchemeControls controls = m_context.window.schemeControls();
    const ProfitSwitchOutcome outcome =
        ProfitDisplayClicked(*m_access, positionCount(), checked, profitSettings(),
                             controls.chasePeriods, controls.selectedTab);
    // The box shows the outcome's state, which can undo the user's click; a message ends the
    // handler before any reload or rebuild.
    m_showProfit->setChecked(outcome.showProfit);
    if (!outcome.message.empty()) {
        m_context.dialogs.message(this, kMessageTitle, toQString(outcome.message),
                                  DialogIcon::None);
        return;
    }
    if (outcome.reload)
        applyDoublingControls(*outcome.reload);
    if (outcome.rebuildProfit)
        rebuildProfit();
}

void SchemeSettingsPage::showProfitTable() {
    const SchemeControls controls = m_context.window.schemeControls();
    ProfitTableOutcome table = ShowProfitTable(profitSettings(), positionCount(),
                                               controls.numbersPerBet, controls.chasePeriods);
    // If nothing was computed, neither the list nor a message changes.
    if (!table.acted)
        return;
    setMultiplierList(std::move(table.multiplierList));
    m_context.dialogs.message(this, kMessageTitle, toQString(table.message), DialogIcon::None);
}

// Rebuilding the money records walks every scheme: off the window thread, on a copy of what it
// reads taken with the controls as they are now; the state changes only back on this thread.
void SchemeSettingsPage::rebuildProfit() {
    // The input is built when the rebuild starts, and the stop token is not used. The result
    // callback runs on the window thread and drops an outcome that ApplySchemeWalks rejects.
    m_profitWalk->start<SchemeWalkOutcome>(
        [input = MakeSchemeWalkInput(m_context.state, m_context.window.schemeControls(),
                                     WalkKind::RebuildProfit)](std::stop_token) {
            return RunSchemeWalks(input);
        },
        [this](SchemeWalkOutcome outcome) {
            if (!ApplySchemeWalks(m_context.state, outcome))
                return; // the schemes changed meanwhile: this walk is out of date
            if (outcome.result.report)
                showReport(*outcome.result.report);
            // The window report is refreshed after each accepted walk, even when the outcome
            // carries no report of its own.
            m_context.window.refreshReport();
        });
}

void SchemeSettingsPage::showEvaluation(const EvaluationResult& result) {
    if (result.newStatisticsPeriod)
        m_statsStart->insertItem(0, toQString(*result.newStatisticsPeriod));
}

void SchemeSettingsPage::showReport(const ReportView& report) {
    // Only a scheme tab's report changes the list; any other report leaves the shown rows as they
    // are.
    if (report.schemeTab)
        m_profitModel->setRows(report.profitTable);
}

// Intentionally empty: the boxes keep their values until the next loadSettings.
void SchemeSettingsPage::playTypeChanged() {}

void SchemeSettingsPage::setStatisticsPeriods(const QStringList& periods) {
    // The blocker silences the combo's own signals while it is cleared, refilled and repositioned.
    const QSignalBlocker blocker(m_statsStart);
    m_statsStart->clear();
    m_statsStart->addItems(periods);
    // The oldest period of the verification window: every closing it saw is priced.
    m_statsStart->setCurrentIndex(static_cast<int>(periods.size()) - 1);
}

} // namespace zorvane::ui
