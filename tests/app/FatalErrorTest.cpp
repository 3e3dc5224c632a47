/*
 * Tests the fatal-error path against a temporary directory. AppendFatalErrorLog appends code and
 * message entries to a GBK-encoded log after whatever the file already holds. OnUnrecoverableError
 * shows the message, writes the entry and ends through the handler's exit function. Each exit is
 * checked with EXPECT_EXIT in a child process, and the log is read back afterwards.
 */
#include "app/FatalError.h"

#include "TempDir.h"
#include "platform/Gbk.h"

#include <fstream>
#include <stdexcept>
#include <thread>

using namespace zorvane;

class FatalErrorTest : public zorvane::testing::TempDirTest {
protected:
    std::string log() {
        std::ifstream in(dir / "软件错误.txt", std::ios::binary);
        // The log holds raw GBK bytes, so it is read in binary and converted to UTF-8 to compare
        // with the literals below.
        return gbk::toUtf8(std::string(std::istreambuf_iterator<char>(in), {})).value();
    }
};

TEST_F(FatalErrorTest, EntriesAreAppendedAndEarlierOnesKept) {
    std::ofstream(dir / "软件错误.txt", std::ios::binary) << gbk::fromUtf8("旧记录\r\n").value();
    ASSERT_TRUE(AppendFatalErrorLog(dir, 9, "数组越界").ok());
    ASSERT_TRUE(AppendFatalErrorLog(dir, 10, "second").ok());
    EXPECT_EQ(log(),
              "旧记录\r\n错误代码:9\r\n错误信息:数组越界\r\n错误代码:10\r\n错误信息:second\r\n");
}

TEST_F(FatalErrorTest, HandlerShowsLogsAndEnds) {
    const FatalErrorHandler handler{
        dir, [](const std::string& text) { std::fprintf(stderr, "shown:%s", text.c_str()); },
        [] { std::_Exit(3); }};
    EXPECT_EXIT(OnUnrecoverableError(handler, 7, "boom"), ::testing::ExitedWithCode(3),
                "shown:boom\r\n软件发生不可逆性错误,点击确定后关闭。");
    // The entry written by the child process stays in the file, which the parent reads after
    // EXPECT_EXIT returns.
    EXPECT_EQ(log(), "错误代码:7\r\n错误信息:boom\r\n");
}

TEST_F(FatalErrorTest, EscapedExceptionTakesTheSamePath) {
    const FatalErrorHandler handler{dir, nullptr, [] { std::_Exit(4); }};
    auto escape = [&] {
        InstallFatalErrorHandler(handler);
        // An exception that leaves a thread ends in std::terminate.
        std::thread([] {
            std::vector<int> rows(3);
            (void)rows.at(5);
        }).join();
    };
    // The empty matcher accepts any stderr output, so only the exit code 4 is checked.
    EXPECT_EXIT(escape(), ::testing::ExitedWithCode(4), "");
    // An escaped exception is logged with code 1 and its what() text, which here is libstdc++'s
    // range-check message from vector::at.
    EXPECT_NE(log().find("错误代码:1\r\n错误信息:vector::_M_range_check"), std::string::npos)
        << log();
}

// The display fails: by throwing, or by failing into the handler again. Neither hangs; the
// entry is written and the process ends.
TEST_F(FatalErrorTest, AFailingDisplayStillLogsAndEnds) {
    const FatalErrorHandler throwing{
        dir, [](const std::string&) { throw std::runtime_error("no display"); },
        [] { std::_Exit(5); }};
    EXPECT_EXIT(OnUnrecoverableError(throwing, 7, "first"), ::testing::ExitedWithCode(5), "");
    FatalErrorHandler reentering{dir, nullptr, [] { std::_Exit(6); }};
    reentering.showMessage = [&](const std::string&) {
        OnUnrecoverableError(reentering, 8, "display failed");
    };
    // A display that re-enters the handler ends with EXIT_FAILURE instead of recursing. The log
    // below shows that the re-entering call writes no entry of its own.
    EXPECT_EXIT(OnUnrecoverableError(reentering, 8, "second"),
                ::testing::ExitedWithCode(EXIT_FAILURE), "");
    EXPECT_EQ(log(), "错误代码:7\r\n错误信息:first\r\n错误代码:8\r\n错误信息:second\r\n");
}
