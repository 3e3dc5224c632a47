#pragma once

// Walking every scheme and showing the report: EvaluateAllSchemes after a new draw or any
// change of the scheme settings, and RebuildProfit after a change of the money settings.
//
// Threads (see AppState.h): a walk runs in three steps. MakeSchemeWalkInput copies what the
// walks read (the schemes, the formula texts they use, the settings values, a tables snapshot)
// on the owner thread; RunSchemeWalks works on that copy alone and may run on any thread;
// ApplySchemeWalks puts its outcome into the state on the owner thread. An outcome whose input
// was taken before the owner changed the schemes or the formula table (AppState::schemeRevision)
// is stale and changes nothing. EvaluateAllSchemes and RebuildProfit run the three steps on the
// owner thread at once; SchemeEvaluator runs the walk off it.

#include "app/AppState.h"
#include "app/OwnerThread.h"
#include "betting/ProfitSettings.h"
#include "platform/CoalescingWorker.h"
#include "schemes/SchemeReport.h"
#include "schemes/SchemeWalk.h"

#include <functional>
#include <map>
#include <memory>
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

enum class WalkKind {
    EvaluateAll,   // EvaluateAllSchemes
    RebuildProfit, // RebuildProfit
};

// Everything a walk reads, copied from the state on the owner thread.
struct SchemeWalkInput {
    WalkKind kind = WalkKind::EvaluateAll;
    std::uint64_t revision = 0; // AppState::schemeRevision when the copy was taken
    SchemeControls controls;
    TablesSnapshot tables;
    std::string newestListPeriod; // row 0 of HistoryList (a pending row included)
    SchemeTable schemes;
    std::map<int, std::string> formulaOfRow; // the FormulaTable rows the schemes use
    // Their hold-out accuracies (percent; none: not checked) and how many formulas the search
    // that made them verified, for the report's chance figures.
    std::map<int, std::optional<double>> holdoutOfRow;
    std::int64_t formulasTried = 1;
    int formulaCount = 0;
    PlayType playType;
    int numbersPerBet = 0;
    int defaultStartRow = 0;
    std::array<std::string, 10> attemptLabels;
    MultiplierList multipliers;
    std::string reportNotice;
    int year = 0; // of the game clock, for the statistics list's next period
};

// What a walk changes, for the owner to apply.
struct SchemeWalkOutcome {
    std::uint64_t revision = 0;
    bool walked = false; // false: nothing to apply (no scheme on the selected tab, no profit)
    SchemeTable schemes;
    std::map<int, VerifyOutcome> formulaStatistics; // by FormulaTable row (1-based)
    int chasePeriods = 0;
    EvaluationResult result;
};

// Owner thread.
SchemeWalkInput MakeSchemeWalkInput(const AppState& state, const SchemeControls& controls,
                                    WalkKind kind);
// Any thread; reads only `input`.
SchemeWalkOutcome RunSchemeWalks(const SchemeWalkInput& input);
// Owner thread. Returns false (and changes nothing) for a stale outcome.
bool ApplySchemeWalks(AppState& state, const SchemeWalkOutcome& outcome);

// The three steps at once, on the owner thread.
EvaluationResult EvaluateAllSchemes(AppState& state, const SchemeControls& controls);

// Re-walks every scheme that has a tab from the prediction start period with fresh money
// records; nothing unless profit display is on with a plan as long as the chase. Owner thread.
EvaluationResult RebuildProfit(AppState& state, const SchemeControls& controls);

// The report of the selected tab without walking (tab change, multi-colour switch). Owner
// thread.
std::optional<ReportView> ShowSchemeReport(const AppState& state, const SchemeControls& controls);

// Runs EvaluateAllSchemes with its walk off the owner thread. Requests made while a walk runs
// fold into one more run after it, which copies the state as it is then. Create, request and
// destroy it on the owner thread: `controls` is read there when a run starts, and `deliver`
// gets each applied result there. A stale outcome (the owner changed the schemes meanwhile) is
// dropped and the walk runs again. Destruction waits for a running walk; an outcome posted for
// a destroyed evaluator is dropped.
class SchemeEvaluator {
public:
    SchemeEvaluator(AppState& state, PostToOwner post, std::function<SchemeControls()> controls,
                    std::function<void(EvaluationResult)> deliver);
    ~SchemeEvaluator();
    SchemeEvaluator(const SchemeEvaluator&) = delete;
    SchemeEvaluator& operator=(const SchemeEvaluator&) = delete;

    void request();
    // No walk running and none requested.
    bool idle() const { return !m_running && !m_pending; }

private:
    void start();
    void finished(const SchemeWalkOutcome& outcome);

    AppState& m_state;
    PostToOwner m_post;
    std::function<SchemeControls()> m_controls;
    std::function<void(EvaluationResult)> m_deliver;
    bool m_running = false;                    // owner thread only
    bool m_pending = false;                    // owner thread only
    std::shared_ptr<SchemeEvaluator*> m_alive; // posted tasks hold it weakly
    std::mutex m_inputMutex;
    SchemeWalkInput m_input; // handed to the worker; guarded by m_inputMutex
    CoalescingWorker m_worker;
};

} // namespace zorvane
