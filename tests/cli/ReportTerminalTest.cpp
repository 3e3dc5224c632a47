/*
 * Checks that reportTerminalText turns RTF from RenderReport into plain lines, or into
 * ANSI-coloured lines where each style change starts with a reset, and that empty input stays
 * empty.
 */
#include "cli/ReportTerminal.h"

#include "schemes/ReportText.h"

#include <gtest/gtest.h>

using namespace zorvane;
using zorvane::cli::reportTerminalText;

TEST(ReportTerminal, PlainOrWithTerminalColours) {
    const std::string rtf = RenderReport("#7红\\par#1\\b粗\\b0 #4\\strike蓝", true);
    EXPECT_EQ(reportTerminalText(rtf, false), "红\n粗蓝\n");
    // Colour 7 is bright red; colour 1 (black) keeps the terminal's own colour.
    EXPECT_EQ(reportTerminalText(rtf, true), "\x1b[0;91m红\n\x1b[0;1m粗\x1b[0;9;34m蓝\x1b[0m\n");
    // With RenderReport's second argument false the output carries no colour for #7, so only the
    // reset codes remain.
    EXPECT_EQ(reportTerminalText(RenderReport("#7红", false), true), "\x1b[0m红\x1b[0m\n");
    EXPECT_EQ(reportTerminalText("", true), "");
}
