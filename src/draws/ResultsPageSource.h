#pragma once

// FetchFromResultsPage: draws from the public results site, one page per day under
// "/award/zrvq/" (today's page) and "/award/zrvq/YYYYMMDD.html" (an earlier day). A page holds
// the day's 120 draws in a table of 40 rows and 3 columns (serial s in column (s-1)/40+1, row
// (s-1)%40+1), picked out by two patterns.
//
// Initial mode (empty draw list) loads today's draws and, below the target, yesterday's; update
// mode looks for the pending draw on the page of its day and appends it. Runs on the
// fetch-pass thread; the fetch pass serialises calls.

#include "draws/DrawStore.h"
#include "draws/HttpClient.h"
#include "draws/TimeUtil.h"

#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

namespace zorvane {

inline constexpr std::string_view kResultsPagePath = "/award/zrvq/";
inline constexpr std::string_view kResultsPageHeaders =
    "Connection: keep-alive\r\n"
    "Accept: text/html,application/xhtml+xml,application/xml;q=0.9,image/webp,*/*;q=0.8\r\n"
    "Upgrade-Insecure-Requests: 1\r\n"
    "User-Agent: Mozilla/5.0 (Windows NT 6.1; WOW64) AppleWebKit/537.36 (KHTML, like Gecko) "
    "Chrome/45.0.2454.101 Safari/537.36\r\n"
    "Accept-Encoding: gzip, deflate\r\n"
    "Accept-Language: zh-CN,zh;q=0.8\r\n";
inline constexpr std::string_view kResultsRowPattern = "<tr class=(.*?)</tr>";
inline constexpr std::string_view kResultsCellPattern =
    "<td class=\"start\" data-win-number='(.*?)' data-period=\"(.*?)\">";

// One table cell as the page gives it.
struct ResultsPageCell {
    std::string longPeriod;    // "20" + the nine digits of the page
    std::string displayPeriod; // "" when the period is malformed
    std::string numbers;       // the digits joined by ","; "" for a draw not yet held
};

// The table rows of a page, each with its cells in column order; nothing when the page has no
// table row at all. The rows and cells are those the two patterns find, found in one pass over
// the page (no re-scan after a row or cell that is never closed).
std::optional<std::vector<std::vector<ResultsPageCell>>> ParseResultsPage(std::string_view page);

// Why a parsed page cannot be trusted, or nothing: every cell with a draw must stand at the
// place of its serial (column (s-1)/40+1, row (s-1)%40+1), and all of them on one day. A page
// whose layout drifts (a cell missing or added) would otherwise shift draws onto wrong periods.
std::optional<std::string>
ResultsPageLayoutFault(const std::vector<std::vector<ResultsPageCell>>& table);

struct ResultsPageSite {
    std::string baseUrl;                  // scheme and host of the site, e.g. http://127.0.0.1:8080
    std::chrono::milliseconds timeout{0}; // 0: the HTTP default of 90 seconds
};

// Today's page (no date) or the page of `day`.
std::string ResultsPageAddress(const ResultsPageSite& site, const std::optional<DateTime>& day);

// The published draws of one page (today's without `day`), in serial order with the timetable's
// times; nothing when the page cannot be read or trusted.
std::optional<std::vector<LoadedDraw>> FetchResultsPageDraws(HttpClient& http,
                                                             const ResultsPageSite& site,
                                                             const std::optional<DateTime>& day,
                                                             std::stop_token stop = {},
                                                             std::string* problem = nullptr);

// Initial mode sets `first`; true when the list reached the history target. Update mode: true
// when the pending draw was appended. `problem`, when given, says why nothing came.
bool FetchFromResultsPage(DrawStore& store, HttpClient& http, const ResultsPageSite& site,
                          const TimeUtil& time, bool& first, std::stop_token stop = {},
                          std::string* problem = nullptr);

} // namespace zorvane
