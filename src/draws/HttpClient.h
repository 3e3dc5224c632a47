#pragma once

// HttpRequest: one HTTP or HTTPS request with the program's rules, on a worker thread of its
// own while the caller waits with a time-out.
//
// The request is completed as the program always does: its agent; Accept, Referer and
// Accept-Language lines unless the caller's headers hold them; the caller's cookies as a
// "Cookie: " line (else the stored cookies of the host); Content-Type and Content-Length for a
// POST with a body; port 443 for https, else the port of the address. The reply's body is
// gunzipped when the headers announce gzip and turned into UTF-8: bodies sent as
// "charset=utf-8"/"utf8" are UTF-8 already, all others are read as GBK.
//
// Time-out: 0 means 90 seconds. A request that times out, or whose caller asks to stop, is
// cancelled cooperatively; its worker may still finish later, and that late answer goes
// nowhere (it lives in a shared state that only the worker still holds). The client joins
// every worker it started when it is destroyed. Any thread may call HttpRequest.

#include "draws/CookieStore.h"
#include "platform/Gunzip.h"
#include "platform/HttpTransport.h"

#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

namespace zorvane {

inline constexpr std::string_view kHttpAgent = "Mozilla/4.0 (compatible; MSIE 9.0; Windows NT 6.1)";
inline constexpr std::chrono::milliseconds kDefaultHttpTimeout{90'000};

struct HttpRequestFields {
    std::string url;     // "http://..." or "https://..."
    std::string verb;    // "GET", "POST" or "" (GET)
    std::string proxy;   // "" for a direct connection
    std::string headers; // extra header lines, each ending in "\r\n"
    std::string body;    // sent with POST
    std::string cookies; // value of the Cookie line; "" for the stored cookies
    bool noRedirect = false;
    std::chrono::milliseconds timeout{0}; // 0: 90 seconds
};

struct HttpReply {
    bool ok = false; // the exchange completed in time
    int status = 0;
    std::string headers;      // raw response headers
    std::string body;         // decoded, UTF-8; "" when not ok
    bool bodyComplete = true; // false: a gzip stream broke off and `body` is its decoded prefix
    std::string error;        // why not ok
};

// The header lines the request is sent with, or nothing for a verb other than GET and POST.
std::optional<std::vector<std::string>> CompleteRequestHeaders(const HttpRequestFields& fields,
                                                               const std::string& storedCookies);

// The transport request for `fields` (address, port, verb, proxy, headers, redirects).
std::optional<TransportRequest> BuildTransportRequest(const HttpRequestFields& fields,
                                                      const std::string& storedCookies);

// Steps after the exchange: gunzip when announced, then UTF-8 by the announced charset.
// `end`, when given, tells how a gzip stream ended (Complete when the body was not gzip).
std::string DecodeResponseBody(const std::string& rawHeaders, std::string body,
                               GunzipEnd* end = nullptr);

class HttpClient {
public:
    explicit HttpClient(HttpTransport& transport) : m_transport(transport) {}
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    HttpReply HttpRequest(const HttpRequestFields& fields, std::stop_token stop = {});

    CookieStore& cookies() { return m_cookies; }

private:
    struct Exchange;
    struct Worker {
        std::thread thread;
        std::shared_ptr<Exchange> exchange;
    };
    void reapFinished();

    HttpTransport& m_transport;
    CookieStore m_cookies;
    std::mutex m_workersMutex;
    std::vector<Worker> m_workers;
};

} // namespace zorvane
