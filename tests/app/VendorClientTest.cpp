/*
 * Tests how vendor options are resolved from flags, an environment lookup and a config file, and
 * how VendorClient turns them into folders and configuration. The fixture's env builds a lookup
 * over a fixed map, so no real environment variable is read.
 */
#include "app/VendorClient.h"

#include "TempDir.h"

#include <fstream>

using namespace zorvane;

class VendorClientTest : public zorvane::testing::TempDirTest {
protected:
    EnvironmentLookup env(std::map<std::string, std::string> vars) {
        // The map is captured by value, so the lookup stays valid after env returns.
        return [vars](const std::string& name) -> std::optional<std::string> {
            if (auto it = vars.find(name); it != vars.end())
                return it->second;
            return std::nullopt;
        };
    }
};

TEST_F(VendorClientTest, DefaultsFollowTheXdgFolders) {
    // With only HOME set, the paths fall under it in the XDG layout and no results address is set.
    auto options = ResolveVendorOptions({}, env({{"HOME", dir.string()}}));
    ASSERT_TRUE(options.ok());
    EXPECT_EQ(options.value().settingsPath, dir / ".config/zorvane/zorvane.ini");
    EXPECT_EQ(options.value().dataDir, dir / ".local/share/zorvane");
    EXPECT_EQ(options.value().resultsUrl, "");
    EXPECT_EQ(options.value().elementList, "SLH,QHZ,QCZ,SQW,LH,RH");

    VendorClient client(options.value());
    AppConfig config;
    ASSERT_TRUE(client.FillConfiguration(config).ok());
    EXPECT_TRUE(std::filesystem::is_directory(dir / ".config/zorvane"));
    EXPECT_TRUE(std::filesystem::is_directory(dir / ".local/share/zorvane"));
    EXPECT_FALSE(config.windowTitle.empty());
    EXPECT_FALSE(client.ServerTime()); // no vendor address, no server time

    // A folder under a regular file cannot be made, not even by root.
    std::ofstream(dir / "plain") << "x";
    VendorOptions blocked = options.value();
    blocked.dataDir = dir / "plain" / "data";
    const Status made = VendorClient(blocked).FillConfiguration(config);
    ASSERT_FALSE(made.ok());
    EXPECT_NE(made.error().find("plain/data"), std::string::npos) << made.error();
    // Even when the folder cannot be made, the configuration already holds the blocked data
    // folder.
    EXPECT_EQ(config.dataDir, blocked.dataDir);
}

TEST_F(VendorClientTest, FlagsBeatTheEnvironmentWhichBeatsTheConfigFile) {
    // The file holds a comment line and key=value lines, with and without spaces around the equals
    // sign.
    std::ofstream(dir / "z.conf")
        << "# addresses\nresults_url = http://file\nvendor_url=http://file-vendor\n"
           "elements = QHZ,RH\n";
    // results_url comes from the flag, vendor_url from the environment, and elements from the file
    // alone. Each source overrides the ones below it.
    auto options = ResolveVendorOptions({{"results_url", "http://flag"}},
                                        env({{"HOME", dir.string()},
                                             {"ZORVANE_CONFIG", (dir / "z.conf").string()},
                                             {"ZORVANE_RESULTS_URL", "http://env"},
                                             {"ZORVANE_VENDOR_URL", "http://env-vendor"}}));
    ASSERT_TRUE(options.ok()) << options.error();
    EXPECT_EQ(options.value().resultsUrl, "http://flag");
    EXPECT_EQ(options.value().vendorUrl, "http://env-vendor");
    EXPECT_EQ(options.value().elementList, "QHZ,RH");
    // Spaces are trimmed and empty entries are dropped.
    EXPECT_EQ(SplitElementList(" QHZ, ,RH,"), (std::vector<std::string>{"QHZ", "RH"}));
}

TEST_F(VendorClientTest, PageAddressesReachTheConfiguration) {
    // A home address set only in the file and a forum address set only in the environment both
    // reach the configuration.
    std::ofstream(dir / "z.conf") << "home_url = http://file-home\n";
    auto options = ResolveVendorOptions({}, env({{"HOME", dir.string()},
                                                 {"ZORVANE_CONFIG", (dir / "z.conf").string()},
                                                 {"ZORVANE_FORUM_URL", "http://env-forum"}}));
    ASSERT_TRUE(options.ok()) << options.error();
    AppConfig config;
    ASSERT_TRUE(VendorClient(options.value()).FillConfiguration(config).ok());
    EXPECT_EQ(config.homePageUrl, "http://file-home");
    EXPECT_EQ(config.forumUrl, "http://env-forum");
}

TEST_F(VendorClientTest, ANamedConfigFileMustBeReadable) {
    std::ofstream(dir / "bad.conf") << "results_url http://missing-equals\n";
    auto bad = ResolveVendorOptions({}, env({{"ZORVANE_CONFIG", (dir / "bad.conf").string()}}));
    ASSERT_FALSE(bad.ok());
    EXPECT_NE(bad.error().find("bad.conf:1"), std::string::npos);
    EXPECT_FALSE(
        ResolveVendorOptions({}, env({{"ZORVANE_CONFIG", (dir / "none.conf").string()}})).ok());
}
