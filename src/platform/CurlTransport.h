#pragma once

// The HTTP transport on libcurl. Certificates are always checked for https; the body is
// handed back undecoded (curl is never asked to decompress).

#include "platform/HttpTransport.h"

namespace zorvane {

class CurlTransport final : public HttpTransport {
public:
    CurlTransport();
    TransportResponse send(const TransportRequest& request,
                           const std::atomic<bool>& cancelled) override;
};

} // namespace zorvane
