/*
 * Builds HTTP requests from form-like fields, runs each send on a worker thread, and decodes the
 * reply body. CompleteRequestHeaders fills in default headers and the cookie line, and
 * BuildTransportRequest turns the fields into a TransportRequest. HttpRequest starts a worker that
 * calls the transport and stores cookies. It then waits up to the timeout or until stopped, and
 * cancels and abandons the worker on failure. An Exchange shared by both threads carries the
 * response and the cancel flag; finished workers are joined by reapFinished at the next request or
 * by the destructor. DecodeResponseBody gunzips when the headers say gzip and converts non-UTF-8
 * text from GBK.
 */
#include "draws/HttpClient.h"

#include "draws/HttpUrl.h"
#include "platform/Gbk.h"
#include "platform/Gunzip.h"
#include "platform/SplitText.h"
#include "platform/TextBlanks.h"

#include <algorithm>
#include <cctype>
#include <condition_variable>

namespace zorvane {
namespace {

constexpr std::string_view kDefaultAccept =
    "Accept: image/gif, image/x-xbitmap, image/jpeg, image/pjpeg, application/x-shockwave-flash, "
    "application/vnd.ms-excel, application/vnd.ms-powerpoint, application/msword, */*\r\n";

bool containsNoCase(std::string_view text, std::string_view needle) {
    // Both sides are lowercased, so header names match whatever their case.
    return asciiLower(text).find(asciiLower(needle)) != std::string::npos;
}

std::vector<std::string> splitLines(std::string_view text) {
    std::vector<std::string> lines;
    // Each header line is trimmed and blank lines are dropped, so the "\r\n" endings in `headers`
    // leave no empty entries.
    for (std::string_view part : SplitText(text, '\n'))
        if (std::string line = std::string(trimText(part)); !line.empty())
            lines.push_back(std::move(line));
    return lines;
}

} // namespace

std::optional<std::vector<std::string>> CompleteRequestHeaders(const HttpRequestFields& fields,
                                                               const std::string& storedCookies) {
    const std::string verb = asciiUpper(trimText(fields.verb));
    // An empty verb is accepted here and later becomes GET; any verb other than GET or POST
    // refuses the request.
    if (!verb.empty() && verb != "GET" && verb != "POST")
        return std::nullopt;
    std::string headers = fields.headers;
    // A default is added only when the caller's headers lack that name followed by ": ".
    if (!containsNoCase(headers, "Accept: "))
        headers += kDefaultAccept;
    if (!containsNoCase(headers, "Referer: "))
        headers += "Referer: " + fields.url + "\r\n";
    if (!containsNoCase(headers, "Accept-Language: "))
        headers += "Accept-Language: zh-cn\r\n";
    const std::string cookies = std::string(trimText(fields.cookies));
    // Cookies given in the fields win over the stored cookies for the host; only one Cookie line
    // is ever added.
    if (!cookies.empty())
        headers += "Cookie: " + fields.cookies + "\r\n";
    else if (!storedCookies.empty())
        headers += "Cookie: " + storedCookies + "\r\n";
    // Content-Length and a default form Content-Type are added only for a POST with a non-empty
    // body.
    if (verb == "POST" && !fields.body.empty()) {
        if (!containsNoCase(headers, "Content-Type: "))
            headers += "Content-Type: application/x-www-form-urlencoded\r\n";
        headers += "Content-Length: " + std::to_string(fields.body.size()) + "\r\n";
    }
    return splitLines(headers);
}

std::optional<TransportRequest> BuildTransportRequest(const HttpRequestFields& fields,
                                                      const std::string& storedCookies) {
    std::optional<std::vector<std::string>> lines = CompleteRequestHeaders(fields, storedCookies);
    if (!lines)
        return std::nullopt;
    TransportRequest request;
    const bool https = IsHttpsUrl(fields.url);
    // The URL is rebuilt from its scheme, host and object, with the port carried separately in
    // `port`.
    request.url = std::string(https ? "https://" : "http://") + HostOf(fields.url, false) +
                  ObjectOf(fields.url);
    request.port = ConnectPortOf(fields.url);
    const std::string verb = asciiUpper(trimText(fields.verb));
    request.verb = verb.empty() ? "GET" : verb;
    std::string proxy = fields.proxy;
    // Every space is removed from the proxy text, not just leading and trailing ones.
    std::erase(proxy, ' ');
    request.proxy = proxy;
    request.agent = std::string(kHttpAgent);
    request.headerLines = std::move(*lines);
    if (request.verb == "POST")
        request.body = fields.body;
    request.followRedirects = !fields.noRedirect;
    return request;
}

std::string DecodeResponseBody(const std::string& rawHeaders, std::string body, GunzipEnd* end) {
    // Defaults to Complete so the caller sees Complete when the body was never gzipped.
    if (end)
        *end = GunzipEnd::Complete;
    const std::string headers = asciiLower(rawHeaders);
    if (headers.find("content-encoding: gzip") != std::string::npos)
        body = GunzipBody(body, end);
    // Only a declared UTF-8 charset keeps the bytes as they are; every other body, with or without
    // a charset, is converted from GBK.
    if (headers.find("charset=utf-8") != std::string::npos ||
        headers.find("charset=utf8") != std::string::npos)
        return body;
    return gbk::toUtf8Lenient(body);
}

// Shared through a shared_ptr by the caller and the worker, so a caller that times out can return
// while the worker still writes its response here.
struct HttpClient::Exchange {
    std::mutex mutex;
    std::condition_variable_any done;
    bool finished = false;
    TransportResponse response;
    std::atomic<bool> cancelled{false};
};

HttpClient::~HttpClient() {
    std::lock_guard lock(m_workersMutex);
    // Every exchange is cancelled before any join, so in-flight sends can end together rather than
    // one join waiting on each in turn.
    for (Worker& worker : m_workers)
        worker.exchange->cancelled = true;
    for (Worker& worker : m_workers)
        worker.thread.join();
}

void HttpClient::reapFinished() {
    std::lock_guard lock(m_workersMutex);
    std::erase_if(m_workers, [](Worker& worker) {
        // `finished` is read under the exchange mutex. The worker sets it as its last step, so
        // joining a finished worker returns promptly.
        std::lock_guard exchangeLock(worker.exchange->mutex);
        if (!worker.exchange->finished)
            return false;
        worker.thread.join();
        return true;
    });
}

HttpReply HttpClient::HttpRequest(const HttpRequestFields& fields, std::stop_token stop) {
    // Joins workers from earlier requests that have finished, so abandoned workers do not pile up.
    reapFinished();
    HttpReply reply;
    const std::string host = HostOf(fields.url, false);
    std::optional<TransportRequest> request =
        BuildTransportRequest(fields, m_cookies.cookiesFor(host));
    if (!request) {
        reply.error = "unsupported verb \"" + fields.verb + "\"";
        return reply;
    }

    auto exchange = std::make_shared<Exchange>();
    {
        std::lock_guard lock(m_workersMutex);
        m_workers.push_back({std::thread([this, exchange, host, request = std::move(*request)] {
                                 TransportResponse response =
                                     m_transport.send(request, exchange->cancelled);
                                 // Cookies are stored only from a completed exchange that nobody
                                 // cancelled.
                                 if (response.completed && !exchange->cancelled)
                                     m_cookies.storeFrom(host, response.rawHeaders);
                                 std::lock_guard exchangeLock(exchange->mutex);
                                 exchange->response = std::move(response);
                                 exchange->finished = true;
                                 exchange->done.notify_all();
                             }),
                             exchange});
    }

    const std::chrono::milliseconds timeout =
        fields.timeout.count() > 0 ? fields.timeout : kDefaultHttpTimeout;
    std::unique_lock lock(exchange->mutex);
    const bool finished =
        exchange->done.wait_for(lock, stop, timeout, [&] { return exchange->finished; });
    // On timeout or stop, the worker is marked cancelled and left running; reapFinished or the
    // destructor joins it later.
    if (!finished) {
        exchange->cancelled = true;
        reply.error = stop.stop_requested() ? "cancelled" : "timed out";
        return reply;
    }
    // The response is moved out under the lock and decoded after unlocking.
    TransportResponse response = std::move(exchange->response);
    lock.unlock();
    if (!response.completed) {
        reply.error = response.error;
        return reply;
    }
    GunzipEnd end = GunzipEnd::Complete;
    std::string body = DecodeResponseBody(response.rawHeaders, std::move(response.body), &end);
    if (end == GunzipEnd::TooLarge) {
        // The limit is shown in megabytes by shifting the byte count right by 20 bits, i.e.
        // dividing by 1,048,576.
        reply.error = "the gzip body decodes to more than " +
                      std::to_string(kGunzipOutputLimit >> 20) + " MB";
        return reply;
    }
    reply.ok = true;
    reply.status = response.status;
    reply.headers = std::move(response.rawHeaders);
    reply.body = std::move(body);
    // Any gunzip end other than Complete (TooLarge is handled above) still gives ok, but marks the
    // body as incomplete.
    reply.bodyComplete = end == GunzipEnd::Complete;
    return reply;
}

} // namespace zorvane
