#include "app/SchemeEvaluation.h"

#include "app/FormulaPredictor.h"
#include "draws/Period.h"
#include "formula/CompiledHistory.h"
#include "platform/TextNumber.h"

#include <algorithm>

namespace zorvane {
namespace {

// Holds schemeLock; the walk context for the current tables and settings. Walks predict from
// their anchor rows on, none older than `firstRow`: older rows are not compiled.
WalkContext makeContext(const AppState& state, const SchemeControls& controls,
                        const TablesSnapshot& tables, int firstRow) {
    WalkContext context;
    context.tables = tables;
    context.playType = state.playType;
    context.chasePeriods = toInt(controls.chasePeriods);
    context.numbersPerBet = state.numbersPerBet;
    context.attemptLabels = state.attemptLabels;
    context.selectedTab = controls.selectedTab;
    context.profit = controls.profit;
    context.multipliers = state.multiplierList;
    context.formulaOfRow = [&table = state.formulaTable](int row) {
        return row >= 1 && row <= static_cast<int>(table.size())
                   ? table[static_cast<std::size_t>(row - 1)].formula
                   : std::string();
    };
    context.makePredictor =
        MakeFormulaPredictorFactory(CompileHistory(tables, firstRow), state.playType);
    return context;
}

// The walk's counters go into the formula record it walked. The record keeps the scheme it is
// applied to: the formula list shows that column and the fill of new schemes relies on it.
void storeStatistics(FormulaTable& table, int formulaIndex, const VerifyOutcome& counts) {
    if (formulaIndex < 1 || formulaIndex > static_cast<int>(table.size()))
        return;
    FormulaRecord& record = table[static_cast<std::size_t>(formulaIndex - 1)];
    record.accuracy = counts.accuracy;
    record.correctCount = counts.correctCount;
    record.wrongCount = counts.wrongCount;
    record.maxHitRun = counts.maxHitRun;
    record.maxMissRun = counts.maxMissRun;
    record.hitRun = counts.hitRun;
}

void walk(AppState& state, const SchemeControls& controls, const WalkContext& context,
          std::size_t index, EvaluationResult& result) {
    Scheme& scheme = state.schemeTable[index];
    const int number = static_cast<int>(index + 1);
    const WalkOutcome outcome =
        WalkScheme(MakeWalkRequest(scheme, number, toInt(controls.numbersPerBet)), scheme, context);
    if (outcome.formulaStatistics)
        storeStatistics(state.formulaTable, scheme.formulaIndex, *outcome.formulaStatistics);
    if (outcome.balloon && controls.popupResults)
        result.balloon = outcome.balloon;
}

ReportRequest reportRequest(const AppState& state, const SchemeControls& controls) {
    ReportRequest request;
    request.selectedTab = controls.selectedTab;
    request.formulaCount = static_cast<int>(state.formulaTable.size());
    request.playTypeName = state.playType.playTypeName;
    request.chasePeriods = state.chasePeriods;
    request.multiColour = controls.multiColour;
    request.options.profitDisplay = controls.profit.showProfit;
    request.options.firstMultiplier =
        state.multiplierList.empty() ? "" : state.multiplierList.front();
    request.options.reportNotice = state.reportNotice;
    return request;
}

std::optional<ReportView> report(const AppState& state, const SchemeControls& controls,
                                 const HistoryTables& tables) {
    return ShowSchemeReport(state.schemeTable, tables, reportRequest(state, controls));
}

} // namespace

EvaluationResult EvaluateAllSchemes(AppState& state, const SchemeControls& controls) {
    EvaluationResult result;
    std::lock_guard lock(state.schemeLock);
    if (static_cast<int>(state.schemeTable.size()) < controls.selectedTab)
        return result;
    const TablesSnapshot tables = state.draws.tables();
    state.chasePeriods = toInt(controls.chasePeriods);
    int firstRow = tables->rows() + 1;
    for (const Scheme& scheme : state.schemeTable)
        firstRow =
            std::min(firstRow, scheme.anchorRow == 0 ? state.defaultStartRow : scheme.anchorRow);
    const WalkContext context = makeContext(state, controls, tables, std::max(firstRow, 1));
    for (std::size_t i = 0; i < state.schemeTable.size(); ++i) {
        if (state.schemeTable[i].anchorRow == 0)
            state.schemeTable[i].anchorRow = state.defaultStartRow;
        walk(state, controls, context, i, result);
    }

    // Keep the statistics list one period ahead of the newest draw.
    const std::optional<HistoryRow> newest = state.draws.newestRow();
    const std::string& first = controls.firstStatisticsPeriod;
    if (newest && first.size() >= 3 && newest->period.size() >= 3 &&
        first.substr(first.size() - 3) == newest->period.substr(newest->period.size() - 3)) {
        const std::string next = NormalisePeriod(first, true, state.timeUtil.now().year);
        if (!next.empty())
            result.newStatisticsPeriod = next;
    }
    result.report = report(state, controls, *tables);
    return result;
}

EvaluationResult RebuildProfit(AppState& state, const SchemeControls& controls) {
    EvaluationResult result;
    std::lock_guard lock(state.schemeLock);
    if (!controls.profit.showProfit ||
        static_cast<std::int64_t>(state.multiplierList.size()) < toInteger(controls.chasePeriods))
        return result;
    const TablesSnapshot tables = state.draws.tables();
    const int newest = tables->rows();
    if (newest == 0)
        return result;
    // The walk predicts from the row before the start period, so the start period is the first
    // draw tested. The row is looked up rather than counted from period numbers, which do not
    // count draws across midnight.
    const std::string start = TablePeriod(controls.predictStartPeriod);
    long long anchor = newest - (toInteger(tables->draw(newest).period) - toInteger(start) + 1);
    for (int row = newest; row >= 1; --row)
        if (tables->draw(row).period == start) {
            anchor = row - 1;
            break;
        }
    state.chasePeriods = toInt(controls.chasePeriods);
    const WalkContext context = makeContext(
        state, controls, tables, static_cast<int>(std::clamp<long long>(anchor, 1, newest)));
    const std::size_t withTabs = std::min<std::size_t>(
        state.schemeTable.size(), static_cast<std::size_t>(std::max(controls.tabCount - 1, 0)));
    for (std::size_t i = 0; i < withTabs; ++i) {
        Scheme& s = state.schemeTable[i];
        s.missedAttempts = 0;
        s.totalProfit = 0;
        s.finishedLines.clear();
        s.openHeader.clear();
        s.openResult.clear();
        s.profitRows.clear();
        s.openPrediction.clear();
        s.checkedRow = 0;
        s.anchorRow = static_cast<int>(std::clamp<long long>(anchor, 1, newest));
        walk(state, controls, context, i, result);
    }
    result.balloon.reset(); // a rebuild walks no new draw
    result.report = report(state, controls, *tables);
    return result;
}

std::optional<ReportView> ShowSchemeReport(AppState& state, const SchemeControls& controls) {
    std::lock_guard lock(state.schemeLock);
    const TablesSnapshot tables = state.draws.tables();
    return report(state, controls, *tables);
}

SchemeEvaluator::SchemeEvaluator(AppState& state, std::function<SchemeControls()> controls,
                                 std::function<void(EvaluationResult)> deliver)
    : m_worker([&state, controls = std::move(controls), deliver = std::move(deliver)] {
          EvaluationResult result = EvaluateAllSchemes(state, controls());
          if (deliver)
              deliver(std::move(result));
      }) {}

} // namespace zorvane
