#pragma once

// The one data exchange the vendor data source needs from the vendor client. The draws layer
// declares it; the application's vendor client implements it. Calls are synchronous and run on
// the fetch-pass thread; an implementation bounds each call by a time-out of its own.

#include "platform/Result.h"

#include <stop_token>
#include <string>

namespace zorvane {

class VendorDataCall {
public:
    virtual ~VendorDataCall() = default;

    // Base address of the vendor's server, "" when none is configured.
    virtual std::string vendorServer() const = 0;

    // One exchange with the service at `serviceAddress` (verb "POST", the request body, an
    // extra text "" and the flag 0). The reply text, or why the exchange failed.
    virtual Result<std::string> call(const std::string& serviceAddress, const std::string& verb,
                                     const std::string& body, const std::string& extra, int flag,
                                     std::stop_token stop) = 0;
};

} // namespace zorvane
