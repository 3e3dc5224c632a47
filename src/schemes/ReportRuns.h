#pragma once

// The rich text of a rendered report (RenderReport) read back as styled runs of UTF-8 text, for
// views that draw the report themselves: the terminal text of zorvane-cli, the window's report
// view. Reads the subset RenderReport writes: groups, \cfN, \b, \strike, \fN, \fsN, \par,
// \'hh (GBK bytes) and the escaped \\, \{ and \}; the font and colour tables and every other
// control word are skipped. Pure; callable from any thread.

#include <string>
#include <string_view>
#include <vector>

namespace zorvane {

struct ReportStyle {
    int colour = 0;      // \cfN: index into the report colours, 0 = the default colour
    bool bold = false;   // \b
    bool strike = false; // \strike
    int font = 0;        // \fN
    int halfPoints = 24; // \fsN

    bool operator==(const ReportStyle&) const = default;
};

struct ReportRun {
    std::string text; // UTF-8; a paragraph end (\par) is "\n"
    ReportStyle style;
};

// Adjacent runs of the same style are merged; a run never holds an empty text.
std::vector<ReportRun> ParseReportRuns(std::string_view rtf);

} // namespace zorvane
