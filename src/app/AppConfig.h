#pragma once

// The program's configuration, filled by the vendor client before the window is created.

#include <filesystem>
#include <string>

namespace zorvane {

struct AppConfig {
    std::filesystem::path settingsPath; // the INI file of the control values
    std::filesystem::path dataDir;      // the error log and saved bet files
    std::string windowTitle;
    std::string headerText;
    std::string footerText;
    std::string homePageUrl; // pages 3 and 4 link to these; empty = not configured
    std::string forumUrl;
};

} // namespace zorvane
