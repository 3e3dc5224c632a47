/*
 * Finds the draws the history list lacks and enters them. FirstMissingPeriod takes the period
 * after the newest complete row. CatchUpDraws compares that period with the draw due now, and when
 * the list is behind it calls FetchDrawsSince. FetchDrawsSince tries the vendor service first and
 * then the results page of each day, and prefers whichever answer reaches back to the first
 * missing period. Each answer is cut to the asked range and ordered by within. CatchUpDraws then
 * enters the draws one by one through a pending row and AppendDraw, stopping at the first gap.
 */
#include "draws/MissedDraws.h"

#include "draws/DrawSchedule.h"
#include "draws/ResultsPageSource.h"
#include "draws/VendorSource.h"

#include <algorithm>

namespace zorvane {
namespace {

std::int64_t dayNumber(const PeriodParts& p) {
    // A whole-day count taken at midnight of the period's date, so the day numbers of two periods
    // differ by the calendar days between them.
    return TimeUtil::ToUnixSeconds({p.year, p.month, p.day, 0, 0, 0}) / 86400;
}

// The draws of `draws` from `first` to `last`, oldest first, each period once.
std::vector<LoadedDraw> within(const std::vector<LoadedDraw>& draws, const PeriodParts& first,
                               const PeriodParts& last) {
    // Each draw is paired with its numeric period key so that sorting and de-duplication compare
    // numbers. Draws for which KnownPeriodKey gives no key are dropped.
    std::vector<std::pair<std::int64_t, LoadedDraw>> keyed;
    for (const LoadedDraw& draw : draws) {
        const std::optional<std::int64_t> key = KnownPeriodKey(draw.period, draw.drawTime);
        if (key && *key >= PeriodNumber(first) && *key <= PeriodNumber(last))
            keyed.emplace_back(*key, draw);
    }
    // A stable sort keeps the source's order among equal keys, so the unique below keeps the first
    // copy of each period as it arrived.
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    keyed.erase(std::unique(keyed.begin(), keyed.end(),
                            [](const auto& a, const auto& b) { return a.first == b.first; }),
                keyed.end());
    std::vector<LoadedDraw> out;
    out.reserve(keyed.size());
    for (auto& [key, draw] : keyed)
        out.push_back(std::move(draw));
    return out;
}

} // namespace

int DrawsBetween(const PeriodParts& first, const PeriodParts& last) {
    // From 1211-118 to 1212-002: one day apart gives 120, plus 2 - 118 + 1, which is 5 draws (118,
    // 119, 120, 001, 002).
    const std::int64_t count =
        (dayNumber(last) - dayNumber(first)) * kDrawsPerDay + last.serial - first.serial + 1;
    // A negative count, where last is before first, gives 0. The cap keeps a very distant range
    // from overflowing int.
    return count < 0 ? 0 : static_cast<int>(std::min<std::int64_t>(count, 1'000'000'000));
}

std::optional<PeriodParts> FirstMissingPeriod(const DrawStore& store) {
    // The list is read from its front, newest first. Pending rows are skipped, so the first
    // complete row decides the result.
    for (const HistoryRow& row : store.historyList()) {
        if (row.pending())
            continue;
        const std::optional<DateTime> time = TimeUtil::ParseDateTime(row.drawTime);
        // An unreadable time or period on that row gives nothing rather than a guess taken from an
        // older row.
        if (!time)
            return std::nullopt;
        // The row's display period carries no year, so it is dated with the year of the draw date
        // DrawDateOf gives for the row's time.
        const std::optional<PeriodParts> period = ParsePeriod(row.period, DrawDateOf(*time).year);
        if (!period)
            return std::nullopt;
        return FollowingDraw(*period);
    }
    return std::nullopt;
}

std::optional<DrawsSince> FetchDrawsSince(const FetchSources& sources, const TimeUtil& time,
                                          const PeriodParts& first, const PeriodParts& last,
                                          std::stop_token stop, std::string* problem) {
    std::string problems;
    std::string vendorProblem;
    std::optional<DrawsSince> found;
    if (sources.vendor && !sources.vendor->vendorServer().empty()) {
        // The service gives the newest draws: as many as reach back from now to `first`, and
        // one more.
        const int count = std::min(
            DrawsBetween(first, LatestDrawAtOrBefore(time.nowSeconds())) + 1, kMaxVendorDraws);
        if (std::optional<std::vector<LoadedDraw>> draws =
                FetchVendorDraws(*sources.vendor, time, count, stop, &vendorProblem)) {
            found = DrawsSince{within(*draws, first, last), std::string(kVendorSourceName)};
            // The vendor's answer returns at once only when its oldest kept draw is exactly
            // `first`. Otherwise it is held as a fallback and the results pages are tried.
            if (!found->draws.empty() && found->draws.front().period == first.display())
                return found;
            vendorProblem = "the reply does not reach back to " + first.longForm();
        }
        problems = "数据服务：" + vendorProblem;
    }
    if (sources.http && !sources.resultsPage.baseUrl.empty()) {
        const DateTime today = time.now();
        std::vector<LoadedDraw> gathered;
        bool answered = false;
        int pages = 0;
        // One page is read per day from first's day on, at most kMaxPagesPerCall of them. A
        // failing page ends the loop, but the pages read before it still count.
        for (PeriodParts day = first; dayNumber(day) <= dayNumber(last) && pages < kMaxPagesPerCall;
             ++pages) {
            const bool isToday =
                day.year == today.year && day.month == today.month && day.day == today.day;
            std::string pageProblem;
            // Today's page is asked for with no date; earlier days are asked for by their date.
            std::optional<std::vector<LoadedDraw>> draws = FetchResultsPageDraws(
                *sources.http, sources.resultsPage,
                isToday ? std::nullopt
                        : std::optional<DateTime>(DateTime{day.year, day.month, day.day, 0, 0, 0}),
                stop, &pageProblem);
            if (!draws) {
                problems +=
                    (problems.empty() ? "" : "；") + std::string("开奖网页：") + pageProblem;
                break;
            }
            answered = true;
            gathered.insert(gathered.end(), draws->begin(), draws->end());
            const DateTime next = TimeUtil::AddDays({day.year, day.month, day.day, 0, 0, 0}, 1);
            day = {next.year, next.month, next.day, 1};
        }
        if (answered) {
            // The pages win when the vendor gave nothing or when the pages reach back to `first`.
            // Otherwise the vendor's answer is returned below, even if it is short.
            DrawsSince pages{within(gathered, first, last), std::string(kResultsPageSourceName)};
            // The pages win when they reach further back than the vendor's reply.
            if (!found || (!pages.draws.empty() && pages.draws.front().period == first.display()))
                return pages;
        }
    }
    // Holds each source's failure, joined with "；". It is written only on the paths that did not
    // return early above.
    if (problem)
        *problem = problems;
    return found;
}

std::optional<CatchUp> CatchUpDraws(DrawStore& store, const FetchSources& sources,
                                    const TimeUtil& time, std::stop_token stop,
                                    std::string* problem) {
    const std::optional<PeriodParts> first = FirstMissingPeriod(store);
    const PeriodParts due = LatestDrawAtOrBefore(time.nowSeconds());
    // For example, when the first missing period is the draw due now, the result is nothing: that
    // draw is left to the ordinary update.
    if (!first || PeriodNumber(*first) >= PeriodNumber(due))
        return std::nullopt;
    std::optional<DrawsSince> fetched = FetchDrawsSince(sources, time, *first, due, stop, problem);
    // No source answered: an empty CatchUp with answered false, distinct from the nothing returned
    // when the list is not behind.
    if (!fetched)
        return CatchUp{};
    CatchUp caughtUp{true, {}, fetched->source};
    PeriodParts expected = *first;
    // Draws must follow on from `first` without a gap. The first draw out of sequence ends the
    // loop, so no hole is entered.
    for (const LoadedDraw& draw : fetched->draws) {
        if (draw.period != expected.display())
            break; // a draw the source lacks: the rest waits for it
        // Each draw gets its own pending row before AppendDraw fills it, the same steps a live
        // draw takes.
        store.openPendingRow(draw.period);
        if (!AppendDraw(store, draw.period, draw.numbers, draw.drawTime))
            break;
        // The row just filled is read back as the newest row and reported.
        if (std::optional<HistoryRow> row = store.newestRow())
            caughtUp.entered.push_back(*row);
        expected = FollowingDraw(expected);
    }
    // An answer that entered nothing and left no problem is reported as the first missing period
    // not being published yet.
    if (caughtUp.entered.empty() && problem && problem->empty())
        *problem = "draw " + first->longForm() + " not published yet";
    return caughtUp;
}

} // namespace zorvane
