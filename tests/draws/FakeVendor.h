#pragma once

// A vendor data service that answers from a script, for the draws tests.

#include "draws/VendorDataCall.h"

#include <deque>
#include <mutex>
#include <optional>
#include <vector>

namespace zorvane::testing {

class FakeVendor : public VendorDataCall {
public:
    std::string server = "http://vendor.test";
    std::optional<std::string> reply; // the answer to every call (none: failure)
    std::vector<std::string> bodies;  // the bodies received
    std::vector<std::string> addresses;

    std::string vendorServer() const override { return server; }
    Result<std::string> call(const std::string& address, const std::string& verb,
                             const std::string& body, const std::string&, int,
                             std::stop_token) override {
        std::lock_guard lock(m_mutex);
        addresses.push_back(address + " " + verb);
        bodies.push_back(body);
        if (!reply)
            return Error{"no answer"};
        return *reply;
    }

private:
    std::mutex m_mutex;
};

} // namespace zorvane::testing
