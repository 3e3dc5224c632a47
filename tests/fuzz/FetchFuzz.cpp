// page_fetch and vendor_reply: any bytes as the answer of a draw source, for the initial load
// of the fetch pass. Whatever the fetch takes into the draw list must be writable as a history
// file that loads back as the same draws: a hostile source can make the fetch refuse, never
// make it write a file the program cannot read.

#include "draws/HttpClient.h"
#include "draws/ResultsPageSource.h"
#include "draws/VendorSource.h"
#include "fuzz/FuzzTargets.h"
#include "platform/Clock.h"
#include "platform/HttpTransport.h"

namespace zorvane::fuzz {
namespace {

// The feed's clock of the seed pages and replies (tests/fuzz/README.md).
constexpr DateTime kFetchTime{2026, 12, 11, 12, 0, 0};

// Answers every request with the same page.
class PageTransport : public HttpTransport {
public:
    explicit PageTransport(std::string_view page) : m_page(page) {}
    TransportResponse send(const TransportRequest&, const std::atomic<bool>&) override {
        TransportResponse response;
        response.completed = true;
        response.status = 200;
        response.rawHeaders = "HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\n\r\n";
        response.body = std::string(m_page);
        return response;
    }

private:
    std::string_view m_page;
};

class ReplyVendor : public VendorDataCall {
public:
    explicit ReplyVendor(std::string_view reply) : m_reply(reply) {}
    std::string vendorServer() const override { return "http://vendor.test"; }
    Result<std::string> call(const std::string&, const std::string&, const std::string&,
                             const std::string&, int, std::stop_token) override {
        return std::string(m_reply);
    }

private:
    std::string_view m_reply;
};

} // namespace

void fuzzPageFetch(std::string_view data) {
    ManualClock clock(TimeUtil::ToUnixSeconds(kFetchTime));
    const TimeUtil time(clock);
    PageTransport transport(data);
    HttpClient http(transport);
    DrawStore store;
    store.setHistoryTarget(kInitialHistoryTarget);
    bool first = false;
    FetchFromResultsPage(store, http, {"http://results.test", {}}, time, first);
    checkWrittenHistoryLoads(store.historyList());
}

void fuzzVendorReply(std::string_view data) {
    ManualClock clock(TimeUtil::ToUnixSeconds(kFetchTime));
    const TimeUtil time(clock);
    ReplyVendor vendor(data);
    DrawStore store;
    store.setHistoryTarget(kInitialHistoryTarget);
    bool first = false;
    FetchFromVendor(store, vendor, time, first);
    checkWrittenHistoryLoads(store.historyList());
}

} // namespace zorvane::fuzz
