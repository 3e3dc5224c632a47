#pragma once

// Everything the program keeps for its whole run, in one object created by the program's entry
// and passed by reference. Members keep the names the rest of the program knows them by.
//
// Threads: the draw data (`draws`) guards itself and hands out snapshots; the plain values
// below are written on the window thread or by start-up before the window uses them.

#include "app/AppConfig.h"
#include "draws/DrawStore.h"
#include "draws/TimeUtil.h"
#include "formula/FormulaRecord.h"
#include "formula/PlayType.h"
#include "platform/Clock.h"
#include "schemes/Scheme.h"

#include <array>
#include <atomic>
#include <mutex>
#include <string>
#include <vector>

namespace zorvane {

struct AppState {
    explicit AppState(Clock& clock) : clock(clock), timeUtil(clock) {}
    AppState(const AppState&) = delete;
    AppState& operator=(const AppState&) = delete;

    Clock& clock;
    TimeUtil timeUtil;
    AppConfig appConfig;

    // HistoryList, KnownPeriods, DrawHistory, PositionDigitTable, NextPeriod, HistoryTarget.
    DrawStore draws;

    std::vector<std::string> formulaElementList;
    FormulaTable formulaTable; // replaced wholesale by each search; changed on the window thread
    std::atomic<int> formulaQuota{0};
    int verifyPeriods = 0;
    int defaultStartRow = 0;

    // The schemes and the formula records they walk: EvaluateAllSchemes and every handler that
    // changes either table hold schemeLock, so they change on one owner at a time.
    SchemeTable schemeTable;
    std::mutex schemeLock;

    PlayType playType;
    int numbersPerBet = 0;
    int chasePeriods = 0;

    std::string reportRtfHeader;
    std::array<std::string, 10> attemptLabels;
    std::vector<std::string> multiplierList;
    std::string reportNotice;

    std::mutex searchLock;
};

} // namespace zorvane
