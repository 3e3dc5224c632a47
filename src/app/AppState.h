#pragma once

// Everything the program keeps for its whole run, in one object created by the program's entry
// and passed by reference. Members keep the names the rest of the program knows them by.
//
// One owner thread. AppState belongs to the thread that created it: the window thread in the
// desktop program, the main thread in zorvane-cli. Only that thread reads or writes its
// members, with one exception: `draws` guards itself, so the fetch pass may enter draws from
// its own thread, and every reader takes an immutable snapshot (DrawStore::tables()).
// Long work runs off the owner thread in three steps:
//   1. on the owner, copy what the work reads into an input value (a tables snapshot, copies
//      of the tables and settings values it needs): MakeSchemeWalkInput, MakeSearchSettings;
//   2. on a worker, compute an outcome value from the input alone: RunSchemeWalks,
//      SearchEngine / SearchJob, the fetch pass;
//   3. back on the owner, apply the outcome: ApplySchemeWalks, ApplySearchOutcome,
//      ApplyBuildOutcome.
// A worker hands its outcome to the owner through a PostToOwner function (app/OwnerThread.h);
// SchemeEvaluator, StartFormulaSearch and LiveDraws do the posting themselves. Nothing here
// takes a lock: there is nothing to lock when one thread owns the data.
//
// `schemeRevision` counts the owner's changes of the schemes and of the formula table they
// walk. A walk's outcome carries the revision of its input; one taken before a later change is
// stale and dropped, so a search that replaced the formula table while a walk ran never gets
// the walk's counters written into the wrong rows.

#include "app/AppConfig.h"
#include "archive/DrawArchive.h"
#include "draws/DrawStore.h"
#include "draws/TimeUtil.h"
#include "formula/FormulaRecord.h"
#include "formula/PlayType.h"
#include "formula/stats/Chance.h"
#include "platform/Clock.h"
#include "schemes/Scheme.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zorvane {

struct AppState {
    explicit AppState(Clock& clock) : clock(clock), timeUtil(clock) {}
    AppState(const AppState&) = delete;
    AppState& operator=(const AppState&) = delete;

    Clock& clock; // thread-safe
    TimeUtil timeUtil;
    AppConfig appConfig;

    // HistoryList, KnownPeriods, DrawHistory, PositionDigitTable, NextPeriod, HistoryTarget.
    // Thread-safe (see above).
    DrawStore draws;
    // The owner's connection to the draw archive; none when it could not be opened.
    std::optional<DrawArchive> archive;

    std::vector<std::string> formulaElementList;
    FormulaTable formulaTable; // replaced wholesale by each search
    int formulaQuota = 0;
    int verifyPeriods = 0;
    int defaultStartRow = 0;
    ChanceBasis formulaChance; // what the formula table's chance figures are computed with

    SchemeTable schemeTable;
    std::uint64_t schemeRevision = 0; // see above

    PlayType playType;
    int numbersPerBet = 0;
    int chasePeriods = 0;

    std::string reportRtfHeader;
    std::array<std::string, 10> attemptLabels;
    std::vector<std::string> multiplierList;
    std::string reportNotice;
};

} // namespace zorvane
