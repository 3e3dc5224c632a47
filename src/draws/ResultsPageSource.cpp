#include "draws/ResultsPageSource.h"

#include "draws/DrawSchedule.h"
#include "draws/Period.h"
#include "platform/Regex.h"
#include "platform/TextNumber.h"

#include <algorithm>
#include <deque>
#include <unordered_set>

namespace zorvane {
namespace {

using PageTable = std::vector<std::vector<ResultsPageCell>>;

void setProblem(std::string* problem, std::string text) {
    if (problem)
        *problem = std::move(text);
}

std::optional<PageTable> readPage(HttpClient& http, const ResultsPageSite& site,
                                  const std::string& url, std::stop_token stop,
                                  std::string* problem) {
    HttpRequestFields fields;
    fields.url = url;
    fields.verb = "GET";
    fields.headers = std::string(kResultsPageHeaders);
    fields.cookies = "1"; // a fixed Cookie line instead of the stored cookies
    fields.timeout = site.timeout;
    // Nothing caches answers on this side, so every read reaches the site.
    const HttpReply reply = http.HttpRequest(fields, stop);
    if (!reply.ok) {
        setProblem(problem, url + ": " + reply.error);
        return std::nullopt;
    }
    // The decoded prefix of a broken gzip stream holds some of the table's rows and not others;
    // taken, it would leave holes in the history that no later page fills.
    if (!reply.bodyComplete) {
        setProblem(problem, url + ": the gzip stream broke off");
        return std::nullopt;
    }
    std::optional<PageTable> table = ParseResultsPage(reply.body);
    if (!table)
        setProblem(problem,
                   url + ": no draw table on the page (HTTP " + std::to_string(reply.status) + ")");
    return table;
}

// A draw whose numbers are not five digits 0-9 never enters the list: in the tables it would
// end the program, and a later page could not correct it.
bool usable(const ResultsPageCell& cell) {
    return !cell.displayPeriod.empty() && ParseDrawNumbers(cell.numbers).has_value();
}

std::string drawTimeOf(const ResultsPageCell& cell) {
    const std::optional<PeriodParts> parts = ParsePeriod(cell.longPeriod, 0);
    return parts ? TimeUtil::FormatDateTime(DrawTimeOf(*parts)) : std::string();
}

// Cell (column k, row l), both one-based; nothing when the row has fewer than k cells.
const ResultsPageCell* cellAt(const PageTable& table, std::size_t k, std::size_t l) {
    const std::vector<ResultsPageCell>& row = table[l - 1];
    return row.size() < k ? nullptr : &row[k - 1];
}

bool initialMode(DrawStore& store, HttpClient& http, const ResultsPageSite& site,
                 const TimeUtil& time, std::stop_token stop, std::string* problem) {
    if (store.historyTarget() < kInitialHistoryTarget)
        store.setHistoryTarget(kInitialHistoryTarget);
    const std::size_t target = static_cast<std::size_t>(store.historyTarget());

    // Gathered newest first, entered only when the target is reached, so a short load leaves
    // the list empty and the next attempt starts again in initial mode.
    std::deque<LoadedDraw> rows;
    std::unordered_set<std::string> taken;
    auto take = [&](const ResultsPageCell& cell) {
        if (!usable(cell) || store.isKnown(cell.displayPeriod) ||
            !taken.insert(cell.displayPeriod).second)
            return std::optional<LoadedDraw>();
        return std::optional<LoadedDraw>(
            LoadedDraw{cell.displayPeriod, cell.numbers, drawTimeOf(cell)});
    };

    const DateTime now = time.now();
    std::optional<PageTable> today =
        readPage(http, site, ResultsPageAddress(site, std::nullopt), stop, problem);
    if (!today)
        return false;
    for (std::size_t k = 1; k <= 3; ++k) {
        for (std::size_t l = 1; l <= today->size(); ++l) {
            const ResultsPageCell* cell = cellAt(*today, k, l);
            if (!cell)
                break;
            if (auto draw = take(*cell))
                rows.push_front(std::move(*draw));
        }
    }
    if (rows.size() < target) {
        std::optional<PageTable> yesterday = readPage(
            http, site, ResultsPageAddress(site, TimeUtil::AddDays(now, -1)), stop, problem);
        if (!yesterday)
            return false;
        for (std::size_t k = 3; k >= 1; --k) {
            for (std::size_t l = yesterday->size(); l >= 1; --l) {
                const ResultsPageCell* cell = cellAt(*yesterday, k, l);
                if (!cell)
                    break;
                if (auto draw = take(*cell))
                    rows.push_back(std::move(*draw));
            }
        }
    }
    if (rows.size() < target) {
        setProblem(problem, std::to_string(rows.size()) + " draws on the pages, " +
                                std::to_string(target) + " needed");
        return false;
    }
    for (const LoadedDraw& draw : rows)
        store.enterLoadedDraw(draw, DrawStore::Placement::Oldest);
    return store.historyRowCount() >= target;
}

bool updateMode(DrawStore& store, HttpClient& http, const ResultsPageSite& site,
                const TimeUtil& time, std::stop_token stop, std::string* problem) {
    const std::vector<HistoryRow> list = store.historyList();
    const std::string pending = list.front().period;
    const std::int64_t s =
        toInteger(std::string_view(pending).substr(pending.size() >= 3 ? pending.size() - 3 : 0));
    if (s == 0) {
        setProblem(problem, "the newest row " + pending + " has no serial");
        return false;
    }

    // The draw at 24:00 belongs to the day that has just ended: read that day's page then.
    const DateTime now = time.now();
    const DateTime yesterday = TimeUtil::AddDays(now, -1);
    const std::string mmdd = pending.substr(0, 4);
    const bool fromYesterday = mmdd != PadNumber(now.month, 2) + PadNumber(now.day, 2) &&
                               mmdd == PadNumber(yesterday.month, 2) + PadNumber(yesterday.day, 2);
    std::optional<PageTable> page =
        readPage(http, site,
                 ResultsPageAddress(site, fromYesterday ? std::optional(yesterday) : std::nullopt),
                 stop, problem);
    if (!page)
        return false;

    std::size_t c = static_cast<std::size_t>(s / 40 + 1);
    std::size_t r = static_cast<std::size_t>(s % 40);
    if (r == 0) {
        c -= 1;
        r = 40;
    }
    for (std::size_t k = c; k <= 3; ++k) {
        for (std::size_t l = (k == c ? r : 1); l <= page->size(); ++l) {
            const ResultsPageCell* cell = cellAt(*page, k, l);
            if (!cell)
                break;
            if (cell->displayPeriod != pending || store.isKnown(cell->displayPeriod) ||
                cell->numbers.empty())
                continue;
            // The time follows the previous draw on the timetable; without one, the period's own.
            std::optional<DateTime> previous;
            if (list.size() > 1)
                previous = TimeUtil::ParseDateTime(list[1].drawTime);
            const std::string drawTime =
                previous ? TimeUtil::FormatDateTime(TimeUtil::FromUnixTime(NextDrawTime(*previous)))
                         : drawTimeOf(*cell);
            if (AppendDraw(store, cell->displayPeriod, cell->numbers, drawTime))
                return true;
            setProblem(problem, "draw " + pending + " refused: \"" + cell->numbers + "\"");
            return false;
        }
    }
    setProblem(problem, "draw " + pending + " not on the page yet");
    return false;
}

} // namespace

std::optional<PageTable> ParseResultsPage(std::string_view page) {
    const Result<Regex> rowPattern = Regex::compile(kResultsRowPattern, {.dotAll = true});
    const Result<Regex> cellPattern = Regex::compile(kResultsCellPattern, {.dotAll = true});
    if (!rowPattern || !cellPattern)
        return std::nullopt;
    // An engine error refuses the page rather than reading part of it.
    const Result<std::vector<RegexMatch>> rows = rowPattern.value().findAll(page);
    if (!rows || rows.value().empty())
        return std::nullopt;
    PageTable table;
    table.reserve(rows.value().size());
    for (const RegexMatch& row : rows.value()) {
        const Result<std::vector<RegexMatch>> matches = cellPattern.value().findAll(row[1]);
        if (!matches)
            return std::nullopt;
        std::vector<ResultsPageCell> cells;
        for (const RegexMatch& match : matches.value()) {
            ResultsPageCell cell;
            cell.longPeriod = "20" + match[2];
            if (ParsePeriod(cell.longPeriod, 0))
                cell.displayPeriod = NormalisePeriod(cell.longPeriod, false, 0);
            cell.numbers = match[1];
            std::replace(cell.numbers.begin(), cell.numbers.end(), ' ', ',');
            cells.push_back(std::move(cell));
        }
        table.push_back(std::move(cells));
    }
    return table;
}

std::string ResultsPageAddress(const ResultsPageSite& site, const std::optional<DateTime>& day) {
    std::string base = site.baseUrl;
    while (!base.empty() && base.back() == '/')
        base.pop_back();
    std::string url = base + std::string(kResultsPagePath);
    if (day) {
        std::string date = TimeUtil::FormatDate(*day);
        std::erase(date, '-');
        url += date + ".html";
    }
    return url;
}

bool FetchFromResultsPage(DrawStore& store, HttpClient& http, const ResultsPageSite& site,
                          const TimeUtil& time, bool& first, std::stop_token stop,
                          std::string* problem) {
    if (site.baseUrl.empty()) {
        setProblem(problem, "no results site configured");
        return false;
    }
    if (store.historyRowCount() == 0) {
        first = true;
        return initialMode(store, http, site, time, stop, problem);
    }
    return updateMode(store, http, site, time, stop, problem);
}

} // namespace zorvane
