/*
 * Drives the archive subcommands end to end on a fresh data directory under the fixture's
 * temporary dir. The steps are import, range check, hand entry, export, and a check of an edited
 * export. Exit code 0 means success, 2 means a reported discrepancy, and 1 means the input was
 * refused.
 */
#include "app/TempDir.h"
#include "cli/CliRunner.h"

#include <fstream>
#include <gtest/gtest.h>

using zorvane::testing::runCli;
using zorvane::testing::TempDirTest;

using ArchiveCli = TempDirTest;

// The sample history (2026-12-08 to 12-10, complete) through the archive commands.
TEST_F(ArchiveCli, ImportCheckAddExportAsAUserWould) {
    const std::string data = (dir / "data").string();
    auto run = runCli({"archive", "import", SAMPLE_HISTORY, "--data-dir", data});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("新存入 360 期"), std::string::npos) << run.out;

    run = runCli(
        {"archive", "check", "--from", "2026-12-08", "--to", "2026-12-10", "--data-dir", data});
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_NE(run.out.find("应有 360 期，存有 360 期"), std::string::npos) << run.out;

    // A hand entry that differs from the stored result is kept apart and reported.
    run = runCli(
        {"archive", "add", "--period", "20261209-050", "--digits", "00000", "--data-dir", data});
    // The stored digits differ from 00000, so the entry is kept apart and the exit code is 2. The
    // output names the period without its dash, so both spellings reach the same draw.
    EXPECT_EQ(run.exitCode, 2) << run.out << run.err;
    EXPECT_NE(run.out.find("第 20261209050 期"), std::string::npos) << run.out;
    run = runCli(
        {"archive", "add", "--period", "20261209050", "--digits", "123", "--data-dir", data});
    // Three digits cannot form a draw, so the command fails outright with 1 and names the digits
    // in its error.
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("号码"), std::string::npos) << run.err;

    const std::string csv = (dir / "day.csv").string();
    run = runCli({"archive", "export", "--from", "2026-12-09", "--out", csv, "--data-dir", data});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("exported 120 draws"), std::string::npos) << run.out;

    // The exported day without two of its lines: the check of the file names the gap.
    std::ifstream in(csv);
    std::string line;
    std::string text;
    // n counts from 0, and the lines at index 5 and 6 are dropped. The check below reports exactly
    // those two as the gap 005-006.
    for (int n = 0; std::getline(in, line); ++n)
        if (n != 5 && n != 6)
            text += line + "\n";
    // The export is fully read by now, so reopening the same path truncates it and writes the
    // shortened text.
    std::ofstream(csv) << text;
    run = runCli({"archive", "check", "--from", "2026-12-09", "--file", csv, "--data-dir", data});
    EXPECT_EQ(run.exitCode, 2) << run.err;
    EXPECT_NE(run.out.find("2026-12-09：005-006（2 期）"), std::string::npos) << run.out;

    // A from date after the to date is refused with exit code 1.
    run = runCli(
        {"archive", "check", "--from", "2026-12-10", "--to", "2026-12-09", "--data-dir", data});
    EXPECT_EQ(run.exitCode, 1);
}
