#pragma once

// The vendor client: where the program's configuration comes from (settings path, data folder,
// window texts, the formula element list, the addresses of the results site and the vendor
// data service) and the vendor's server exchanges. No address is built in: each comes from a
// command-line flag, else an environment variable, else the optional config file
// ($XDG_CONFIG_HOME/zorvane/zorvane.conf, or ZORVANE_CONFIG), lines "key = value".
//
//   flag              variable             config key     default
//   --settings        ZORVANE_SETTINGS     settings       $XDG_CONFIG_HOME/zorvane/zorvane.ini
//   --data-dir        ZORVANE_DATA_DIR     data_dir       $XDG_DATA_HOME/zorvane
//   --results-url     ZORVANE_RESULTS_URL  results_url    (none)
//   --vendor-url      ZORVANE_VENDOR_URL   vendor_url     (none)
//   --elements        ZORVANE_ELEMENTS     elements       SLH,QHZ,QCZ,SQW,LH,RH
//   (none)            ZORVANE_HOME_URL     home_url       (none)   the "Marnoq主页" page
//   (none)            ZORVANE_FORUM_URL    forum_url      (none)   the "经验交流" page
//
// With a vendor address and an HTTP client, the server exchanges go over HTTP to that address:
// the data service is a POST of the request body to the service address, and the server time
// is a GET of kServerTimePath answered with decimal Unix seconds. Without either, both fail.

#include "app/AppConfig.h"
#include "draws/HttpClient.h"
#include "draws/VendorDataCall.h"
#include "platform/Result.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace zorvane {

inline constexpr std::string_view kDefaultElementList = "SLH,QHZ,QCZ,SQW,LH,RH";

struct VendorOptions {
    std::filesystem::path settingsPath;
    std::filesystem::path dataDir;
    std::string resultsUrl; // base address of the results site, e.g. http://127.0.0.1:8080
    std::string vendorUrl;  // base address of the vendor data service
    std::string elementList{kDefaultElementList};
    std::string homeUrl;  // the vendor's home page, opened in the system browser
    std::string forumUrl; // the vendor's discussion pages
};

// Reads an environment variable; tests pass their own.
using EnvironmentLookup = std::function<std::optional<std::string>(const std::string& name)>;
EnvironmentLookup processEnvironment();

// Resolves every option from `flags` (keys as in the config file, set only when given), the
// environment and the config file. Fails only for a config file that is named but unreadable
// or holds a malformed line.
Result<VendorOptions> ResolveVendorOptions(const std::map<std::string, std::string>& flags,
                                           const EnvironmentLookup& environment);

inline constexpr std::string_view kServerTimePath = "/varnok_php/time.php";
inline constexpr std::chrono::milliseconds kVendorTimeout{20'000};

class VendorClient : public VendorDataCall {
public:
    explicit VendorClient(VendorOptions options, HttpClient* http = nullptr,
                          std::chrono::milliseconds timeout = kVendorTimeout);

    const VendorOptions& options() const { return m_options; }

    // Sets every AppConfig field and creates the folders of the settings file and the data.
    // A folder that cannot be created is an error naming it; the fields are set all the same.
    Status FillConfiguration(AppConfig& config) const;

    // The element codes joined by ",".
    const std::string& ElementList() const { return m_options.elementList; }

    // The server's current time as decimal Unix seconds (13 digits: milliseconds); none
    // without a vendor address or when the server does not answer.
    virtual std::optional<std::string> ServerTime();

    // VendorDataCall: the exchange with the vendor's data service.
    std::string vendorServer() const override { return m_options.vendorUrl; }
    // A failure names its cause: the transport's error text or the HTTP status.
    Result<std::string> call(const std::string& serviceAddress, const std::string& verb,
                             const std::string& body, const std::string& extra, int flag,
                             std::stop_token stop) override;

private:
    VendorOptions m_options;
    HttpClient* m_http;
    std::chrono::milliseconds m_timeout;
};

// The element list split at ",", without empty entries.
std::vector<std::string> SplitElementList(const std::string& text);

} // namespace zorvane
