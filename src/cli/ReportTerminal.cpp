#include "cli/ReportTerminal.h"

#include "schemes/ReportRuns.h"

#include <array>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace zorvane::cli {
namespace {

// SGR colour of each report colour \cf1..\cf9. Colour 1 (black) and 9 (white) use the
// terminal's own foreground so that they stay readable on dark and light backgrounds.
constexpr std::array<std::string_view, 10> kColourCodes = {
    "",   // \cf0: default
    "",   // 1 black
    "31", // 2 dark red
    "35", // 3 violet
    "34", // 4 blue
    "32", // 5 green
    "36", // 6 steel blue
    "91", // 7 red
    "2",  // 8 grey-green: dim
    "",   // 9 white
};

std::string escapeFor(const ReportStyle& style) {
    std::string codes = "0";
    if (style.bold)
        codes += ";1";
    if (style.strike)
        codes += ";9";
    if (style.colour > 0 && style.colour < static_cast<int>(kColourCodes.size()) &&
        !kColourCodes[static_cast<std::size_t>(style.colour)].empty()) {
        codes += ';';
        codes += kColourCodes[static_cast<std::size_t>(style.colour)];
    }
    return "\x1b[" + codes + "m";
}

} // namespace

std::string reportTerminalText(std::string_view rtf, bool ansi) {
    std::string out;
    std::string current; // the escape in force, "" = none written yet
    for (const ReportRun& run : ParseReportRuns(rtf)) {
        if (ansi) {
            const std::string escape = escapeFor(run.style);
            if (escape != current) {
                out += escape;
                current = escape;
            }
        }
        out += run.text;
    }
    const bool endsLine = out.empty() || out.back() == '\n';
    if (!current.empty())
        out += "\x1b[0m";
    if (!endsLine)
        out += '\n';
    return out;
}

bool stdoutTakesColours() {
    if (!::isatty(STDOUT_FILENO))
        return false;
    const char* noColour = std::getenv("NO_COLOR");
    if (noColour && *noColour)
        return false;
    const char* term = std::getenv("TERM");
    return term && *term && std::strcmp(term, "dumb") != 0;
}

} // namespace zorvane::cli
