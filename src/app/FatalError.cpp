#include "app/FatalError.h"

#include "platform/AtomicFile.h"
#include "platform/Gbk.h"

#include <cstdlib>
#include <exception>
#include <mutex>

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
    // A second failure while handling the first must not recurse.
    static std::once_flag once;
    std::call_once(once, [&] {
        if (handler.showMessage)
            handler.showMessage(FatalErrorMessage(message));
        AppendFatalErrorLog(handler.dataDir, code, message);
        if (handler.exitProgram)
            handler.exitProgram();
    });
    std::_Exit(EXIT_FAILURE);
}

void InstallFatalErrorHandler(FatalErrorHandler handler) {
    installedHandler() = std::move(handler);
    std::set_terminate(onTerminate);
}

} // namespace zorvane
