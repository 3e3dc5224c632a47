#pragma once

// One HTTP exchange on the wire, below the program's request rules: the caller has already
// completed the header lines, chosen the port and decided about redirects and the proxy. The
// transport sends exactly that and hands back the raw response: status, header block and the
// body bytes as they came (no content decoding).
//
// `send` blocks; it is called on a worker thread and must give up soon after `cancelled`
// becomes true. Implementations are safe to call from several threads at once.

#include <atomic>
#include <string>
#include <vector>

namespace zorvane {

struct TransportRequest {
    std::string url;   // scheme, host, object; the port travels in `port`
    int port = 0;      // 0: the scheme's default
    std::string verb;  // "GET" or "POST"
    std::string proxy; // "" for a direct connection (no proxy from the environment either)
    std::string agent; // User-Agent unless a header line names one
    std::vector<std::string> headerLines; // "Name: value", without line ends
    std::string body;                     // sent with POST
    bool followRedirects = true;
};

struct TransportResponse {
    bool completed = false; // an answer arrived in full
    int status = 0;
    std::string rawHeaders; // the last response's header block, lines ending in "\r\n"
    std::string body;       // raw bytes
    std::string error;      // why the exchange did not complete
};

class HttpTransport {
public:
    virtual ~HttpTransport() = default;
    virtual TransportResponse send(const TransportRequest& request,
                                   const std::atomic<bool>& cancelled) = 0;
};

} // namespace zorvane
