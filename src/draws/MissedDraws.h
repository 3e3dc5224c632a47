#pragma once

// Draws missed while the program was closed or its sources were down. FetchDrawsSince asks the
// sources for every draw from a period on: the vendor data service for as many newest draws as
// reach back to it, else the results pages of its day and the days after. CatchUpDraws enters
// the draws the list lacks, in period order, each into its own pending row through AppendDraw,
// so the tables grow exactly as if each had arrived live; it stops at the first draw the
// sources do not have yet. Both run on the fetch-pass thread.

#include "draws/DrawStore.h"
#include "draws/FetchPass.h"
#include "draws/Period.h"

#include <optional>
#include <stop_token>
#include <string>
#include <vector>

namespace zorvane {

// The most draws asked of the vendor in one exchange, and the most pages read in one call.
inline constexpr int kMaxVendorDraws = 5000;
inline constexpr int kMaxPagesPerCall = 3;

// Draws from `first` to `last` (both included) on the timetable; 0 when `last` is earlier.
int DrawsBetween(const PeriodParts& first, const PeriodParts& last);

// The period after the newest complete row of the list (its year from the row's time).
std::optional<PeriodParts> FirstMissingPeriod(const DrawStore& store);

struct DrawsSince {
    std::vector<LoadedDraw> draws; // oldest first, from `first` on
    std::string source;            // kVendorSourceName or kResultsPageSourceName
};

// Up to `last`; nothing when no source answered.
std::optional<DrawsSince> FetchDrawsSince(const FetchSources& sources, const TimeUtil& time,
                                          const PeriodParts& first, const PeriodParts& last,
                                          std::stop_token stop, std::string* problem);

struct CatchUp {
    bool answered = false;           // a source answered
    std::vector<HistoryRow> entered; // oldest first
    std::string source;
};

// Nothing when the list is not behind (at most the draw due now is missing: the ordinary update
// fetches it).
std::optional<CatchUp> CatchUpDraws(DrawStore& store, const FetchSources& sources,
                                    const TimeUtil& time, std::stop_token stop,
                                    std::string* problem);

} // namespace zorvane
