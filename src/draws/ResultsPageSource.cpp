#include "draws/ResultsPageSource.h"

#include "draws/DrawSchedule.h"
#include "draws/Period.h"
#include "platform/TextNumber.h"

#include <algorithm>
#include <deque>
#include <initializer_list>
#include <unordered_set>

namespace zorvane {
namespace {

using PageTable = std::vector<std::vector<ResultsPageCell>>;

// The literal pieces of the row and cell patterns around their lazy groups.
constexpr std::string_view kRowOpen = "<tr class=";
constexpr std::string_view kRowClose = "</tr>";
constexpr std::string_view kCellOpen = "<td class=\"start\" data-win-number='";
constexpr std::string_view kCellMiddle = "' data-period=\"";
constexpr std::string_view kCellClose = "\">";
constexpr std::size_t kRowsPerColumn = 40;

// Every match, left to right, of the pattern pieces[0] (.*?) pieces[1] (.*?) ... with "."
// matching any byte, as the groups' texts one match after another; the same matches a
// backtracking engine finds, in time linear in the text. A lazy group ends at the first
// occurrence of the piece after it, and once a piece occurs nowhere after a start, it occurs
// nowhere after any later start either: no match remains.
std::vector<std::string_view> lazyMatches(std::string_view text,
                                          std::initializer_list<std::string_view> pieces) {
    std::vector<std::string_view> groups;
    std::size_t pos = 0;
    for (;;) {
        const std::string_view* piece = pieces.begin();
        std::size_t at = text.find(*piece, pos);
        if (at == std::string_view::npos)
            return groups;
        std::size_t groupStart = at + piece->size();
        const std::size_t found = groups.size();
        for (++piece; piece != pieces.end(); ++piece) {
            at = text.find(*piece, groupStart);
            if (at == std::string_view::npos) {
                groups.resize(found);
                return groups;
            }
            groups.push_back(text.substr(groupStart, at - groupStart));
            groupStart = at + piece->size();
        }
        pos = groupStart;
    }
}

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
    if (stop.stop_requested()) {
        setProblem(problem, url + ": stopped");
        return std::nullopt;
    }
    if (!table) {
        setProblem(problem,
                   url + ": no draw table on the page (HTTP " + std::to_string(reply.status) + ")");
        return std::nullopt;
    }
    if (std::optional<std::string> fault = ResultsPageLayoutFault(*table)) {
        setProblem(problem, url + ": " + *fault);
        return std::nullopt;
    }
    return table;
}

std::string drawTimeOf(const ResultsPageCell& cell) {
    const std::optional<PeriodParts> parts = ParsePeriod(cell.longPeriod, 0);
    return parts ? TimeUtil::FormatDateTime(DrawTimeOf(*parts)) : std::string();
}

// A draw whose numbers are not five digits 0-9 never enters the list: in the tables it would
// end the program, and a later page could not correct it.
bool usable(const ResultsPageCell& cell) {
    return !cell.displayPeriod.empty() && ParseDrawNumbers(cell.numbers).has_value();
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
        if (!usable(cell) || store.isKnown(cell.longPeriod) ||
            !taken.insert(cell.longPeriod).second)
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
    // Each page is one day in order; today's page must also follow yesterday's.
    for (std::size_t i = 1; i < rows.size(); ++i) {
        if (rows[i].drawTime >= rows[i - 1].drawTime) {
            setProblem(problem, "the pages are not in time order: draw " + rows[i].period +
                                    " of the earlier page is not older than " + rows[i - 1].period);
            return false;
        }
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
            if (cell->displayPeriod != pending || store.isKnown(cell->longPeriod) ||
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

std::optional<std::vector<LoadedDraw>> FetchResultsPageDraws(HttpClient& http,
                                                             const ResultsPageSite& site,
                                                             const std::optional<DateTime>& day,
                                                             std::stop_token stop,
                                                             std::string* problem) {
    const std::optional<PageTable> page =
        readPage(http, site, ResultsPageAddress(site, day), stop, problem);
    if (!page)
        return std::nullopt;
    std::vector<LoadedDraw> draws;
    for (std::size_t k = 1; k <= 3; ++k) {
        for (std::size_t l = 1; l <= page->size(); ++l) {
            const ResultsPageCell* cell = cellAt(*page, k, l);
            if (!cell)
                break;
            if (usable(*cell))
                draws.push_back({cell->displayPeriod, cell->numbers, drawTimeOf(*cell)});
        }
    }
    return draws;
}

std::optional<PageTable> ParseResultsPage(std::string_view page) {
    const std::vector<std::string_view> rows = lazyMatches(page, {kRowOpen, kRowClose});
    if (rows.empty())
        return std::nullopt;
    PageTable table;
    table.reserve(rows.size());
    for (std::string_view row : rows) {
        // Two groups a cell: the numbers and the period.
        const std::vector<std::string_view> groups =
            lazyMatches(row, {kCellOpen, kCellMiddle, kCellClose});
        std::vector<ResultsPageCell> cells;
        cells.reserve(groups.size() / 2);
        for (std::size_t g = 0; g + 1 < groups.size(); g += 2) {
            ResultsPageCell cell;
            cell.longPeriod = "20" + std::string(groups[g + 1]);
            if (ParsePeriod(cell.longPeriod, 0))
                cell.displayPeriod = NormalisePeriod(cell.longPeriod, false, 0);
            cell.numbers = groups[g];
            std::replace(cell.numbers.begin(), cell.numbers.end(), ' ', ',');
            cells.push_back(std::move(cell));
        }
        table.push_back(std::move(cells));
    }
    return table;
}

std::optional<std::string> ResultsPageLayoutFault(const PageTable& table) {
    std::string day;
    for (std::size_t l = 1; l <= table.size(); ++l) {
        for (std::size_t k = 1; k <= table[l - 1].size(); ++k) {
            const ResultsPageCell& cell = table[l - 1][k - 1];
            if (!usable(cell))
                continue;
            const std::size_t serial = (k - 1) * kRowsPerColumn + l;
            const std::string_view cellDay = std::string_view(cell.longPeriod).substr(0, 8);
            if (day.empty())
                day = cellDay;
            if (static_cast<std::size_t>(toInteger(cell.longPeriod.substr(8))) != serial ||
                cellDay != day)
                return "the draw table does not follow the page layout: column " +
                       std::to_string(k) + " row " + std::to_string(l) + " holds " +
                       cell.longPeriod + ", the place of serial " + PadNumber(serial, 3) + " of " +
                       day;
        }
    }
    return std::nullopt;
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
