/*
 * Copies the owner's schemes, formula texts and settings into a walk input, walks each scheme over
 * history compiled from its oldest start row, and applies the outcome only if the scheme revision
 * still matches. evaluateAll walks every scheme from its anchor and advances the statistics list.
 * rebuildProfit clears the money records of tabbed schemes and re-walks them from the prediction
 * start period. Both end with a report carrying chance figures. SchemeEvaluator runs the walk on a
 * CoalescingWorker and applies its outcome in a task posted back to the owner.
 */
#include "app/SchemeEvaluation.h"

#include "app/FormulaPredictor.h"
#include "draws/Period.h"
#include "formula/CompiledHistory.h"
#include "formula/stats/Holdout.h"
#include "platform/TextNumber.h"

#include <algorithm>

namespace zorvane {
namespace {

// The walk context for an input. Walks predict from their anchor rows on, none older than
// `firstRow`: older rows are not compiled.
WalkContext makeContext(const SchemeWalkInput& input, int chasePeriods, int firstRow) {
    WalkContext context;
    context.tables = input.tables;
    context.playType = input.playType;
    context.chasePeriods = chasePeriods;
    context.numbersPerBet = input.numbersPerBet;
    context.attemptLabels = input.attemptLabels;
    context.selectedTab = input.controls.selectedTab;
    context.profit = input.controls.profit;
    context.multipliers = input.multipliers;
    // The lambda keeps a reference to input.formulaOfRow, so the context must not outlive the
    // input. A row with no entry gives an empty string.
    context.formulaOfRow = [&rows = input.formulaOfRow](int row) {
        const auto found = rows.find(row);
        return found == rows.end() ? std::string() : found->second;
    };
    context.makePredictor =
        MakeFormulaPredictorFactory(CompileHistory(input.tables, firstRow), input.playType);
    return context;
}

void walk(const SchemeWalkInput& input, const WalkContext& context, std::size_t index,
          SchemeWalkOutcome& outcome) {
    Scheme& scheme = outcome.schemes[index];
    // Scheme numbers are 1-based: index 0 walks scheme 1.
    const int number = static_cast<int>(index + 1);
    const WalkOutcome walked =
        WalkScheme(MakeWalkRequest(scheme, number, toInt(input.controls.numbersPerBet)), scheme,
                   context);
    // The walk's counters go into the formula record it walked.
    if (walked.formulaStatistics)
        outcome.formulaStatistics[scheme.formulaIndex] = *walked.formulaStatistics;
    // A balloon is kept only when popups are on, and a later scheme's balloon replaces an earlier
    // one's.
    if (walked.balloon && input.controls.popupResults)
        outcome.result.balloon = walked.balloon;
}

// The chance figures of each scheme: its baseline under the settings it walks with, the
// hold-out accuracy of its formula, and the chance of its own record among the formulas the
// search tried.
std::vector<SchemeChance> schemeChances(const SchemeTable& schemes, const PlayType& playType,
                                        const SchemeControls& controls, int chasePeriods,
                                        std::int64_t tried,
                                        const std::map<int, std::optional<double>>& holdouts) {
    const ChanceBasis basis{playType.positionCount, toInt(controls.numbersPerBet), chasePeriods,
                            tried};
    std::vector<SchemeChance> chances;
    // With an unknown basis the report gets an empty chance list, not one entry per scheme.
    if (!basis.known())
        return chances;
    for (const Scheme& scheme : schemes) {
        SchemeChance figures;
        figures.baseline = basis.baseline();
        figures.chance = basis.chance(scheme.correctCount, scheme.wrongCount);
        // Formulas outside the table have no entry, so their scheme's hold-out accuracy stays
        // unset.
        if (const auto found = holdouts.find(scheme.formulaIndex); found != holdouts.end())
            figures.holdoutAccuracy = found->second;
        chances.push_back(figures);
    }
    return chances;
}

std::map<int, std::optional<double>> holdoutsOf(const SchemeTable& schemes,
                                                const FormulaTable& table) {
    std::map<int, std::optional<double>> holdouts;
    for (const Scheme& scheme : schemes)
        if (scheme.formulaIndex >= 1 && scheme.formulaIndex <= static_cast<int>(table.size()))
            holdouts[scheme.formulaIndex] =
                HoldoutAccuracy(table[static_cast<std::size_t>(scheme.formulaIndex - 1)]);
    return holdouts;
}

ReportRequest reportRequest(const SchemeControls& controls, int formulaCount,
                            const std::string& playTypeName, int chasePeriods,
                            const MultiplierList& multipliers, const std::string& reportNotice) {
    ReportRequest request;
    request.selectedTab = controls.selectedTab;
    request.formulaCount = formulaCount;
    request.playTypeName = playTypeName;
    request.chasePeriods = chasePeriods;
    request.multiColour = controls.multiColour;
    request.options.profitDisplay = controls.profit.showProfit;
    // An empty plan gives an empty first multiplier instead of reading front().
    request.options.firstMultiplier = multipliers.empty() ? "" : multipliers.front();
    request.options.reportNotice = reportNotice;
    return request;
}

std::optional<ReportView> report(const SchemeWalkInput& input, const SchemeTable& schemes,
                                 int chasePeriods) {
    ReportRequest request =
        reportRequest(input.controls, input.formulaCount, input.playType.playTypeName, chasePeriods,
                      input.multipliers, input.reportNotice);
    request.chances = schemeChances(schemes, input.playType, input.controls, chasePeriods,
                                    input.formulasTried, input.holdoutOfRow);
    return ShowSchemeReport(schemes, *input.tables, request);
}

void evaluateAll(const SchemeWalkInput& input, SchemeWalkOutcome& outcome) {
    // No walk runs when the selected tab is past the scheme count. For example, tab 5 with 3
    // schemes leaves walked false, so nothing is applied.
    if (static_cast<int>(input.schemes.size()) < input.controls.selectedTab)
        return;
    outcome.walked = true;
    outcome.chasePeriods = toInt(input.controls.chasePeriods);
    // Starts past the newest row and keeps the smallest start, counting anchor 0 as the default
    // start row. For example, anchors 0, 120 and 95 with default 110 give 95. The max with 1 below
    // covers a default of 0.
    int firstRow = input.tables->rows() + 1;
    for (const Scheme& scheme : outcome.schemes)
        firstRow =
            std::min(firstRow, scheme.anchorRow == 0 ? input.defaultStartRow : scheme.anchorRow);
    const WalkContext context = makeContext(input, outcome.chasePeriods, std::max(firstRow, 1));
    for (std::size_t i = 0; i < outcome.schemes.size(); ++i) {
        // Unset anchors are filled in here, so the applied schemes keep the row they were walked
        // from.
        if (outcome.schemes[i].anchorRow == 0)
            outcome.schemes[i].anchorRow = input.defaultStartRow;
        walk(input, context, i, outcome);
    }

    // Keep the statistics list one period ahead of the newest draw.
    const std::string& first = input.controls.firstStatisticsPeriod;
    const std::string& newest = input.newestListPeriod;
    // The last three characters are compared: periods ending 051 and 051 match, while 051 and 052
    // do not. An empty next period adds nothing.
    if (first.size() >= 3 && newest.size() >= 3 &&
        first.substr(first.size() - 3) == newest.substr(newest.size() - 3)) {
        const std::string next = NormalisePeriod(first, true, input.year);
        if (!next.empty())
            outcome.result.newStatisticsPeriod = next;
    }
    outcome.result.report = report(input, outcome.schemes, outcome.chasePeriods);
}

void rebuildProfit(const SchemeWalkInput& input, SchemeWalkOutcome& outcome) {
    const SchemeControls& controls = input.controls;
    // Nothing happens unless profit display is on and the plan has at least one multiplier per
    // chase period. For example, chase 3 with two multipliers leaves walked false.
    if (!controls.profit.showProfit ||
        static_cast<std::int64_t>(input.multipliers.size()) < toInteger(controls.chasePeriods))
        return;
    const HistoryTables& tables = *input.tables;
    const int newest = tables.rows();
    // An empty table has no draw to anchor to, so nothing is walked.
    if (newest == 0)
        return;
    outcome.walked = true;
    // The walk predicts from the row before the start period, so the start period is the first
    // draw tested. The row is looked up rather than counted from period numbers, which do not
    // count draws across midnight.
    const std::string start = TablePeriod(controls.predictStartPeriod);
    // This is the fallback when the start period is not in the table. Newest row 200 with period
    // 150 and start 140 gives 200 − 11 = 189. The loop below replaces it with the real row found.
    long long anchor = newest - (toInteger(tables.draw(newest).period) - toInteger(start) + 1);
    for (int row = newest; row >= 1; --row)
        if (tables.draw(row).period == start) {
            anchor = row - 1;
            break;
        }
    outcome.chasePeriods = toInt(controls.chasePeriods);
    const WalkContext context = makeContext(
        input, outcome.chasePeriods, static_cast<int>(std::clamp<long long>(anchor, 1, newest)));
    // The tab count includes tab 0, so only the first tabCount − 1 schemes are rebuilt. For
    // example, 10 tabs rebuild at most 9 schemes, and a tabCount of 0 rebuilds none.
    const std::size_t withTabs = std::min<std::size_t>(
        outcome.schemes.size(), static_cast<std::size_t>(std::max(controls.tabCount - 1, 0)));
    for (std::size_t i = 0; i < withTabs; ++i) {
        Scheme& s = outcome.schemes[i];
        // Every money and progress record is cleared, so the walk builds them afresh from the
        // anchor rather than continuing from the old ones.
        s.missedAttempts = 0;
        s.totalProfit = 0;
        s.finishedLines.clear();
        s.openHeader.clear();
        s.openResult.clear();
        s.profitRows.clear();
        s.openPrediction.clear();
        s.checkedRow = 0;
        s.anchorRow = static_cast<int>(std::clamp<long long>(anchor, 1, newest));
        walk(input, context, i, outcome);
    }
    outcome.result.balloon.reset(); // a rebuild walks no new draw
    outcome.result.report = report(input, outcome.schemes, outcome.chasePeriods);
}

EvaluationResult runOnOwner(AppState& state, const SchemeControls& controls, WalkKind kind) {
    // All three steps run back to back on the owner, and the run step reads only its input. The
    // revision therefore still matches when ApplySchemeWalks runs.
    const SchemeWalkOutcome outcome = RunSchemeWalks(MakeSchemeWalkInput(state, controls, kind));
    ApplySchemeWalks(state, outcome);
    return outcome.result;
}

} // namespace

SchemeWalkInput MakeSchemeWalkInput(const AppState& state, const SchemeControls& controls,
                                    WalkKind kind) {
    SchemeWalkInput input;
    input.kind = kind;
    input.revision = state.schemeRevision;
    input.controls = controls;
    input.tables = state.draws.tables();
    // Without a newest row the period stays empty, and evaluateAll's statistics-list step, which
    // needs three characters, does nothing.
    if (const std::optional<HistoryRow> newest = state.draws.newestRow())
        input.newestListPeriod = newest->period;
    input.schemes = state.schemeTable;
    // Only the formula rows the schemes use are copied, keyed by 1-based row, so a walk never
    // reads formulaTable.
    for (const Scheme& scheme : state.schemeTable)
        if (scheme.formulaIndex >= 1 &&
            scheme.formulaIndex <= static_cast<int>(state.formulaTable.size()))
            input.formulaOfRow[scheme.formulaIndex] =
                state.formulaTable[static_cast<std::size_t>(scheme.formulaIndex - 1)]
                    .formula.text();
    input.formulaCount = static_cast<int>(state.formulaTable.size());
    input.holdoutOfRow = holdoutsOf(state.schemeTable, state.formulaTable);
    input.formulasTried = state.formulaChance.tried;
    input.playType = state.playType;
    input.numbersPerBet = state.numbersPerBet;
    input.defaultStartRow = state.defaultStartRow;
    input.attemptLabels = state.attemptLabels;
    input.multipliers = state.multiplierList;
    input.reportNotice = state.reportNotice;
    input.year = state.timeUtil.now().year;
    return input;
}

SchemeWalkOutcome RunSchemeWalks(const SchemeWalkInput& input) {
    SchemeWalkOutcome outcome;
    outcome.revision = input.revision;
    outcome.schemes = input.schemes;
    if (input.kind == WalkKind::EvaluateAll)
        evaluateAll(input, outcome);
    else
        rebuildProfit(input, outcome);
    return outcome;
}

bool ApplySchemeWalks(AppState& state, const SchemeWalkOutcome& outcome) {
    if (outcome.revision != state.schemeRevision)
        return false;
    // An unwalked outcome returns true without bumping the revision, so other inputs taken from
    // the same state remain fresh.
    if (!outcome.walked)
        return true;
    state.schemeTable = outcome.schemes;
    state.chasePeriods = outcome.chasePeriods;
    // The record keeps the scheme it is applied to: the formula list shows that column and the
    // fill of new schemes relies on it.
    for (const auto& [row, counts] : outcome.formulaStatistics) {
        // Rows outside the current table are skipped.
        if (row < 1 || row > static_cast<int>(state.formulaTable.size()))
            continue;
        FormulaRecord& record = state.formulaTable[static_cast<std::size_t>(row - 1)];
        record.accuracy = counts.accuracy;
        record.correctCount = counts.correctCount;
        record.wrongCount = counts.wrongCount;
        record.maxHitRun = counts.maxHitRun;
        record.maxMissRun = counts.maxMissRun;
        record.hitRun = counts.hitRun;
    }
    // Bumping the revision makes every outcome taken from the old state stale, including one still
    // running on the worker.
    ++state.schemeRevision;
    return true;
}

EvaluationResult EvaluateAllSchemes(AppState& state, const SchemeControls& controls) {
    return runOnOwner(state, controls, WalkKind::EvaluateAll);
}

EvaluationResult RebuildProfit(AppState& state, const SchemeControls& controls) {
    return runOnOwner(state, controls, WalkKind::RebuildProfit);
}

std::optional<ReportView> ShowSchemeReport(const AppState& state, const SchemeControls& controls) {
    const TablesSnapshot tables = state.draws.tables();
    ReportRequest request = reportRequest(controls, static_cast<int>(state.formulaTable.size()),
                                          state.playType.playTypeName, state.chasePeriods,
                                          state.multiplierList, state.reportNotice);
    // Unlike a walk, these figures use the state's stored chase periods rather than the controls'
    // box.
    request.chances =
        schemeChances(state.schemeTable, state.playType, controls, state.chasePeriods,
                      state.formulaChance.tried, holdoutsOf(state.schemeTable, state.formulaTable));
    return ShowSchemeReport(state.schemeTable, *tables, request);
}

SchemeEvaluator::SchemeEvaluator(AppState& state, PostToOwner post,
                                 std::function<SchemeControls()> controls,
                                 std::function<void(EvaluationResult)> deliver)
    : m_state(state), m_post(std::move(post)), m_controls(std::move(controls)),
      m_deliver(std::move(deliver)), m_alive(std::make_shared<SchemeEvaluator*>(this)),
      m_worker([this] {
          SchemeWalkInput input;
          {
              std::lock_guard lock(m_inputMutex);
              // The input is moved out under the mutex, so a start() that refills m_input during
              // the walk does not race this read.
              input = std::move(m_input);
          }
          // The outcome is shared, so copying the posted task copies only a pointer.
          auto outcome = std::make_shared<const SchemeWalkOutcome>(RunSchemeWalks(input));
          m_post([alive = std::weak_ptr<SchemeEvaluator*>(m_alive), outcome] {
              if (const std::shared_ptr<SchemeEvaluator*> self = alive.lock())
                  (*self)->finished(*outcome);
          });
      }) {}

SchemeEvaluator::~SchemeEvaluator() = default;

void SchemeEvaluator::request() {
    // A request during a run only sets m_pending, so any number of requests fold into a single
    // later run.
    if (m_running) {
        m_pending = true;
        return;
    }
    start();
}

void SchemeEvaluator::start() {
    m_running = true;
    m_pending = false;
    {
        std::lock_guard lock(m_inputMutex);
        // Controls are read now, on the owner; without a controls function, default controls are
        // used.
        m_input = MakeSchemeWalkInput(m_state, m_controls ? m_controls() : SchemeControls{},
                                      WalkKind::EvaluateAll);
    }
    m_worker.request();
}

void SchemeEvaluator::finished(const SchemeWalkOutcome& outcome) {
    m_running = false;
    // A stale outcome restarts at once with fresh input and is not delivered. start() clears
    // m_pending, so pending requests join that run.
    if (!ApplySchemeWalks(m_state, outcome)) {
        start(); // the schemes changed under the walk: walk what is there now
        return;
    }
    // A pending request starts the next walk before this result is delivered, so deliver may run
    // while that walk is already under way.
    if (m_pending)
        start();
    if (m_deliver)
        m_deliver(outcome.result);
}

} // namespace zorvane
