#include "draws/VendorSource.h"

#include "draws/Period.h"
#include "platform/SplitText.h"

#include <deque>
#include <unordered_set>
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

bool initialMode(DrawStore& store, VendorDataCall& vendor, const TimeUtil& time,
                 std::stop_token stop, std::string* problem) {
    if (store.historyTarget() < kInitialHistoryTarget)
        store.setHistoryTarget(kInitialHistoryTarget);
    const int target = store.historyTarget();
    const std::optional<std::string> reply = exchange(vendor, target, stop, problem);
    if (!reply)
        return false;

    // Gathered newest first and entered only when the target is reached, so a short reply
    // leaves the list empty and the next attempt starts again in initial mode.
    const int year = time.now().year;
    std::vector<LoadedDraw> rows;
    std::unordered_set<std::string> taken;
    const std::vector<std::string_view> records = SplitText(*reply, '%');
    for (auto it = records.rbegin(); it != records.rend(); ++it) {
        const std::vector<std::string_view> fields = SplitText(*it, '|');
        if (fields.size() < 3)
            continue;
        const std::string period = NormalisePeriod(fields[0], false, year);
        // A draw whose numbers are not five digits 0-9 never enters the list: in the tables it
        // would end the program.
        if (period.empty() || !ParsePeriod(fields[0], year) || !ParseDrawNumbers(fields[1]) ||
            store.isKnown(period) || !taken.insert(period).second)
            continue;
        rows.push_back({period, std::string(fields[1]), std::string(fields[2])});
    }
    if (static_cast<int>(rows.size()) < target) {
        setProblem(problem, std::to_string(rows.size()) + " usable draws in the reply, " +
                                std::to_string(target) + " needed");
        return false;
    }
    for (const LoadedDraw& draw : rows)
        store.enterLoadedDraw(draw, DrawStore::Placement::Oldest);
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
    if (!newest || period != newest->period || store.isKnown(period) || fields[1].empty()) {
        setProblem(problem,
                   "draw " + (newest ? newest->period : std::string("?")) + " not published yet");
        return false;
    }
    if (AppendDraw(store, period, std::string(fields[1]), std::string(fields[2])))
        return true;
    setProblem(problem, "draw " + period + " refused: \"" + std::string(fields[1]) + "\"");
    return false;
}

} // namespace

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
