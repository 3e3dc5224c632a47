#include "feed/FeedServer.h"

#include "draws/TimeUtil.h"
#include "platform/Gbk.h"
#include "platform/Gunzip.h"
#include "platform/SplitText.h"
#include "platform/TextNumber.h"

#include <httplib.h>

namespace zorvane::feed {
namespace {

std::string spaced(const std::string& numbers) {
    std::string text = numbers;
    std::replace(text.begin(), text.end(), ',', ' ');
    return text;
}

} // namespace

FeedServer::FeedServer(FeedDraws draws, const Clock& clock, FeedFaults faults,
                       std::uint64_t faultSeed)
    : m_draws(std::move(draws)), m_clock(clock), m_faults(std::move(faults)), m_random(faultSeed) {}

FeedServer::~FeedServer() {
    stop();
}

int FeedServer::start(int port) {
    m_server = std::make_unique<httplib::Server>();
    // Request bodies are capped at 64 KiB.
    m_server->set_payload_max_length(64 * 1024);
    m_server->Get("/award/zrvq/",
                  [this](const httplib::Request& q, httplib::Response& r) { servePage(q, r); });
    // The eight digits are captured into request.matches[1], which servePage reads as the day.
    m_server->Get(R"(/award/zrvq/(\d{8})\.html)",
                  [this](const httplib::Request& q, httplib::Response& r) { servePage(q, r); });
    m_server->Post("/varnok_php/soft_list.php",
                   [this](const httplib::Request& q, httplib::Response& r) {
                       record(q);
                       if (beforeAnswer(r))
                           answer(r, vendorReply(q.body), "text/plain");
                   });
    m_server->Get("/varnok_php/time.php", [this](const httplib::Request& q, httplib::Response& r) {
        record(q);
        if (beforeAnswer(r))
            answer(r, std::to_string(m_clock.nowSeconds()), "text/plain");
    });
    // Port 0 asks the library for any free port; a failed fixed bind becomes 0, and so does a
    // non-positive result.
    m_port = port == 0 ? m_server->bind_to_any_port("127.0.0.1")
                       : (m_server->bind_to_port("127.0.0.1", port) ? port : 0);
    if (m_port <= 0) {
        m_port = 0;
        return 0;
    }
    // The thread starts only after a successful bind, so a failed start leaves no thread to join.
    m_thread = std::thread([this] { m_server->listen_after_bind(); });
    return m_port;
}

void FeedServer::stop() {
    {
        std::lock_guard lock(m_mutex);
        // The flag is set under the lock so that a handler inside wait_for sees it when it is
        // woken.
        m_stopped = true;
    }
    m_stopping.notify_all(); // delayed answers end now
    if (m_server)
        m_server->stop();
    if (m_thread.joinable())
        m_thread.join();
}

void FeedServer::setFaults(const FeedFaults& faults) {
    std::lock_guard lock(m_mutex);
    m_faults = faults;
}

FeedFaults FeedServer::faults() const {
    std::lock_guard lock(m_mutex);
    return m_faults;
}

std::vector<SeenRequest> FeedServer::seenRequests() const {
    std::lock_guard lock(m_mutex);
    return m_seen;
}

void FeedServer::record(const httplib::Request& request) {
    SeenRequest seen{request.method, request.path, {}, request.body};
    for (const auto& [name, value] : request.headers)
        seen.headers.emplace_back(name, value);
    {
        std::lock_guard lock(m_mutex);
        m_seen.push_back(std::move(seen));
    }
    // The server library would gzip every text answer for a client that accepts gzip; the feed
    // decides about gzip itself (FeedFaults::gzip), so the header goes once it is recorded. The
    // request object belongs to the server and is not const itself.
    const_cast<httplib::Request&>(request).headers.erase("Accept-Encoding");
}

bool FeedServer::beforeAnswer(httplib::Response& response) {
    // wait_for releases the lock while it waits and returns early once m_stopped is set; the lock
    // is held again afterwards for the random draw.
    std::unique_lock lock(m_mutex);
    if (m_faults.delay.count() > 0)
        m_stopping.wait_for(lock, m_faults.delay, [this] { return m_stopped; });
    // Each request draws a number in [0, 1), so with a failureRate of 0.25 about one request in
    // four gets status 500.
    if (m_faults.failureRate > 0 &&
        std::uniform_real_distribution<double>(0, 1)(m_random) < m_faults.failureRate) {
        response.status = 500;
        response.set_content("<html><body>500 服务器忙</body></html>", "text/html; charset=utf-8");
        return false;
    }
    return true;
}

void FeedServer::answer(httplib::Response& response, std::string text,
                        const std::string& type) const {
    // The faults are copied once, so a single answer never mixes two settings.
    const FeedFaults f = faults();
    const bool gbk = f.charset == "gbk";
    // Charset conversion comes first, so gzip compresses the converted bytes.
    if (gbk)
        text = gbk::fromUtf8Lenient(text);
    if (f.gzip) {
        text = GzipBody(text);
        // Truncation halves the compressed bytes, for example 200 become 100, and the client
        // receives a cut stream.
        if (f.truncateGzip)
            text.resize(text.size() / 2);
        response.set_header("Content-Encoding", "gzip");
    }
    // The Content-Type names the charset whether or not the body is gzipped.
    response.set_content(text, type + "; charset=" + (gbk ? "gbk" : "utf-8"));
}

void FeedServer::servePage(const httplib::Request& request, httplib::Response& response) {
    record(request);
    if (!beforeAnswer(response))
        return;
    // Without a date in the path, the feed's current day is served.
    DateTime day = TimeUtil::FromUnixTime(m_clock.nowSeconds());
    if (request.matches.size() > 1) {
        const std::string date = request.matches[1];
        const int year = static_cast<int>(toInteger(date.substr(0, 4)));
        const int month = static_cast<int>(toInteger(date.substr(4, 2)));
        const int dayOfMonth = static_cast<int>(toInteger(date.substr(6, 2)));
        const DateTime asked{year, month, dayOfMonth, 0, 0, 0};
        // An impossible date or a day after the feed's today gets 404, while earlier days and
        // today are served.
        if (!TimeUtil::IsValidDate(year, month, dayOfMonth) ||
            TimeUtil::ToUnixSeconds(asked) > TimeUtil::ToUnixSeconds(day.date())) {
            response.status = 404;
            response.set_content("<html><body>404</body></html>", "text/html; charset=utf-8");
            return;
        }
        day = asked;
    }
    // A garbage page still goes through answer with the charset and gzip settings, and it replaces
    // only pages whose date was accepted.
    if (faults().garbagePage) {
        answer(response,
               "<html><head><title>维护中</title></head><body><p>网站维护中，请稍后访问。</p></"
               "body></html>",
               "text/html");
        return;
    }
    answer(response, dayPage(day.year, day.month, day.day), "text/html");
}

std::string FeedServer::dayPage(int year, int month, int day) const {
    const std::vector<std::optional<FeedDraw>> draws =
        m_draws.dayDraws(year, month, day, m_clock.nowSeconds());
    char date[16];
    std::snprintf(date, sizeof date, "%04d%02d%02d", year, month, day);
    std::string page = "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>开奖结果 " +
                       std::string(date) +
                       "</title></head>\n<body><h1>每日开奖结果</h1>\n<table class=\"award\">\n"
                       "<tr><th>期号</th><th>开奖号码</th><th>期号</th><th>开奖号码</th><th>期号</"
                       "th><th>开奖号码</th></tr>\n";
    // Forty rows of three columns cover 120 serials; column k holds serial (k − 1) × 40 + row, so
    // row 2, column 3 is serial 82.
    for (int l = 1; l <= 40; ++l) {
        page += "<tr class=\"draws\">";
        for (int k = 1; k <= 3; ++k) {
            const int serial = (k - 1) * 40 + l;
            char period[16];
            // The period code is a two-digit year, month and day plus a three-digit serial, eleven
            // characters in all; period + 6 skips the date and leaves only the serial, for example
            // 082.
            std::snprintf(period, sizeof period, "%02d%02d%02d%03d", year % 100, month, day,
                          serial);
            const std::optional<FeedDraw>& draw = draws[static_cast<std::size_t>(serial - 1)];
            // A serial not yet published gets an empty data-win-number and -- in its number cell.
            page += "<td class=\"start\" data-win-number='" +
                    (draw ? spaced(draw->numbers) : std::string()) + "' data-period=\"" + period +
                    "\">" + std::string(period + 6) + "</td><td>" +
                    (draw ? spaced(draw->numbers) : std::string("--")) + "</td>";
        }
        page += "</tr>\n";
    }
    page += "</table>\n</body></html>\n";
    return page;
}

std::string FeedServer::vendorReply(const std::string& body) const {
    bool lottery = false;
    bool game = false;
    long long count = -1;
    // The body is split at | into key=value pairs; a pair without = is skipped, and a later hqsl
    // replaces an earlier one.
    for (const std::string_view pair : SplitText(body, '|')) {
        const std::size_t eq = pair.find('=');
        if (eq == std::string_view::npos)
            continue;
        const std::string_view key = pair.substr(0, eq);
        const std::string_view value = pair.substr(eq + 1);
        lottery = lottery || (key == "hqsjxl" && value == "caipiao");
        game = game || (key == "cpmc" && value == "zrvq");
        if (key == "hqsl")
            count = toInteger(value);
    }
    // The reply is empty unless both keys match and the count is at least 1.
    if (!lottery || !game || count < 1)
        return {};
    std::string reply;
    // The count is capped at 5000 draws, returned oldest first; records are joined with %, each
    // one being the long period, the numbers and the draw time separated by |.
    for (const FeedDraw& draw :
         m_draws.newest(static_cast<int>(std::min<long long>(count, 5000)), m_clock.nowSeconds()))
        reply += (reply.empty() ? "" : "%") + draw.period.longForm() + "|" + draw.numbers + "|" +
                 draw.drawTime;
    return reply;
}

} // namespace zorvane::feed
