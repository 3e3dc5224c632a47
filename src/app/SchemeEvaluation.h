#pragma once

// Walking every scheme and showing the report: EvaluateAllSchemes after a new draw or any
// change of the scheme settings, and RebuildProfit after a change of the money settings.
// Both hold AppState::schemeLock while they walk; they may run on any thread and return what
// the window shows (report, balloon, the new first period of the statistics list) as values.
// SchemeEvaluator runs them off the window thread, coalescing requests.

#include "app/AppState.h"
#include "betting/ProfitSettings.h"
#include "platform/CoalescingWorker.h"
#include "schemes/SchemeReport.h"
#include "schemes/SchemeWalk.h"

#include <functional>
#include <optional>
#include <string>

namespace zorvane {

// The window's values the walks and the report read.
struct SchemeControls {
    int selectedTab = 1;             // 高级选择夹_方案_Zorvane: 0 = 综合, N = 方案N
    int tabCount = 10;               // tabs including 综合
    std::string chasePeriods = "3";  // 编辑框_追码期数_Zorvane
    std::string numbersPerBet = "5"; // 编辑框_预测号码个数_Zorvane
    bool popupResults = true;        // 选择框_弹出开奖结果
    bool multiColour = true;         // 选择框_显示多彩文本
    ProfitSettings profit; // money boxes and 组合框_起始统计期号 (statsStartPeriod)
    std::string firstStatisticsPeriod; // first item of 组合框_起始统计期号
    std::string predictStartPeriod;    // 编辑框_预测开始期号
};

struct EvaluationResult {
    std::optional<Balloon> balloon;
    std::optional<ReportView> report;
    // A period to insert as the new first item of 组合框_起始统计期号.
    std::optional<std::string> newStatisticsPeriod;
};

EvaluationResult EvaluateAllSchemes(AppState& state, const SchemeControls& controls);

// Re-walks every scheme that has a tab from the prediction start period with fresh money
// records; nothing unless profit display is on with a plan as long as the chase.
EvaluationResult RebuildProfit(AppState& state, const SchemeControls& controls);

// The report of the selected tab without walking (tab change, multi-colour switch).
std::optional<ReportView> ShowSchemeReport(AppState& state, const SchemeControls& controls);

// Runs EvaluateAllSchemes on a thread of its own; requests made while one runs fold into one
// more run. `controls` is read at the start of each run, `deliver` gets each result (on the
// worker thread: the window posts it to its own thread).
class SchemeEvaluator {
public:
    SchemeEvaluator(AppState& state, std::function<SchemeControls()> controls,
                    std::function<void(EvaluationResult)> deliver);
    void request() { m_worker.request(); }
    void waitIdle() { m_worker.waitIdle(); }

private:
    CoalescingWorker m_worker;
};

} // namespace zorvane
