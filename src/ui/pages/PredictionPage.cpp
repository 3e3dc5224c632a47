/*
 * Builds and drives the prediction page: the draw list, the play settings group, the scheme tabs
 * above the report, and the single-bet shrink panel. The constructor creates the controls and then
 * calls connectHandlers, which sends each user edit to an app-level function
 * (SelectPlayTypeFromList, SetSchemeCount, NumbersPerBetTextChanged and others) and shows its
 * answer: replacement text, notices, tab captions, or a request that the window evaluate the
 * schemes again. showReport keeps the report's open prediction in m_openPrediction, which
 * generateBets later hands to BetGenerationJob. The job's generated or failed signal fills the bet
 * box and its count label. Texts written by code are mostly set under a QSignalBlocker so that the
 * box's change handler does not run again.
 */
#include "ui/pages/PredictionPage.h"

#include "app/AppState.h"
#include "app/BettingHandlers.h"
#include "app/SchemeHandlers.h"
#include "betting/BetOutput.h"
#include "draws/Countdown.h"
#include "formula/PlayType.h"
#include "schemes/SchemeSettings.h"
#include "ui/QtText.h"
#include "ui/models/DrawListModel.h"
#include "ui/pages/Controls.h"
#include "ui/report/RtfDocument.h"
#include "ui/settings/SettingsBinding.h"
#include "ui/window/BetTextView.h"
#include "ui/workers/BetGenerationJob.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTableView>
#include <QTextEdit>

namespace zorvane::ui {
namespace {

// The play settings group is 211 x 112: its five rows fit only with the caption set into the
// frame line (as the design draws it), not above the frame. The page's other groups share that
// look.
const QString kGroupBoxStyle = QStringLiteral(
    "QGroupBox { border: 1px solid #a9b4c2; border-radius: 3px; margin-top: 8px; }"
    "QGroupBox::title { subcontrol-origin: margin; subcontrol-position: top left; left: 7px;"
    " padding: 0 2px; }");

// Rows of the play settings: below the caption, 18.5 pixels apart, 18 high, the last ending
// three pixels above the group's bottom edge.
constexpr int kRowHeight = 18;

// Integer half-steps give the 18.5-pixel spacing. Row 0 is at 17, row 1 at 17+37/2=35, row 2 at
// 54, row 3 at 17+111/2=72 and row 4 at 91. The last row, 18 high, ends at 109, three pixels above
// the group's height of 112.
int rowTop(int row) {
    return 17 + (row * 37) / 2;
}

// A label and its edit box in the play settings group.
QLineEdit* labelledEdit(QWidget* group, const QString& name, const QString& caption, int row) {
    auto* box = makeControl<QLineEdit>(group, name, caption);
    // The label goes at x 6 and is 72 wide; the box goes at x 80 and is 24 wide. makeLabelFor sets
    // the box's accessible name to the label's text.
    QLabel* label = makeLabelFor(group, caption, box);
    label->setGeometry(6, rowTop(row), 72, kRowHeight);
    box->setGeometry(80, rowTop(row), 24, kRowHeight);
    return box;
}

QCheckBox* checkBox(QWidget* parent, const QString& name, const QString& caption) {
    auto* box = makeControl<QCheckBox>(parent, name, caption);
    box->setText(caption);
    return box;
}

} // namespace

PredictionPage::PredictionPage(UiContext& context, QWidget* parent) : Page(context, parent) {
    m_countdown = makeControl<QLabel>(this, QStringLiteral("标签_开奖剩余时间"),
                                      QStringLiteral("开奖剩余时间"));
    m_countdown->setText(toQString(kCountdownInitialLabel));

    // The model is parented to the page, so the page owns it; refreshDrawList replaces its rows.
    m_draws = new DrawListModel(this);
    m_drawList = makeControl<QTableView>(this, QStringLiteral("超级列表框_Zorvane"),
                                         QStringLiteral("开奖号码"));
    m_drawList->setModel(m_draws);
    m_drawList->verticalHeader()->hide();
    m_drawList->verticalHeader()->setDefaultSectionSize(20);
    m_drawList->horizontalHeader()->setMinimumSectionSize(20);
    m_drawList->horizontalHeader()->setDefaultSectionSize(25);
    // Column 0 is 64 wide. Columns 1 to 5 are 25 wide, and refreshDrawList merges these five
    // columns for a pending newest row.
    m_drawList->setColumnWidth(0, 64);
    for (int column = 1; column <= 5; ++column)
        m_drawList->setColumnWidth(column, 25);
    m_drawList->setColumnHidden(kDrawTimeColumn, true);
    m_drawList->setColumnHidden(kHotOrderColumn, true);
    m_drawList->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_drawList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_drawList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    buildPlaySettings();

    m_schemeTabs = makeControl<QTabBar>(this, QStringLiteral("高级选择夹_方案_Zorvane"),
                                        QStringLiteral("方案"));
    m_schemeTabs->setExpanding(false);
    m_schemeTabs->setUsesScrollButtons(true);
    m_schemeTabs->addTab(toQString(kOverviewTabCaption));
    m_schemePicture =
        makeControl<QFrame>(this, QStringLiteral("图片框_方案_Zorvane"), QStringLiteral("方案"));
    m_schemePicture->setFrameShape(QFrame::StyledPanel);
    m_positionGroup = makeControl<QGroupBox>(m_schemePicture, QStringLiteral("分组框_预测号码位置"),
                                             QStringLiteral("预测号码位置"));
    m_report = makeControl<QTextEdit>(m_positionGroup, QStringLiteral("超级编辑框1"),
                                      QStringLiteral("方案报告"));
    m_report->setReadOnly(true);
    m_report->setUndoRedoEnabled(false); // each report replaces the last: nothing to undo

    buildShrinkPanel();
    for (QGroupBox* group : {m_playSettings, m_positionGroup, m_shrinkPanel})
        group->setStyleSheet(kGroupBoxStyle); // the group and the groups inside it
    // The job must exist before connectHandlers, which connects its signals. connectHandlers runs
    // last because it touches every control built above.
    m_bets = new BetGenerationJob(this);
    connectHandlers();
}

void PredictionPage::buildPlaySettings() {
    m_playSettings =
        makeControl<QGroupBox>(this, QStringLiteral("分组框_玩法设置"), QStringLiteral("玩法设置"));
    m_playSettings->setTitle(QStringLiteral("玩法设置"));
    QWidget* group = m_playSettings;

    m_playTypeList =
        makeControl<QComboBox>(group, QStringLiteral("组合框_预测位置"), QStringLiteral("预测"));
    // Items are added in kPlayTypeItems order and nothing else is added, so the index that
    // activated reports is a position in that table.
    for (const PlayTypeItem& item : kPlayTypeItems)
        m_playTypeList->addItem(toQString(item.item));
    makeLabelFor(group, QStringLiteral("预测"), m_playTypeList)
        ->setGeometry(6, rowTop(0), 28, kRowHeight);
    m_playTypeList->setGeometry(34, rowTop(0), 66, kRowHeight);
    m_saveBets =
        checkBox(group, QStringLiteral("选择框_方案保存C盘"), QStringLiteral("方案保存C盘"));
    m_saveBets->setGeometry(108, rowTop(0), 100, kRowHeight);

    static const std::array<const char*, 5> names{"选择框_万位", "选择框_千位", "选择框_百位",
                                                  "选择框_十位", "选择框_个位"};
    for (std::size_t i = 0; i < names.size(); ++i) {
        // Box i, its name and kPositionCaptions[i] share one index. positionBoxClicked and
        // SelectPlayTypeFromPositions receive that same index.
        m_positionBoxes[i] =
            checkBox(group, QString::fromUtf8(names[i]), toQString(kPositionCaptions[i]));
        // Five boxes 40 pixels apart start at x 6, 46, 86, 126 and 166; the last, 38 wide, ends at
        // 204, inside the group's width of 211.
        m_positionBoxes[i]->setGeometry(6 + static_cast<int>(i) * 40, rowTop(1), 38, kRowHeight);
    }

    m_schemeCount = labelledEdit(group, QStringLiteral("编辑框_方案个数_Zorvane"),
                                 QStringLiteral("预测方案个数"), 2);
    m_numbersPerBet = labelledEdit(group, QStringLiteral("编辑框_预测号码个数_Zorvane"),
                                   QStringLiteral("每注预测码数"), 3);
    m_chasePeriods = labelledEdit(group, QStringLiteral("编辑框_追码期数_Zorvane"),
                                  QStringLiteral("每注追码期数"), 4);
    m_popupResults =
        checkBox(group, QStringLiteral("选择框_弹出开奖结果"), QStringLiteral("弹出开奖结果"));
    m_popupResults->setGeometry(108, rowTop(2), 100, kRowHeight);
    m_shrinkBox =
        checkBox(group, QStringLiteral("选择框_单式缩水"), QStringLiteral("单式缩水注数"));
    m_shrinkBox->setGeometry(108, rowTop(3), 100, kRowHeight);
    m_multiColour =
        checkBox(group, QStringLiteral("选择框_显示多彩文本"), QStringLiteral("显示多彩文本"));
    m_multiColour->setGeometry(108, rowTop(4), 100, kRowHeight);
    // These are the values before start-up; applyStartupSettings later sets the pop-up and shrink
    // boxes from the settings.
    m_multiColour->setChecked(true);
    m_popupResults->setChecked(true);
    m_shrinkBox->setChecked(true);
}

void PredictionPage::buildShrinkPanel() {
    m_shrinkPanel = makeControl<QGroupBox>(this, QStringLiteral("分组框_单式缩水设置"),
                                           QStringLiteral("单式缩水设置"));
    m_shrinkPanel->setTitle(QStringLiteral("单式缩水设置"));
    QWidget* panel = m_shrinkPanel;

    // Each separator combo is filled from its item list and set to its default item. It gets a
    // 62-wide label at x 4 and sits at x 66, 58 wide, 20 high, at the given top (18 or 41).
    auto separatorCombo = [panel](const QString& name, const QString& caption, auto items,
                                  std::string_view initial, int top) {
        auto* combo = makeControl<QComboBox>(panel, name, caption);
        for (std::string_view item : items)
            combo->addItem(toQString(item));
        combo->setCurrentText(toQString(initial));
        makeLabelFor(panel, caption, combo)->setGeometry(4, top, 62, 20);
        combo->setGeometry(66, top, 58, 20);
        return combo;
    };
    m_innerSeparator =
        separatorCombo(QStringLiteral("组合框_注内分割符号"), QStringLiteral("注内分割符"),
                       kInnerSeparatorItems, kDefaultInnerSeparator, 18);
    m_betSeparator =
        separatorCombo(QStringLiteral("组合框_注间分割符号"), QStringLiteral("注间分割符"),
                       kBetSeparatorItems, kDefaultBetSeparator, 41);

    m_betBox = makeControl<BetTextView>(panel, QStringLiteral("编辑框_单式投注号码"),
                                        QStringLiteral("单式投注号码"));
    m_betCount = makeControl<QLabel>(panel, QStringLiteral("透明标签_单式投注数量"),
                                     QStringLiteral("单式投注数量"));
    m_betCount->setText(toQString(kNoBetsLabel));
    m_copyButton = makeControl<QPushButton>(panel, QStringLiteral("按钮_复制投注号码"),
                                            QStringLiteral("复制号码"));
    m_copyButton->setText(QStringLiteral("复制号码"));
    m_shrinkButton = makeControl<QPushButton>(panel, QStringLiteral("按钮_开始缩水"),
                                              QStringLiteral("开始缩水"));
    m_shrinkButton->setText(QStringLiteral("开始缩水"));
    // The button stays disabled until filterClicked enables it, after a filter click has cleared
    // the bets.
    m_shrinkButton->setEnabled(false);

    auto killGroup = [panel](const QString& name, const QString& caption) {
        auto* group = makeControl<QGroupBox>(panel, name, caption);
        group->setTitle(caption);
        return group;
    };
    m_killOddEven = killGroup(QStringLiteral("分组框_杀奇偶"), QStringLiteral("杀奇偶"));
    m_killRun = killGroup(QStringLiteral("分组框_杀连号"), QStringLiteral("杀连号"));
    m_killSame = killGroup(QStringLiteral("分组框_杀叠号"), QStringLiteral("杀叠号"));
    // The order of this table fixes m_filters' indexes. generateBets reads 0 to 5 as all odd, all
    // even, four run, five run, four same and five same, so both must change together.
    const std::array<std::tuple<QGroupBox*, const char*, const char*>, 6> filters{{
        {m_killOddEven, "选择框_全是奇数", "全奇"},
        {m_killOddEven, "选择框_全是偶数", "全偶"},
        {m_killRun, "选择框_四连号", "四连"},
        {m_killRun, "选择框_五连号", "五连"},
        {m_killSame, "选择框_四叠", "四叠"},
        {m_killSame, "选择框_五叠", "五叠"},
    }};
    for (std::size_t i = 0; i < filters.size(); ++i) {
        const auto& [group, name, caption] = filters[i];
        m_filters[i] = checkBox(group, QString::fromUtf8(name), QString::fromUtf8(caption));
        // Each group holds two boxes: i % 2 puts the first at x 6 and the second at x 62, both at
        // top 18.
        m_filters[i]->setGeometry(6 + static_cast<int>(i % 2) * 56, 18, 52, 20);
    }
}

void PredictionPage::connectHandlers() {
    SettingsBinding& binding = m_context.binding;
    // activated fires only on a user choice, so setting the index from code, as
    // applyStartupSettings does, does not reach playTypeChosen.
    connect(m_playTypeList, &QComboBox::activated, this, &PredictionPage::playTypeChosen);
    for (std::size_t i = 0; i < m_positionBoxes.size(); ++i)
        connect(m_positionBoxes[i], &QCheckBox::clicked, this,
                [this, i](bool checked) { positionBoxClicked(static_cast<int>(i), checked); });
    // textChanged also fires for text set by code, which is why code writes to these boxes are
    // mostly done under a QSignalBlocker.
    connect(m_schemeCount, &QLineEdit::textChanged, this, &PredictionPage::schemeCountChanged);
    connect(m_numbersPerBet, &QLineEdit::textChanged, this, &PredictionPage::numbersPerBetChanged);
    // editingFinished arrives on Return or loss of focus. There the confirmed handlers check the
    // finished text, while the change handlers react to every keystroke.
    connect(m_numbersPerBet, &QLineEdit::editingFinished, this,
            &PredictionPage::numbersPerBetConfirmed);
    connect(m_chasePeriods, &QLineEdit::textChanged, this, &PredictionPage::chasePeriodsChanged);
    connect(m_chasePeriods, &QLineEdit::editingFinished, this,
            &PredictionPage::chasePeriodsConfirmed);
    binding.writeChecked(m_popupResults, SettingsBinding::fixedKey("弹出开奖结果"));
    connect(m_shrinkBox, &QCheckBox::clicked, this, &PredictionPage::shrinkPanelClicked);
    // Switching multi-colour or the scheme tab only redraws the report through the window; neither
    // changes the schemes.
    connect(m_multiColour, &QCheckBox::clicked, this, [this] { m_context.window.refreshReport(); });
    connect(m_schemeTabs, &QTabBar::currentChanged, this,
            [this] { m_context.window.refreshReport(); });
    for (QCheckBox* filter : m_filters)
        connect(filter, &QCheckBox::clicked, this, &PredictionPage::filterClicked);
    connect(m_shrinkButton, &QPushButton::clicked, this, &PredictionPage::generateBets);
    connect(m_copyButton, &QPushButton::clicked, this, &PredictionPage::copyBets);
    connect(m_bets, &BetGenerationJob::generated, this,
            [this](const SingleBets& bets, const BetText& text) {
                m_betBox->setBetText(text);
                m_betCount->setText(toQString(bets.countLabel));
            });
    connect(m_bets, &BetGenerationJob::failed, this,
            [this](const QString& message) { m_betCount->setText(message); });
}

bool PredictionPage::shrinkPanelChecked() const {
    return m_shrinkBox->isChecked();
}

void PredictionPage::applyLayout(const WindowLayout& layout) {
    const PredictionLayout& page = layout.prediction;
    m_countdown->setGeometry(page.countdownLabel);
    m_drawList->setGeometry(page.drawList);
    m_playSettings->setGeometry(page.playSettings);
    // The tab bar keeps a height of 25 whatever height the layout gives it; only its position and
    // width come from the layout.
    m_schemeTabs->setGeometry(page.schemeTabs.left(), page.schemeTabs.top(),
                              page.schemeTabs.width(), 25);
    m_schemePicture->setGeometry(page.schemePicture);
    m_schemePicture->raise();
    m_positionGroup->setGeometry(page.positionGroup);
    m_report->setGeometry(page.report);
    // After the resize, the report is scrolled to its end, as showReport does.
    m_report->verticalScrollBar()->setValue(m_report->verticalScrollBar()->maximum());
    m_shrinkPanel->setGeometry(page.shrinkPanel);
    // The panel is hidden when the layout says so. Its children are placed only from a valid panel
    // rectangle, so an invalid one leaves them where they were.
    m_shrinkPanel->setVisible(page.shrinkPanelShown);
    if (page.shrinkPanel.isValid()) {
        m_betBox->setGeometry(page.betBox);
        m_betCount->setGeometry(page.betCountLabel);
        m_copyButton->setGeometry(page.copyButton);
        m_shrinkButton->setGeometry(page.shrinkButton);
        m_killOddEven->setGeometry(page.killOddEven);
        m_killRun->setGeometry(page.killRun);
        m_killSame->setGeometry(page.killSame);
    }
}

void PredictionPage::fillSchemeControls(SchemeControls& controls) const {
    // The texts are copied unparsed; reading the numbers is left to the scheme functions that take
    // SchemeControls.
    controls.selectedTab = m_schemeTabs->currentIndex();
    controls.tabCount = m_schemeTabs->count();
    controls.chasePeriods = toStdString(m_chasePeriods->text());
    controls.numbersPerBet = toStdString(m_numbersPerBet->text());
    controls.popupResults = m_popupResults->isChecked();
    controls.multiColour = m_multiColour->isChecked();
}

void PredictionPage::applyStartupSettings(const StartupSettings& values) {
    // The change handler builds the tabs and fills the schemes (once, also when the box held
    // that text already).
    {
        // The text is set under a blocker and then passed to the handler directly. That way the
        // handler runs exactly once, because textChanged would not fire if the text were
        // unchanged.
        const QSignalBlocker blocker(m_schemeCount);
        m_schemeCount->setText(toQString(values.schemeCount));
    }
    schemeCountChanged(m_schemeCount->text());
    {
        // No handler runs for the chase periods, play type or digits-per-bet values here; they are
        // only placed in their controls.
        const QSignalBlocker blocker(m_chasePeriods);
        m_chasePeriods->setText(toQString(values.chasePeriods));
    }
    {
        const QSignalBlocker blocker(m_playTypeList);
        const auto index = values.playTypeIndex;
        // An index outside the list sets -1, which leaves the combo with no current item.
        m_playTypeList->setCurrentIndex(
            index >= 0 && index < m_playTypeList->count() ? static_cast<int>(index) : -1);
    }
    // The combo's handler did not run, so the caption is taken from the play type already in the
    // state.
    m_positionGroup->setTitle(toQString(m_context.state.playType.playTypeName));
    {
        const QSignalBlocker blocker(m_numbersPerBet);
        m_numbersPerBet->setText(toQString(values.numbersPerBet));
    }
    // setChecked does not emit clicked, so shrinkPanelClicked does not resize the window at
    // start-up.
    m_popupResults->setChecked(values.popupResults);
    m_shrinkBox->setChecked(values.shrinkBets);
}

void PredictionPage::refreshDrawList() {
    // Once a second from the countdown: copy the list only when its size or its newest row
    // changed (rows below the newest never change once the history is loaded).
    const DrawStore& store = m_context.state.draws;
    const std::vector<HistoryRow>& shown = m_draws->rows();
    const std::optional<HistoryRow> newest = store.newestRow();
    // The cheap check compares the row count and the newest row's period, digits and draw time. If
    // all of them match, nothing is copied.
    if (store.historyRowCount() == shown.size() && newest && !shown.empty() &&
        newest->period == shown.front().period && newest->digits == shown.front().digits &&
        newest->drawTime == shown.front().drawTime)
        return;
    // When setRows returns false, the spans and the scroll position are left as they are.
    if (!m_draws->setRows(store.historyList()))
        return;
    // Old spans are removed first; otherwise a merged cell from an earlier pending row would stay
    // on row 0.
    m_drawList->clearSpans();
    // A pending newest row has its columns 1 to 5 merged into one cell.
    if (!m_draws->rows().empty() && m_draws->rows().front().pending())
        m_drawList->setSpan(0, 1, 1, 5);
    m_drawList->scrollToTop();
}

void PredictionPage::setCountdownLabel(const QString& text) {
    m_countdown->setText(text);
}

void PredictionPage::clearBetText() {
    // The job is cancelled before the box and the count are reset.
    m_bets->cancel();
    m_betBox->clear();
    m_betCount->setText(toQString(kNoBetsLabel)); // the count never stands beside an empty box
}

void PredictionPage::playTypeChosen(int index) {
    const PlayTypeChange change =
        SelectPlayTypeFromList(m_context.state, m_context.settings, index);
    showPlayType(toQString(change.numbersPerBetText));
}

void PredictionPage::positionBoxClicked(int box, bool checked) {
    // The boxes are read after the click, so the clicked box already holds its new state. The
    // array may be changed by the call and is then written back to the boxes.
    PositionBoxes boxes{};
    for (std::size_t i = 0; i < boxes.size(); ++i)
        boxes[i] = m_positionBoxes[i]->isChecked();
    const PlayTypeChange change =
        SelectPlayTypeFromPositions(m_context.state, m_context.settings, boxes, box, checked);
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        // Each write is blocked so that no signal of a box fires while the whole set is brought in
        // line with the array.
        const QSignalBlocker blocker(m_positionBoxes[i]);
        m_positionBoxes[i]->setChecked(boxes[i]);
    }
    showPlayType(toQString(change.numbersPerBetText));
}

// The play type is in force (the schemes were reset): caption, digits per position, the money
// settings of its size, a new evaluation.
void PredictionPage::showPlayType(const QString& numbersPerBetText) {
    m_positionGroup->setTitle(toQString(m_context.state.playType.playTypeName));
    {
        const QSignalBlocker blocker(m_numbersPerBet); // the handler has stored it already
        m_numbersPerBet->setText(numbersPerBetText);
    }
    // The signal goes out before the evaluation request, once the caption and box already show the
    // new play type.
    emit playTypeChanged();
    m_context.window.requestSchemeEvaluation();
}

void PredictionPage::schemeCountChanged(const QString& text) {
    const SchemeCountResult result =
        SetSchemeCount(m_context.state, m_context.settings, toStdString(text));
    if (result.replacement) {
        // A replacement, for example a corrected count, is written with signals blocked so this
        // handler does not run a second time.
        const QSignalBlocker blocker(m_schemeCount);
        m_schemeCount->setText(toQString(*result.replacement));
    }
    setSchemeTabs(result.tabCaptions);
    m_context.window.requestSchemeEvaluation();
}

void PredictionPage::setSchemeTabs(const std::vector<std::string>& captions) {
    // Blocking stops currentChanged from redrawing the report for each tab added, removed or
    // renamed. The caller requests an evaluation afterwards.
    const QSignalBlocker blocker(m_schemeTabs);
    const int wanted = static_cast<int>(captions.size());
    // Tabs beyond the wanted count are dropped from the end. Existing tabs are renamed in place
    // and missing ones are appended.
    while (m_schemeTabs->count() > wanted)
        m_schemeTabs->removeTab(m_schemeTabs->count() - 1);
    for (int i = 0; i < wanted; ++i) {
        const QString caption = toQString(captions[static_cast<std::size_t>(i)]);
        if (i < m_schemeTabs->count())
            m_schemeTabs->setTabText(i, caption);
        else
            m_schemeTabs->addTab(caption);
    }
    // The first tab after tab 0 is chosen when there is one. With 4 captions tab 1 is current;
    // with 1 caption, tab 0; with none, the index becomes -1.
    m_schemeTabs->setCurrentIndex(std::min(1, m_schemeTabs->count() - 1));
}

void PredictionPage::numbersPerBetChanged(const QString& text) {
    // Every keystroke goes to the handler. Its answer may replace the text, show a notice, set the
    // multiplier box or ask for a new evaluation.
    showBoxResult(m_numbersPerBet,
                  NumbersPerBetTextChanged(m_context.state, m_context.settings, toStdString(text)));
}

void PredictionPage::numbersPerBetConfirmed() {
    showBoxResult(m_numbersPerBet,
                  NumbersPerBetLostFocus(m_context.state, toStdString(m_numbersPerBet->text())));
}

void PredictionPage::chasePeriodsChanged(const QString& text) {
    showBoxResult(m_chasePeriods, ChasePeriodsTextChanged(m_context.settings, toStdString(text)));
}

void PredictionPage::chasePeriodsConfirmed() {
    // The start multiple and the ratio come from controls of another page, fetched by name through
    // the window.
    const QString startMultiple = m_context.window.controlText(QStringLiteral("组合框_起始倍数"));
    const QString ratio = m_context.window.controlText(QStringLiteral("组合框_倍投倍率"));
    showBoxResult(m_chasePeriods,
                  ChasePeriodsLostFocus(m_context.state, toStdString(m_chasePeriods->text()),
                                        toStdString(startMultiple), toStdString(ratio)));
}

void PredictionPage::showBoxResult(QLineEdit* box, const BoxResult& result) {
    // The write is not blocked. The box's change handler therefore sees the replacement text as a
    // new edit.
    if (result.replacement)
        box->setText(toQString(*result.replacement)); // runs the change handler again
    if (result.notice)
        m_context.window.showNotice(ShowNotice(*result.notice));
    // The custom multiplier box is on another page and is reached by its control name.
    if (result.multiplierText)
        m_context.window.setControlText(QStringLiteral("编辑框_自定义倍投倍数"),
                                        toQString(*result.multiplierText));
    if (result.reset)
        m_context.window.requestSchemeEvaluation();
}

void PredictionPage::shrinkPanelClicked(bool checked) {
    QWidget* window = this->window();
    // The new window width comes from the settings function. relayout then places the controls for
    // that width.
    const int width = ShrinkPanelClicked(m_context.settings, checked, window->width());
    window->resize(width, window->height());
    m_context.window.relayout();
}

void PredictionPage::filterClicked() {
    const std::size_t schemes = m_context.state.schemeTable.size();
    // The bets are cleared and the button enabled only when FilterClickClearsBets allows it for
    // the current tab, the number of schemes and the number of positions.
    if (FilterClickClearsBets(m_schemeTabs->currentIndex(), schemes,
                              m_context.state.playType.positionCount)) {
        clearBetText();
        m_shrinkButton->setEnabled(true);
    }
}

void PredictionPage::showReport(const ReportView& report) {
    // After rendering, the cursor and the scroll bar go to the end so the newest part of the
    // report is in view.
    renderRtf(report.rtf, *m_report->document());
    m_report->moveCursor(QTextCursor::End);
    m_report->verticalScrollBar()->setValue(m_report->verticalScrollBar()->maximum());
    // A report that is not for a scheme tab leaves the bet box and the stored prediction
    // untouched.
    if (!report.schemeTab)
        return;
    clearBetText();
    // The prediction is kept for generateBets, which also runs later when the shrink button is
    // clicked.
    m_openPrediction = report.openPrediction;
    if (m_shrinkBox->isChecked())
        generateBets();
}

void PredictionPage::generateBets() {
    // With no open prediction there is nothing to shrink, and the bet box stays as clearBetText
    // left it.
    if (m_openPrediction.empty())
        return;
    SingleBetsRequest request;
    request.prediction = m_openPrediction;
    BetFilters& filters = request.filters;
    filters.allOdd = m_filters[0]->isChecked();
    filters.allEven = m_filters[1]->isChecked();
    filters.fourRun = m_filters[2]->isChecked();
    filters.fiveRun = m_filters[3]->isChecked();
    filters.fourSame = m_filters[4]->isChecked();
    filters.fiveSame = m_filters[5]->isChecked();
    request.separators.betSeparator = toStdString(m_betSeparator->currentText());
    request.separators.innerSeparator = toStdString(m_innerSeparator->currentText());
    // A save file is asked for only when the save box is checked. If BetFileName fails, the
    // request goes out without saveTo.
    if (m_saveBets->isChecked()) {
        const AppState& state = m_context.state;
        Result<std::filesystem::path> file = BetFileName(
            state.appConfig.dataDir, state.timeUtil.now().date(), state.draws.nextPeriod());
        if (file)
            request.saveTo = file.value();
    }
    // The bet box's characters per row go with the request to the job.
    m_bets->generate(std::move(request), m_betBox->charactersPerRow());
}

void PredictionPage::copyBets() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    // With no clipboard nothing is copied, and the notice is built from false.
    const bool copied = clipboard != nullptr;
    if (copied)
        clipboard->setText(m_betBox->toPlainText());
    m_context.window.showNotice(CopyBetsNotice(copied));
}

} // namespace zorvane::ui
