#include "app/FatalError.h"

#include "platform/AtomicFile.h"
#include "platform/Gbk.h"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <exception>
#include <thread>

namespace zorvane {
namespace {

// The terminate handler takes no arguments, so its context lives here for the process.
FatalErrorHandler& installedHandler() {
    static FatalErrorHandler handler;
    return handler;
}

void onTerminate() {
    std::string message = "unknown error";
    if (std::exception_ptr current = std::current_exception()) {
        try {
            std::rethrow_exception(current);
        } catch (const std::exception& e) {
            message = e.what();
        } catch (...) {
        }
    }
    OnUnrecoverableError(installedHandler(), 1, message);
}

} // namespace

std::string FatalErrorMessage(const std::string& message) {
    return message + "\r\n软件发生不可逆性错误,点击确定后关闭。";
}

Status AppendFatalErrorLog(const std::filesystem::path& dataDir, int code,
                           const std::string& message) {
    const std::string entry =
        "错误代码:" + std::to_string(code) + "\r\n错误信息:" + message + "\r\n";
    return appendToFile(dataDir / kErrorLogName, gbk::fromUtf8Lenient(entry));
}

void OnUnrecoverableError(const FatalErrorHandler& handler, int code, const std::string& message) {
    // The first failing thread ends the process. A failure inside its own handling (the message
    // display failing and ending up here again) finishes at once instead of waiting for itself;
    // another thread that fails meanwhile waits for the process to end.
    static std::atomic<std::thread::id> handling{};
    std::thread::id none;
    if (!handling.compare_exchange_strong(none, std::this_thread::get_id())) {
        if (none == std::this_thread::get_id())
            std::_Exit(EXIT_FAILURE);
        for (;;)
            std::this_thread::sleep_for(std::chrono::seconds(1));
    }
    // The entry is written first, so it is kept even when the display fails.
    (void)AppendFatalErrorLog(handler.dataDir, code, message);
    try {
        if (handler.showMessage)
            handler.showMessage(FatalErrorMessage(message));
    } catch (...) {
        // The user is not told; the program still ends the regular way.
    }
    try {
        if (handler.exitProgram)
            handler.exitProgram();
    } catch (...) {
        // Ending the process is all that is left to do.
    }
    std::_Exit(EXIT_FAILURE);
}

void InstallFatalErrorHandler(FatalErrorHandler handler) {
    installedHandler() = std::move(handler);
    std::set_terminate(onTerminate);
}

} // namespace zorvane
