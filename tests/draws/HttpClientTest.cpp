/*
 * Tests the HTTP client in layers: URL splitting, request header completion, response body
 * decoding, and HttpClient running over a FakeTransport. FakeTransport records each request and
 * can hold its answer until the request is cancelled. The client tests check the transport request
 * it builds and the cookies kept per host. They also check that timeouts and stop requests end a
 * held request, and that failures leave the body empty.
 */
#include "draws/HttpClient.h"

#include "draws/HttpUrl.h"
#include "platform/Gbk.h"
#include "platform/Gunzip.h"

#include <condition_variable>
#include <gtest/gtest.h>

using namespace zorvane;

namespace {

// Answers every request with a set response and remembers what was sent; optionally holds the
// answer back until the request is cancelled or released.
class FakeTransport : public HttpTransport {
public:
    TransportResponse response;
    // When set, send does not answer until the client cancels the request.
    bool holdUntilCancelled = false;

    // The request is recorded under the mutex so sent() can copy the list while a held send is
    // still looping.
    TransportResponse send(const TransportRequest& request,
                           const std::atomic<bool>& cancelled) override {
        {
            std::lock_guard lock(m_mutex);
            m_sent.push_back(request);
        }
        // Polls every millisecond, so a held request's answer comes only after the cancelled flag
        // is set.
        while (holdUntilCancelled && !cancelled)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return response;
    }
    // Returns a copy, so callers read it without holding the lock.
    std::vector<TransportRequest> sent() {
        std::lock_guard lock(m_mutex);
        return m_sent;
    }

private:
    std::mutex m_mutex;
    std::vector<TransportRequest> m_sent;
};

bool hasLine(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

std::size_t countPrefix(const std::vector<std::string>& lines, const std::string& prefix) {
    return static_cast<std::size_t>(std::count_if(
        lines.begin(), lines.end(), [&](const std::string& l) { return l.starts_with(prefix); }));
}

} // namespace

TEST(HttpUrl, HostObjectAndPort) {
    struct Case {
        const char* url;
        const char* host;
        const char* hostWithPort;
        const char* object;
        int connectPort;
    };
    // The cases show: hosts are lowercased, a port appears in hostWithPort only when written, and
    // the object defaults to "/". An https URL naming port 8443 still connects to 443, and a URL
    // without a scheme connects to the port it names.
    const Case cases[] = {
        {"http://Example.COM/award/zrvq/", "example.com", "example.com", "/award/zrvq/", 80},
        {"http://example.com", "example.com", "example.com", "/", 80},
        {"http://127.0.0.1:8080/a?b=1", "127.0.0.1", "127.0.0.1:8080", "/a?b=1", 8080},
        {"https://example.com:8443/x", "example.com", "example.com:8443", "/x", 443},
        {"HTTPS://example.com/x", "example.com", "example.com", "/x", 443},
        {"example.com:81/p", "example.com", "example.com:81", "/p", 81},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HostOf(c.url, false), c.host) << c.url;
        EXPECT_EQ(HostOf(c.url, true), c.hostWithPort) << c.url;
        EXPECT_EQ(ObjectOf(c.url), c.object) << c.url;
        EXPECT_EQ(ConnectPortOf(c.url), c.connectPort) << c.url;
    }
}

TEST(HttpRequestHeaders, MissingLinesAreAddedAndPresentOnesKept) {
    HttpRequestFields fields;
    fields.url = "http://h/p";
    // With no given headers, defaults are added, including a Referer of the request URL. No Cookie
    // line appears when there are no cookies.
    const auto plain = CompleteRequestHeaders(fields, "").value();
    EXPECT_EQ(countPrefix(plain, "Accept: image/gif, "), 1u);
    EXPECT_TRUE(hasLine(plain, "Referer: http://h/p"));
    EXPECT_TRUE(hasLine(plain, "Accept-Language: zh-cn"));
    EXPECT_EQ(countPrefix(plain, "Cookie:"), 0u);

    // Given headers match defaults without regard to case. The result is exactly the three given
    // lines, as written, with nothing added.
    fields.headers = "accept: text/html\r\nREFERER: http://elsewhere/\r\nAccept-Language: en\r\n";
    const auto given = CompleteRequestHeaders(fields, "").value();
    EXPECT_EQ(given, (std::vector<std::string>{"accept: text/html", "REFERER: http://elsewhere/",
                                               "Accept-Language: en"}));
}

TEST(HttpRequestHeaders, PostBodyCookiesAndVerbs) {
    HttpRequestFields fields;
    fields.url = "http://h/p";
    fields.verb = "POST";
    auto lines = CompleteRequestHeaders(fields, "").value();
    // An empty body counts as no body, even for POST.
    EXPECT_EQ(countPrefix(lines, "Content-Type:"), 0u) << "an empty POST carries no body lines";
    EXPECT_EQ(countPrefix(lines, "Content-Length:"), 0u);

    fields.body = "hqsl=1|数据";
    lines = CompleteRequestHeaders(fields, "").value();
    EXPECT_TRUE(hasLine(lines, "Content-Type: application/x-www-form-urlencoded"));
    // The length is the body's byte count, so each Chinese character counts as three UTF-8 bytes.
    EXPECT_TRUE(hasLine(lines, "Content-Length: " + std::to_string(fields.body.size())));
    fields.headers = "Content-Type: text/plain\r\n";
    lines = CompleteRequestHeaders(fields, "").value();
    EXPECT_EQ(countPrefix(lines, "Content-Type:"), 1u);

    // The caller's cookies replace the stored ones.
    EXPECT_TRUE(hasLine(CompleteRequestHeaders(fields, "sid=9").value(), "Cookie: sid=9"));
    fields.cookies = "1";
    lines = CompleteRequestHeaders(fields, "sid=9").value();
    EXPECT_TRUE(hasLine(lines, "Cookie: 1"));
    EXPECT_EQ(countPrefix(lines, "Cookie:"), 1u);

    fields.verb = "PUT";
    // A verb other than GET or POST makes completion fail.
    EXPECT_FALSE(CompleteRequestHeaders(fields, ""));
    fields.verb = "";
    EXPECT_EQ(BuildTransportRequest(fields, "")->verb, "GET");
}

TEST(HttpRequestBody, GzipAndCharsetDecoding) {
    const std::string text = "<title>开奖结果</title>";
    EXPECT_EQ(DecodeResponseBody("HTTP/1.1 200 OK\r\nContent-Encoding: gzip\r\nContent-Type: "
                                 "text/html; charset=utf-8\r\n",
                                 GzipBody(text)),
              text);
    // A charset written "UTF8", without the dash, is still read as UTF-8.
    EXPECT_EQ(DecodeResponseBody("Content-Type: text/html; charset=UTF8\r\n", text), text);
    const std::string gbkBytes = gbk::fromUtf8(text).value();
    EXPECT_EQ(DecodeResponseBody("Content-Type: text/html; charset=gbk\r\n", gbkBytes), text);
    // With no charset header, the body is taken as GBK and converted to UTF-8.
    EXPECT_EQ(DecodeResponseBody("", gbkBytes), text) << "no charset: GBK";
}

TEST(HttpClient, SendsTheCompletedRequestAndKeepsCookiesPerHost) {
    FakeTransport transport;
    // The fields are, in order: transport success, status, raw headers, body and error text.
    transport.response = {
        true, 200, "HTTP/1.1 200 OK\r\nSet-Cookie: sid=abc; path=/\r\nSet-Cookie: lang=zh\r\n",
        "ok", ""};
    HttpClient client(transport);
    HttpRequestFields fields;
    fields.url = "https://Host.example:9443/page";
    fields.proxy = " 10.0.0.1 : 3128 ";
    fields.noRedirect = true;
    const HttpReply reply = client.HttpRequest(fields);
    ASSERT_TRUE(reply.ok) << reply.error;
    EXPECT_EQ(reply.body, "ok");
    const TransportRequest sent = transport.sent().at(0);
    // The host is lowercased and the port dropped from the sent URL. The port field holds 443 for
    // https even though the URL named 9443, and spaces are trimmed from around the proxy parts.
    EXPECT_EQ(sent.url, "https://host.example/page");
    EXPECT_EQ(sent.port, 443);
    EXPECT_EQ(sent.proxy, "10.0.0.1:3128");
    EXPECT_EQ(sent.agent, kHttpAgent);
    EXPECT_FALSE(sent.followRedirects);
    EXPECT_EQ(countPrefix(sent.headerLines, "Cookie:"), 0u);

    client.HttpRequest(fields);
    // The repeat request to the same host sends both stored cookies, joined as lang then sid,
    // while a different host gets no Cookie line.
    EXPECT_TRUE(hasLine(transport.sent().at(1).headerLines, "Cookie: lang=zh; sid=abc"));
    fields.url = "http://other.example/";
    client.HttpRequest(fields);
    EXPECT_EQ(countPrefix(transport.sent().at(2).headerLines, "Cookie:"), 0u);
}

TEST(HttpClient, ATimedOutRequestFailsAndItsLateAnswerIsDropped) {
    FakeTransport transport;
    transport.holdUntilCancelled = true;
    transport.response = {true, 200, "Set-Cookie: late=1\r\n", "late body", ""};
    HttpClient client(transport);
    HttpRequestFields fields;
    fields.url = "http://h/";
    fields.timeout = std::chrono::milliseconds(50);
    const auto started = std::chrono::steady_clock::now();
    const HttpReply reply = client.HttpRequest(fields);
    // The five-second bound shows the client gave up at its 50 ms timeout instead of waiting on
    // the held transport.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
    EXPECT_FALSE(reply.ok);
    EXPECT_EQ(reply.body, "");
    EXPECT_EQ(reply.error, "timed out");
    // The Set-Cookie in the late answer is not stored.
    EXPECT_EQ(client.cookies().cookiesFor("h"), "") << "a late answer leaves nothing behind";
}

TEST(HttpClient, AStopRequestEndsTheWait) {
    FakeTransport transport;
    transport.holdUntilCancelled = true;
    HttpClient client(transport);
    std::stop_source stop;
    // The stop comes after 20 ms from another thread, while the transport is holding the request.
    std::thread stopper([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        stop.request_stop();
    });
    HttpRequestFields fields;
    fields.url = "http://h/";
    const HttpReply reply = client.HttpRequest(fields, stop.get_token());
    stopper.join();
    EXPECT_FALSE(reply.ok);
    EXPECT_EQ(reply.error, "cancelled");
}

TEST(HttpClient, ATransportFailureGivesAnEmptyBody) {
    FakeTransport transport;
    // The transport reports failure with a partial body; the client drops that body and passes the
    // transport's error text through.
    transport.response = {false, 0, "", "partial", "Couldn't connect to server"};
    HttpClient client(transport);
    HttpRequestFields fields;
    fields.url = "http://h/";
    const HttpReply reply = client.HttpRequest(fields);
    EXPECT_FALSE(reply.ok);
    EXPECT_EQ(reply.body, "");
    EXPECT_EQ(reply.error, "Couldn't connect to server");
}

TEST(HttpClient, AGzipBodyThatDecodesPastTheLimitFailsClearly) {
    FakeTransport transport;
    // The body decodes to one byte more than kGunzipOutputLimit, the smallest size that must be
    // refused.
    transport.response = {true, 200, "Content-Encoding: gzip\r\n",
                          GzipBody(std::string(kGunzipOutputLimit + 1, 'x')), ""};
    HttpClient client(transport);
    HttpRequestFields fields;
    fields.url = "http://h/";
    const HttpReply reply = client.HttpRequest(fields);
    EXPECT_FALSE(reply.ok);
    EXPECT_EQ(reply.body, "");
    EXPECT_EQ(reply.error, "the gzip body decodes to more than 32 MB");
}
