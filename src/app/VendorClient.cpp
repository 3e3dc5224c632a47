/*
 * Resolves the program's paths and service addresses from command-line flags, the environment, a
 * key = value config file and built-in defaults, in that order of precedence, and wraps an HTTP
 * client for the vendor service. ResolveVendorOptions reads the config file once and looks each
 * key up through one lambda; VendorClient then uses the options to fill AppConfig and create its
 * folders, fetch the server time and forward service calls. Without an HttpClient or a vendor URL,
 * both network methods give no result.
 */
#include "app/VendorClient.h"

#include "platform/AtomicFile.h"
#include "platform/SplitText.h"
#include "platform/TextBlanks.h"

#include <cstdlib>
#include <system_error>

namespace zorvane {
namespace {

// Each pair is a config-file and flag key followed by the environment variable that overrides the
// file for it.
constexpr const char* kKeys[][2] = {
    {"settings", "ZORVANE_SETTINGS"},       {"data_dir", "ZORVANE_DATA_DIR"},
    {"results_url", "ZORVANE_RESULTS_URL"}, {"vendor_url", "ZORVANE_VENDOR_URL"},
    {"elements", "ZORVANE_ELEMENTS"},       {"home_url", "ZORVANE_HOME_URL"},
    {"forum_url", "ZORVANE_FORUM_URL"},
};

std::string trim(std::string_view s) {
    return std::string(trimText(s));
}

std::filesystem::path baseDir(const EnvironmentLookup& env, const char* xdgName,
                              const char* homeRelative) {
    // The XDG variable wins when set and non-empty, then HOME plus the relative path, then the
    // current directory.
    if (auto xdg = env(xdgName); xdg && !xdg->empty())
        return *xdg;
    if (auto home = env("HOME"); home && !home->empty())
        return std::filesystem::path(*home) / homeRelative;
    return std::filesystem::current_path();
}

Result<std::map<std::string, std::string>> readConfigFile(const std::filesystem::path& path,
                                                          bool mustExist) {
    std::map<std::string, std::string> values;
    // A default config path that does not exist yields no values; a path named by ZORVANE_CONFIG
    // must be readable.
    if (!mustExist && !std::filesystem::exists(path))
        return values;
    Result<std::string> text = readWholeFile(path);
    if (!text)
        return Error{text.error()};
    std::size_t lineNumber = 0;
    std::size_t pos = 0;
    const std::string& content = text.value();
    while (pos < content.size()) {
        // Every line counts, blank and comment ones included, so the error names the line as it
        // stands in the file.
        ++lineNumber;
        std::size_t nl = content.find('\n', pos);
        if (nl == std::string::npos)
            nl = content.size();
        const std::string line = trim(content.substr(pos, nl - pos));
        pos = nl + 1;
        if (line.empty() || line.front() == '#')
            continue;
        const auto eq = line.find('=');
        if (eq == std::string::npos)
            return Error{path.string() + ":" + std::to_string(lineNumber) +
                         ": expected key = value"};
        // Split at the first '=', so "a = b=c" gives key "a" and value "b=c"; a later line with
        // the same key replaces the earlier one.
        values[trim(line.substr(0, eq))] = trim(line.substr(eq + 1));
    }
    return values;
}

} // namespace

EnvironmentLookup processEnvironment() {
    // An unset variable gives no value; a set but empty one gives an empty string.
    return [](const std::string& name) -> std::optional<std::string> {
        if (const char* value = std::getenv(name.c_str()))
            return std::string(value);
        return std::nullopt;
    };
}

Result<VendorOptions> ResolveVendorOptions(const std::map<std::string, std::string>& flags,
                                           const EnvironmentLookup& env) {
    const std::filesystem::path configHome = baseDir(env, "XDG_CONFIG_HOME", ".config");
    const std::filesystem::path dataHome = baseDir(env, "XDG_DATA_HOME", ".local/share");

    const std::optional<std::string> namedConfig = env("ZORVANE_CONFIG");
    const std::filesystem::path configPath = namedConfig && !namedConfig->empty()
                                                 ? std::filesystem::path(*namedConfig)
                                                 : configHome / "zorvane" / "zorvane.conf";
    Result<std::map<std::string, std::string>> file =
        readConfigFile(configPath, namedConfig && !namedConfig->empty());
    if (!file)
        return Error{file.error()};

    // Any present value wins, even an empty one: an empty environment variable hides the file's
    // entry.
    auto lookup = [&](const char* key, const char* variable) -> std::optional<std::string> {
        if (auto it = flags.find(key); it != flags.end())
            return it->second;
        if (auto value = env(variable))
            return value;
        if (auto it = file.value().find(key); it != file.value().end())
            return it->second;
        return std::nullopt;
    };

    VendorOptions options;
    // Settings and data paths fall back under the config and data homes; URLs default to empty,
    // and an empty vendor URL leaves ServerTime and call without a request.
    options.settingsPath = lookup(kKeys[0][0], kKeys[0][1])
                               .value_or((configHome / "zorvane" / "zorvane.ini").string());
    options.dataDir = lookup(kKeys[1][0], kKeys[1][1]).value_or((dataHome / "zorvane").string());
    options.resultsUrl = lookup(kKeys[2][0], kKeys[2][1]).value_or("");
    options.vendorUrl = lookup(kKeys[3][0], kKeys[3][1]).value_or("");
    options.elementList =
        lookup(kKeys[4][0], kKeys[4][1]).value_or(std::string(kDefaultElementList));
    options.homeUrl = lookup(kKeys[5][0], kKeys[5][1]).value_or("");
    options.forumUrl = lookup(kKeys[6][0], kKeys[6][1]).value_or("");
    return options;
}

VendorClient::VendorClient(VendorOptions options, HttpClient* http,
                           std::chrono::milliseconds timeout)
    : m_options(std::move(options)), m_http(http), m_timeout(timeout) {}

Status VendorClient::FillConfiguration(AppConfig& config) const {
    config.settingsPath = m_options.settingsPath;
    config.dataDir = m_options.dataDir;
    config.windowTitle = "Zorvane 高频彩公式分析";
    config.headerText = "Zorvane 高频彩公式分析";
    config.footerText = "数据仅供参考，理性投注";
    config.homePageUrl = m_options.homeUrl;
    config.forumUrl = m_options.forumUrl;
    std::vector<std::filesystem::path> folders{config.dataDir};
    // A settings path with a folder puts that folder first; a bare file name adds nothing. The
    // first folder that cannot be created ends the loop with its error.
    if (config.settingsPath.has_parent_path())
        folders.insert(folders.begin(), config.settingsPath.parent_path());
    for (const std::filesystem::path& folder : folders) {
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        if (error)
            return Error{"cannot create the folder " + folder.string() + ": " + error.message()};
    }
    return {};
}

std::optional<std::string> VendorClient::ServerTime() {
    if (!m_http || m_options.vendorUrl.empty())
        return std::nullopt;
    std::string address = m_options.vendorUrl;
    // Trailing slashes are stripped before kServerTimePath is appended.
    while (!address.empty() && address.back() == '/')
        address.pop_back();
    HttpRequestFields fields;
    fields.url = address + std::string(kServerTimePath);
    fields.timeout = m_timeout;
    const HttpReply reply = m_http->HttpRequest(fields);
    if (!reply.ok || reply.status != 200)
        return std::nullopt;
    std::string text = trim(reply.body);
    // Only a trimmed body of decimal digits counts: "12345" passes, while a sign, a decimal point
    // or an empty body gives no value.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    return text;
}

Result<std::string> VendorClient::call(const std::string& serviceAddress, const std::string& verb,
                                       const std::string& body, const std::string& /*extra*/,
                                       int /*flag*/, std::stop_token stop) {
    // The vendor URL must be configured even though the request goes to serviceAddress; extra and
    // flag are not used.
    if (!m_http || m_options.vendorUrl.empty())
        return Error{"no vendor data service configured"};
    HttpRequestFields fields;
    fields.url = serviceAddress;
    fields.verb = verb;
    fields.body = body;
    fields.timeout = m_timeout;
    const HttpReply reply = m_http->HttpRequest(fields, stop);
    // A failed request without an error text reports "no answer".
    if (!reply.ok)
        return Error{reply.error.empty() ? std::string("no answer") : reply.error};
    // An error page is not a reply of the service.
    if (reply.status != 200)
        return Error{"HTTP status " + std::to_string(reply.status)};
    return reply.body;
}

std::vector<std::string> SplitElementList(const std::string& text) {
    std::vector<std::string> elements;
    // Parts are trimmed and empty ones dropped: " a, ,b" gives {"a", "b"}.
    for (std::string_view part : SplitText(text, ','))
        if (std::string entry = trim(std::string(part)); !entry.empty())
            elements.push_back(std::move(entry));
    return elements;
}

} // namespace zorvane
