#pragma once

// The two search pipelines and their verify actions as an engine: generation, seed
// verification and ordering, child formulas, final verification and ordering, the formula
// list, the scheme rebuild hand-off. The engine takes plain settings and a tables snapshot and
// returns the new FormulaTable; it never reads controls and never touches the window. Progress
// lines and messages are events (SearchHooks).
//
// Verification runs on the ThreadPool over a snapshot compiled once (CompiledHistory); each
// formula is compiled once. Results do not depend on the number of threads. The run functions
// block their caller: the window starts them through SearchJob (SearchJob.h).

#include "draws/DrawStore.h"
#include "formula/Generation.h"
#include "formula/PlayType.h"
#include "formula/Ranking.h"
#include "formula/SearchProgress.h"
#include "formula/stats/Chance.h"
#include "platform/CancelToken.h"
#include "platform/ThreadPool.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace zorvane {

inline constexpr std::string_view kNothingToVerifyMessage =
    "无可验证公式,请点击搜索按钮直接搜索并验证。";

// VerifyPeriods and DefaultStartRow after the clamping every search and verify action does.
struct VerifyWindow {
    int verifyPeriods = 0;
    int defaultStartRow = 0;
    bool periodsChanged = false; // the 公式验证期数 box now shows verifyPeriods
};

// If (R - 10) - V > 0 the start row is R - V; otherwise V becomes R - 10 and the start row 10.
VerifyWindow ClampVerifyWindow(int rows, int verifyPeriods);

// The period (display form) of the first draw a verification over V periods predicts, the one
// V - 1 places below the newest; empty when there is none.
std::string PredictStartPeriod(const HistoryTables& tables, int verifyPeriods);

// The entries of 起始统计期号 after a first-pipeline search: the next period, then the periods
// of the newest V draws, newest first.
std::vector<std::string> StartPeriodChoices(const HistoryTables& tables, int verifyPeriods);

struct SearchSettings {
    PlayType playType;
    int numbersPerBet = 5;  // 每注预测码数
    int chasePeriods = 1;   // 追码期数, for the final verification
    int verifyPeriods = 30; // 公式验证期数, clamped
    int formulaQuota = 500; // 500, 1000, 2000 or 3000 (全部公式)
    std::vector<std::string> elementList;
    std::uint64_t seed = 0;
    ListSettings list;
};

// Called on the thread that runs the search; a window posts them to its own thread.
struct SearchHooks {
    ProgressSink progress;
    // A message box: title and text.
    std::function<void(std::string_view title, std::string_view text)> message;
    // The end of every final verification, after the list rows are made and before the
    // progress is cleared: the schemes are rebuilt from the ranked table, whose records may
    // receive their assignedScheme here.
    std::function<void(FormulaTable&)> rebuildSchemes;
};

struct SearchOutcome {
    FormulaTable formulaTable;
    FormulaList list; // the listed records of formulaTable; rows through ListRowAt
    VerifyWindow window;
    int formulaQuota = 0; // records verified by the final verification
    int generated = 0;    // formulas the generation made
    bool generationExhausted = false;
    bool nothingToVerify = false; // a verify action on an empty table: nothing was done
    bool cancelled = false;
    // The settings the final verification ran with and how many formulas it verified.
    ChanceBasis chance;
};

class SearchEngine {
public:
    SearchEngine(ThreadPool& pool, const Clock& clock) : m_pool(pool), m_clock(clock) {}

    // A search button: every stage from generation to the list and the scheme hand-off.
    SearchOutcome runSearch(Pipeline pipeline, const TablesSnapshot& tables,
                            const SearchSettings& settings, const SearchHooks& hooks,
                            const CancelToken& cancel = {});

    // A verify button: the final verification of `table` with the current settings.
    SearchOutcome runVerification(Pipeline pipeline, const TablesSnapshot& tables,
                                  FormulaTable table, const SearchSettings& settings,
                                  const SearchHooks& hooks, const CancelToken& cancel = {});

private:
    ThreadPool& m_pool;
    const Clock& m_clock;
};

} // namespace zorvane
