/*
 * Sends one HTTP request per call on a fresh curl easy handle. The body, header and progress
 * callbacks all write into an Exchange on send's stack. A failed set-up or transfer fills
 * response.error and returns early; only a finished transfer sets the status and `completed`.
 * Setting the cancel flag makes the progress callback abort the transfer.
 */
#include "platform/CurlTransport.h"

#include <curl/curl.h>
#include <memory>
#include <strings.h>

namespace zorvane {
namespace {

// Passed to all three callbacks as their user pointer; it is valid only while curl_easy_perform
// runs inside send.
struct Exchange {
    TransportResponse response;
    const std::atomic<bool>* cancelled = nullptr;
};

// Returning size times count tells curl that every byte was taken; any other count would abort the
// transfer.
std::size_t onBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* exchange = static_cast<Exchange*>(user);
    exchange->response.body.append(data, size * count);
    return size * count;
}

// curl hands over one header line at a time, line ending included.
std::size_t onHeader(char* data, std::size_t size, std::size_t count, void* user) {
    auto* exchange = static_cast<Exchange*>(user);
    const std::string_view line(data, size * count);
    // Each response of a redirect chain starts with its status line; keep only the last block.
    if (line.starts_with("HTTP/"))
        exchange->response.rawHeaders.clear();
    exchange->response.rawHeaders.append(line);
    return size * count;
}

// Called repeatedly during the transfer because NOPROGRESS is off; a non-zero return makes curl
// abort with an error.
int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    const auto* exchange = static_cast<Exchange*>(user);
    return exchange->cancelled->load() ? 1 : 0;
}

struct CurlDeleter {
    void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};
struct SlistDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

// curl's process-wide set-up, once; its result answers every later request.
CURLcode globalInit() {
    // The function-local static is initialised once, safely across threads, so a failed init is
    // kept and never retried.
    static const CURLcode code = curl_global_init(CURL_GLOBAL_DEFAULT);
    return code;
}

} // namespace

CurlTransport::CurlTransport() {
    // Runs the global set-up at construction; its result is checked again in send.
    globalInit();
}

TransportResponse CurlTransport::send(const TransportRequest& request,
                                      const std::atomic<bool>& cancelled) {
    Exchange exchange;
    exchange.cancelled = &cancelled;
    if (const CURLcode init = globalInit(); init != CURLE_OK) {
        exchange.response.error =
            std::string("curl could not be set up: ") + curl_easy_strerror(init);
        return exchange.response;
    }
    std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
    if (!curl) {
        exchange.response.error = "curl could not start a request";
        return exchange.response;
    }
    CURL* c = curl.get();
    curl_easy_setopt(c, CURLOPT_URL, request.url.c_str());
    // A port of zero or less leaves the port given by the URL.
    if (request.port > 0)
        curl_easy_setopt(c, CURLOPT_PORT, static_cast<long>(request.port));
    // "" disables every proxy, including those named by the environment.
    curl_easy_setopt(c, CURLOPT_PROXY, request.proxy.c_str());
    curl_easy_setopt(c, CURLOPT_USERAGENT, request.agent.c_str());
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, request.followRedirects ? 1L : 0L);
    curl_easy_setopt(c, CURLOPT_MAXREDIRS, 20L);
    // Keeps curl from using signals, which a multi-threaded program needs.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    // Only http and https are allowed, for redirects too, so a Location naming any other scheme is
    // refused.
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &exchange);
    curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, onHeader);
    curl_easy_setopt(c, CURLOPT_HEADERDATA, &exchange);
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &exchange);

    curl_slist* headers = nullptr;
    for (const std::string& line : request.headerLines)
        headers = curl_slist_append(headers, line.c_str());
    // curl would otherwise add lines of its own that the request rules do not send.
    headers = curl_slist_append(headers, "Expect:");
    // The comparison is exact and case-sensitive; any verb other than "POST" is sent as a GET.
    const bool post = request.verb == "POST";
    if (post) {
        bool hasType = false;
        for (const std::string& line : request.headerLines)
            hasType = hasType ||
                      (line.size() >= 13 && strncasecmp(line.c_str(), "Content-Type:", 13) == 0);
        if (!hasType)
            headers = curl_slist_append(headers, "Content-Type:");
        curl_easy_setopt(c, CURLOPT_POST, 1L);
        // The explicit size lets the body contain zero bytes. POSTFIELDS is not copied, so
        // request.body must live until perform returns, as it does inside send.
        curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE,
                         static_cast<curl_off_t>(request.body.size()));
        curl_easy_setopt(c, CURLOPT_POSTFIELDS, request.body.data());
    } else {
        curl_easy_setopt(c, CURLOPT_HTTPGET, 1L);
    }
    // curl keeps only the pointer, so the list is freed when headerList leaves scope after the
    // transfer.
    std::unique_ptr<curl_slist, SlistDeleter> headerList(headers);
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers);

    const CURLcode code = curl_easy_perform(c);
    // On any failure, cancellation included, the partial body and headers stay in the response
    // next to the error.
    if (code != CURLE_OK) {
        exchange.response.error = curl_easy_strerror(code);
        return exchange.response;
    }
    long status = 0;
    if (const CURLcode info = curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
        info != CURLE_OK) {
        exchange.response.error = std::string("no status code: ") + curl_easy_strerror(info);
        return exchange.response;
    }
    exchange.response.status = static_cast<int>(status);
    exchange.response.completed = true;
    return exchange.response;
}

} // namespace zorvane
