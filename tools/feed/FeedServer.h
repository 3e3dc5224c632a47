#pragma once

// zorvane-feed's HTTP server, bound to 127.0.0.1 only: the results site (today's page at
// /award/zrvq/, earlier days at /award/zrvq/YYYYMMDD.html, in the table layout the results-page
// source parses), the vendor data service (POST /varnok_php/soft_list.php, reply records "%"
// and "|") and the server time (GET /varnok_php/time.php, decimal Unix seconds).
//
// Faults for tests can be switched at any time: gzip, the charset, a delay before each answer,
// a share of requests failing with status 500, a gzip stream cut in half, a page whose layout
// no longer matches. Tests run it in-process; the zorvane-feed program wraps it.

#include "feed/FeedDraws.h"
#include "platform/Clock.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
struct Request;
struct Response;
} // namespace httplib

namespace zorvane::feed {

struct FeedFaults {
    bool gzip = false;
    std::string charset = "utf-8"; // or "gbk"
    std::chrono::milliseconds delay{0};
    double failureRate = 0;    // 0..1, share of requests answered with status 500
    bool truncateGzip = false; // with gzip: only the first half of the stream
    bool garbagePage = false;  // result pages without the draw table
};

// One request as the server saw it.
struct SeenRequest {
    std::string method;
    std::string path;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
};

class FeedServer {
public:
    FeedServer(FeedDraws draws, const Clock& clock, FeedFaults faults = {},
               std::uint64_t faultSeed = 1);
    ~FeedServer();
    FeedServer(const FeedServer&) = delete;
    FeedServer& operator=(const FeedServer&) = delete;

    // Binds 127.0.0.1:`port` (0: a free port) and serves on a thread of its own. The bound
    // port, or 0 when binding failed.
    int start(int port = 0);
    void stop();
    int port() const { return m_port; }
    std::string baseUrl() const { return "http://127.0.0.1:" + std::to_string(m_port); }

    void setFaults(const FeedFaults& faults);
    std::vector<SeenRequest> seenRequests() const;

    // The page of a day as served (before charset and gzip).
    std::string dayPage(int year, int month, int day) const;
    // The reply of the vendor data service to a request body.
    std::string vendorReply(const std::string& body) const;

private:
    FeedFaults faults() const;
    // Logs the request and keeps the server library from compressing the answer on its own.
    void record(const httplib::Request& request);
    // Applies delay and failure; false when the request is to fail.
    bool beforeAnswer(httplib::Response& response);
    void answer(httplib::Response& response, std::string text, const std::string& type) const;
    void servePage(const httplib::Request& request, httplib::Response& response);

    FeedDraws m_draws;
    const Clock& m_clock;
    std::unique_ptr<httplib::Server> m_server;
    std::thread m_thread;
    int m_port = 0;

    mutable std::mutex m_mutex;
    FeedFaults m_faults;
    std::mt19937_64 m_random;
    std::vector<SeenRequest> m_seen;
    std::condition_variable m_stopping;
    bool m_stopped = false;
};

} // namespace zorvane::feed
