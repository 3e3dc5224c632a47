/*
 * Tests how generated single bets become text and are delivered. This covers the separator after
 * each bet and between a bet's digits, and the bet file name built from a date and a period. It
 * also covers saving in GBK, replacing any older file, and falling back to the text box when the
 * save fails. File tests use a per-process, per-test directory under the system temp path that is
 * removed before and after each test.
 */
#include "betting/BetOutput.h"

#include "betting/SingleBets.h"
#include "platform/AtomicFile.h"
#include "platform/Gbk.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace zorvane;

namespace {

// Input 1|3,4 fixes one digit then allows 3 or 4, giving the bets 13 and 14; a failed generation
// returns (failed) so the comparison fails instead of reading a missing value.
std::string betsWith(const std::string& betSeparator, const std::string& inner = "无") {
    Result<SingleBets> bets =
        GenerateSingleBets({"1|3,4", {}, {betSeparator, inner}, std::nullopt});
    return bets.ok() ? bets.value().output.boxText : "(failed)";
}

class BetFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = std::filesystem::temp_directory_path() /
              ("zorvane-bets-" + std::to_string(::getpid()) + "-" + info->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
};

} // namespace

// Newlines are CRLF, and the separator follows the last bet too.
TEST(BetOutput, EveryBetIsFollowedByTheSeparator) {
    EXPECT_EQ(betsWith("换行"), "13\r\n14\r\n");
    EXPECT_EQ(betsWith("空格"), "13 14 ");
    EXPECT_EQ(betsWith("逗号"), "13,14,");
    EXPECT_EQ(betsWith("引号"), "13;14;");
    EXPECT_EQ(betsWith("竖线"), "13|14|");
    EXPECT_EQ(betsWith("冒号"), "13:14:");
    EXPECT_EQ(betsWith("分号"), "1314"); // a typed text outside the table writes nothing
    EXPECT_EQ(betsWith(""), "1314");     // no item chosen
}

TEST(BetOutput, InnerSeparatorGoesBetweenTheDigitsOfABet) {
    EXPECT_EQ(betsWith("换行", "逗号"), "1,3\r\n1,4\r\n");
    EXPECT_EQ(betsWith("竖线", "空格"), "1 3|1 4|");
    EXPECT_EQ(betsWith("逗号", "引号"), "1;3,1;4,");
    // An inner separator name outside the table leaves the digits joined.
    EXPECT_EQ(betsWith("逗号", "其他"), "13,14,");
}

TEST(BetOutput, BetFileNameIsTodayAndTheComingSerial) {
    // The date comes from the time argument and the serial from the text after the dash:
    // 2016-12-11 with 1211-046 gives Zorvane_20161211-046.txt.
    const Result<std::filesystem::path> name =
        BetFileName("/data", {2016, 12, 11, 9, 30, 0}, "1211-046");
    ASSERT_TRUE(name.ok()) << name.error();
    EXPECT_EQ(name.value(), std::filesystem::path("/data/Zorvane_20161211-046.txt"));
    EXPECT_EQ(BetFileName("/data", {2027, 1, 2, 0, 0, 0}, "0102-120").value().filename(),
              "Zorvane_20270102-120.txt");
}

TEST(BetOutput, BetFileNameRefusesASerialThatIsNotThreeDigits) {
    // Empty, two-digit and slash-containing serials are all refused.
    EXPECT_FALSE(BetFileName("/data", {2016, 12, 11}, "").ok());
    EXPECT_FALSE(BetFileName("/data", {2016, 12, 11}, "46").ok());
    EXPECT_FALSE(BetFileName("/data", {2016, 12, 11}, "1211/..").ok());
}

TEST_F(BetFileTest, SavingWritesTheWholeTextAndLeavesTheBoxEmpty) {
    const std::filesystem::path file = dir / "Zorvane_20161211-046.txt";
    // The file already holds longer text, which the save must replace entirely.
    ASSERT_TRUE(writeFileAtomically(file, "an older, longer list of bets\r\n").ok());

    Result<SingleBets> bets = GenerateSingleBets({"1|3,4", {}, {"换行", "无"}, file});
    ASSERT_TRUE(bets.ok());
    EXPECT_EQ(bets.value().output.boxText, "");
    EXPECT_EQ(bets.value().countLabel, "单式投注:共2注");
    ASSERT_TRUE(bets.value().output.savedTo.has_value());
    // The file holds only the two CRLF-terminated bets, with nothing left of the older text.
    EXPECT_EQ(readWholeFile(file).value(), "13\r\n14\r\n");

    EXPECT_TRUE(RemoveSavedBets(file));
    EXPECT_FALSE(std::filesystem::exists(file));
    // Removing a file that is already gone reports false.
    EXPECT_FALSE(RemoveSavedBets(file));
}

TEST_F(BetFileTest, SavedTextIsGbk) {
    const std::filesystem::path file = dir / "bets.txt";
    const DeliveredBets out = DeliverBets("甲乙\r\n", file);
    ASSERT_TRUE(out.saveStatus.ok()) << out.saveStatus.error();
    // The file bytes must equal the GBK encoding of the UTF-8 input.
    EXPECT_EQ(readWholeFile(file).value(), gbk::fromUtf8("甲乙\r\n").value());
}

TEST_F(BetFileTest, AFailedSaveShowsTheBetsInsteadOfLosingThem) {
    // The folder does not exist, so the save has to fail.
    const std::filesystem::path file = dir / "missing-folder" / "bets.txt";
    const DeliveredBets out = DeliverBets("13,14,", file);
    EXPECT_FALSE(out.saveStatus.ok());
    EXPECT_FALSE(out.savedTo.has_value());
    EXPECT_EQ(out.boxText, "13,14,");
}
