#pragma once

// The end of the program on an unrecoverable error: the user is told, the error is appended to
// "软件错误.txt" in the data folder (GBK, CRLF lines, earlier entries kept), and the process
// ends. Installed as the terminate handler, so an escaped exception (an index out of range)
// takes this path too.

#include "platform/Result.h"

#include <filesystem>
#include <functional>
#include <string>

namespace zorvane {

inline constexpr std::string_view kErrorLogName = "软件错误.txt";

// The text the user is shown.
std::string FatalErrorMessage(const std::string& message);
// Appends one entry: "错误代码:" code "\r\n错误信息:" message "\r\n".
Status AppendFatalErrorLog(const std::filesystem::path& dataDir, int code,
                           const std::string& message);

struct FatalErrorHandler {
    std::filesystem::path dataDir;
    std::function<void(const std::string& text)> showMessage; // blocking message box, no icon
    std::function<void()> exitProgram;                        // ends the process
};

// Logs, shows and exits; never returns. A display that throws or fails into this handler again
// still ends the process with the entry written.
[[noreturn]] void OnUnrecoverableError(const FatalErrorHandler& handler, int code,
                                       const std::string& message);

// Routes std::terminate (an escaped exception) to OnUnrecoverableError with `handler`.
void InstallFatalErrorHandler(FatalErrorHandler handler);

} // namespace zorvane
