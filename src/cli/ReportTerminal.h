#pragma once

// The scheme report as a terminal shows it: the runs of the rendered rich text as plain lines,
// with the report colours, bold and strike-through as ANSI escape codes when asked for.

#include <string>
#include <string_view>

namespace zorvane::cli {

// The text of the rendered report `rtf` (RenderReport); ANSI styling when `ansi`.
std::string reportTerminalText(std::string_view rtf, bool ansi);

// True when standard output is a terminal that takes colours (not "dumb", no NO_COLOR).
bool stdoutTakesColours();

} // namespace zorvane::cli
