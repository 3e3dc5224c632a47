#include "platform/IniFile.h"

#include "platform/Gbk.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

using namespace zorvane;
namespace fs = std::filesystem;

namespace {

class IniFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() /
                ("zorvane-ini-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        m_path = m_dir / "settings.ini";
    }
    void TearDown() override { fs::remove_all(m_dir); }

    void writeRaw(const std::string& bytes) { std::ofstream(m_path, std::ios::binary) << bytes; }
    std::string readRaw() const {
        std::ifstream in(m_path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    fs::path m_dir;
    fs::path m_path;
};

} // namespace

TEST_F(IniFileTest, MissingFileReadsAsEmpty) {
    IniFile ini(m_path);
    EXPECT_EQ(ini.read("编辑框", "追码期数", "3"), "3");
    EXPECT_EQ(ini.read("编辑框", "追码期数"), "");
    EXPECT_FALSE(fs::exists(m_path));
}

TEST_F(IniFileTest, WritesGbkAndReadsBack) {
    IniFile ini(m_path);
    ASSERT_TRUE(ini.write("编辑框", "号码个数_3", "7").ok());
    ASSERT_TRUE(ini.write("选择框", "弹出开奖结果", "真").ok());
    EXPECT_EQ(ini.read("编辑框", "号码个数_3"), "7");
    EXPECT_EQ(ini.read("选择框", "弹出开奖结果"), "真");
    // The file itself is GBK with Windows line ends.
    EXPECT_EQ(readRaw(),
              gbk::fromUtf8("[编辑框]\r\n号码个数_3=7\r\n[选择框]\r\n弹出开奖结果=真\r\n").value());
}

TEST_F(IniFileTest, NamesMatchWhateverTheirAsciiCase) {
    writeRaw("[Window]\r\nWidth=960\r\n");
    IniFile ini(m_path);
    EXPECT_EQ(ini.read("WINDOW", "width"), "960");
    ASSERT_TRUE(ini.write("window", "WIDTH", "1048").ok());
    EXPECT_EQ(ini.read("Window", "Width"), "1048");
    EXPECT_EQ(readRaw(), "[Window]\r\nWIDTH=1048\r\n");
}

TEST_F(IniFileTest, GbkTrailBytesAreNotCaseFolded) {
    // B0 61 and B0 41 are two different characters whose second bytes are 'a' and 'A'.
    const std::string withLowerTrail = gbk::toUtf8("\xB0\x61").value();
    const std::string withUpperTrail = gbk::toUtf8("\xB0\x41").value();
    ASSERT_NE(withLowerTrail, withUpperTrail);
    IniFile ini(m_path);
    ASSERT_TRUE(ini.write("s", withLowerTrail, "lower").ok());
    EXPECT_EQ(ini.read("s", withUpperTrail), "");
    EXPECT_EQ(ini.read("S", withLowerTrail), "lower");
}

TEST_F(IniFileTest, KeepsEverythingElseOnWrite) {
    const std::string original = "; comment at the top\r\n"
                                 "[编辑框]\r\n"
                                 "方案个数=9\r\n"
                                 "\r\n"
                                 "[Other]\r\n"
                                 "x = 1\r\n"
                                 "junk line without equals\r\n";
    writeRaw(gbk::fromUtf8(original).value());
    IniFile ini(m_path);
    ASSERT_TRUE(ini.write("编辑框", "追码期数", "4").ok());
    ASSERT_TRUE(ini.write("Other", "x", "2").ok());
    const std::string expected = "; comment at the top\r\n"
                                 "[编辑框]\r\n"
                                 "方案个数=9\r\n"
                                 "追码期数=4\r\n"
                                 "\r\n"
                                 "[Other]\r\n"
                                 "x=2\r\n"
                                 "junk line without equals\r\n";
    EXPECT_EQ(gbk::toUtf8(readRaw()).value(), expected);
    EXPECT_EQ(ini.read("Other", "x"), "2");
}

TEST_F(IniFileTest, ValuesAreTrimmedAndUnquotedAndFirstMatchWins) {
    writeRaw("[a]\nk =  \"spaced value\" \nk=second\n[a]\nj=other section\n");
    IniFile ini(m_path);
    EXPECT_EQ(ini.read("a", "k"), "spaced value");
    EXPECT_EQ(ini.read("a", "j", "none"), "none"); // only the first section of a name is read
    ASSERT_TRUE(ini.write("a", "new", "v").ok());
    EXPECT_EQ(readRaw(), "[a]\nk =  \"spaced value\" \nk=second\nnew=v\n[a]\nj=other section\n");
}

TEST_F(IniFileTest, LongValuesReadCutToTheBuffer) {
    std::string longValue(IniFile::kValueBufferBytes + 50, 'x');
    IniFile ini(m_path);
    ASSERT_TRUE(ini.write("s", "k", longValue).ok());
    EXPECT_EQ(ini.read("s", "k").size(), IniFile::kValueBufferBytes - 1);
    // A two-byte character is never split by the cut.
    std::string wide(IniFile::kValueBufferBytes - 2, 'y');
    wide += "开奖";
    ASSERT_TRUE(ini.write("s", "k", wide).ok());
    EXPECT_EQ(ini.read("s", "k"), std::string(IniFile::kValueBufferBytes - 2, 'y'));
}

TEST_F(IniFileTest, CrashBeforeRenameLeavesTheOldFile) {
    ASSERT_TRUE(IniFile(m_path).write("编辑框", "追码期数", "3").ok());
    const std::string before = readRaw();
    bool crashed = false;
    IniFile crashing(m_path, AtomicWriteHooks{[&](const fs::path&) {
                         crashed = true;
                         return false; // the process dies between write and rename
                     }});
    EXPECT_FALSE(crashing.write("编辑框", "追码期数", "5").ok());
    EXPECT_TRUE(crashed);
    EXPECT_EQ(readRaw(), before);
    // The next run reads the old value and a later write succeeds over the stale temporary.
    IniFile next(m_path);
    EXPECT_EQ(next.read("编辑框", "追码期数"), "3");
    ASSERT_TRUE(next.write("编辑框", "追码期数", "6").ok());
    EXPECT_EQ(next.read("编辑框", "追码期数"), "6");
}

TEST_F(IniFileTest, FailedWritesAreReportedAndChangeNothing) {
    IniFile inMissingFolder(m_dir / "no-such-folder" / "s.ini");
    EXPECT_FALSE(inMissingFolder.write("a", "b", "c").ok());

    writeRaw("[a]\r\nb=1\r\n");
    fs::permissions(m_path, fs::perms::none);
    IniFile unreadable(m_path);
    if (::geteuid() != 0) { // root reads anything
        EXPECT_EQ(unreadable.read("a", "b", "d"), "d");
        EXPECT_FALSE(unreadable.write("a", "b", "2").ok());
    }
    fs::permissions(m_path, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(readRaw(), "[a]\r\nb=1\r\n");
}

TEST_F(IniFileTest, BadBytesInTheFileNeverBreakReading) {
    writeRaw("[a]\r\nb=\xFF\xFE\x80ok\r\nc=fine\r\n");
    IniFile ini(m_path);
    EXPECT_EQ(ini.read("a", "c"), "fine");
    EXPECT_FALSE(ini.read("a", "b").empty());
    ASSERT_TRUE(ini.write("a", "c", "new").ok());
    EXPECT_EQ(readRaw(), "[a]\r\nb=\xFF\xFE\x80ok\r\nc=new\r\n"); // the odd bytes are kept
}
