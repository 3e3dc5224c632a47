#include "draws/VendorSource.h"

#include "draws/DrawSchedule.h"
#include "draws/Period.h"
#include "platform/SplitText.h"

#include <map>
#include <optional>
#include <vector>

namespace zorvane {
namespace {

void setProblem(std::string* problem, std::string text) {
    if (problem)
        *problem = std::move(text);
}

std::optional<std::string> exchange(VendorDataCall& vendor, int count, std::stop_token stop,
                                    std::string* problem) {
    const std::string server = vendor.vendorServer();
    if (server.empty()) {
        setProblem(problem, "no vendor server configured");
        return std::nullopt;
    }
    std::string address = server;
    while (!address.empty() && address.back() == '/')
        address.pop_back();
    address += kVendorServicePath;
    Result<std::string> reply = vendor.call(address, "POST", VendorRequestBody(count), "", 0, stop);
    if (!reply || reply.value().empty()) {
        setProblem(problem, address + ": " + (reply ? "empty reply" : reply.error()));
        return std::nullopt;
    }
    return std::move(reply).value();
}

// One reply record checked field by field. The period must be well-formed and the numbers five
// digits 0-9; a time that does not parse, is not on the period's day or not in its timetable
// slot is replaced by the timetable's time, so no text of the reply reaches the history as is.
struct VendorRecord {
    PeriodParts period;
    LoadedDraw draw;
};

std::optional<VendorRecord> checkRecord(const std::vector<std::string_view>& fields,
                                        const DateTime& now) {
    if (fields.size() < 3 || !ParseDrawNumbers(fields[1]))
        return std::nullopt;
    std::optional<DateTime> time;
    if (fields[2].size() == 19)
        time = TimeUtil::ParseDateTime(fields[2]);
    // A display period has no year: the time's, else the latest year not after today.
    std::optional<PeriodParts> period =
        ParsePeriod(fields[0], time ? DrawDateOf(*time).year : now.year);
    if (period && !time && fields[0].size() == 8 &&
        TimeUtil::ToUnixSeconds(DrawTimeOf(*period)) > TimeUtil::ToUnixSeconds(now) + 86400)
        period = ParsePeriod(fields[0], now.year - 1);
    if (!period)
        return std::nullopt;
    const PeriodParts& p = *period;
    if (time && !IsInSlotOf(p, TimeUtil::ToUnixSeconds(*time)))
        time.reset();
    return VendorRecord{p, LoadedDraw{p.display(), std::string(fields[1]),
                                      TimeUtil::FormatDateTime(time ? *time : DrawTimeOf(p))}};
}

bool initialMode(DrawStore& store, VendorDataCall& vendor, const TimeUtil& time,
                 std::stop_token stop, std::string* problem) {
    if (store.historyTarget() < kInitialHistoryTarget)
        store.setHistoryTarget(kInitialHistoryTarget);
    const int target = store.historyTarget();
    const std::optional<std::string> reply = exchange(vendor, target, stop, problem);
    if (!reply)
        return false;

    // Keyed by the long period, so the draws come out oldest first whatever the reply's order;
    // of a period given twice the later record wins, as walking the reply backwards would.
    const DateTime now = time.now();
    std::map<std::string, LoadedDraw> byPeriod;
    int unusable = 0;
    int repeated = 0;
    for (std::string_view record : SplitText(*reply, '%')) {
        if (record.empty())
            continue;
        const std::optional<VendorRecord> checked = checkRecord(SplitText(record, '|'), now);
        if (!checked || store.isKnown(checked->period.longForm())) {
            unusable += checked ? 0 : 1;
            continue;
        }
        auto [it, inserted] = byPeriod.insert_or_assign(checked->period.longForm(), checked->draw);
        repeated += inserted ? 0 : 1;
    }
    if (static_cast<int>(byPeriod.size()) < target) {
        setProblem(problem, std::to_string(byPeriod.size()) + " usable draws in the reply, " +
                                std::to_string(target) + " needed");
        return false;
    }
    // Gathered first and entered only when the target is reached, so a short reply leaves the
    // list empty and the next attempt starts again in initial mode.
    for (auto it = byPeriod.rbegin(); it != byPeriod.rend(); ++it)
        store.enterLoadedDraw(it->second, DrawStore::Placement::Oldest);
    std::string notice;
    if (unusable > 0)
        notice = std::to_string(unusable) + " unusable records left out";
    if (repeated > 0)
        notice += (notice.empty() ? "" : ", ") + std::to_string(repeated) +
                  " repeated periods entered once";
    setProblem(problem, notice);
    return static_cast<int>(store.historyRowCount()) >= target;
}

bool updateMode(DrawStore& store, VendorDataCall& vendor, const TimeUtil& time,
                std::stop_token stop, std::string* problem) {
    const std::optional<std::string> reply = exchange(vendor, 1, stop, problem);
    if (!reply)
        return false;
    // One record is expected; anything after a "%" is not part of it.
    const std::vector<std::string_view> fields = SplitText(SplitText(*reply, '%').front(), '|');
    if (fields.size() < 3) {
        setProblem(problem, "no usable record in the reply");
        return false;
    }
    const std::optional<HistoryRow> newest = store.newestRow();
    const std::string period = NormalisePeriod(fields[0], false, time.now().year);
    if (!newest || period != newest->period || fields[1].empty()) {
        setProblem(problem,
                   "draw " + (newest ? newest->period : std::string("?")) + " not published yet");
        return false;
    }
    const std::optional<VendorRecord> checked = checkRecord(fields, time.now());
    if (!checked) {
        setProblem(problem, "draw " + period + " refused: \"" + std::string(fields[1]) + "\"");
        return false;
    }
    if (store.isKnown(checked->period.longForm())) {
        setProblem(problem, "draw " + period + " is known already");
        return false;
    }
    if (AppendDraw(store, checked->draw.period, checked->draw.numbers, checked->draw.drawTime))
        return true;
    setProblem(problem, "draw " + period + " refused: \"" + std::string(fields[1]) + "\"");
    return false;
}

} // namespace

std::optional<std::vector<LoadedDraw>> FetchVendorDraws(VendorDataCall& vendor,
                                                        const TimeUtil& time, int count,
                                                        std::stop_token stop,
                                                        std::string* problem) {
    const std::optional<std::string> reply = exchange(vendor, count, stop, problem);
    if (!reply)
        return std::nullopt;
    const DateTime now = time.now();
    std::map<std::string, LoadedDraw> byPeriod; // oldest first, each period once
    for (std::string_view record : SplitText(*reply, '%'))
        if (const std::optional<VendorRecord> checked = checkRecord(SplitText(record, '|'), now))
            byPeriod.insert_or_assign(checked->period.longForm(), checked->draw);
    std::vector<LoadedDraw> draws;
    draws.reserve(byPeriod.size());
    for (auto& [period, draw] : byPeriod)
        draws.push_back(std::move(draw));
    return draws;
}

std::string VendorRequestBody(int count) {
    return "hqsjxl=caipiao|cpmc=zrvq|hqsl=" + std::to_string(count) + "|";
}

bool FetchFromVendor(DrawStore& store, VendorDataCall& vendor, const TimeUtil& time, bool& first,
                     std::stop_token stop, std::string* problem) {
    if (store.historyRowCount() == 0) {
        first = true;
        return initialMode(store, vendor, time, stop, problem);
    }
    return updateMode(store, vendor, time, stop, problem);
}

} // namespace zorvane
