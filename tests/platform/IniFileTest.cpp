/*
 * Tests IniFile, which reads and writes keys of sections in a settings file stored as GBK with
 * CRLF line ends. A missing or unreadable file reads as the default value. Names match ignoring
 * ASCII case only, and a write changes just its own line while keeping everything else byte for
 * byte. Writes go through a temporary file and a rename, follow a symlink to its target, and lose
 * no keys when two processes write at once. A file already in UTF-8 stays UTF-8.
 */
#include "platform/IniFile.h"

#include "platform/Gbk.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace zorvane;
namespace fs = std::filesystem;

namespace {

// Fixture giving each test its own folder, named by process id and test name, and removing it
// afterwards.
class IniFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() /
                ("zorvane-ini-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears anything left behind by an earlier run under the same name.
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        m_path = m_dir / "settings.ini";
    }
    void TearDown() override { fs::remove_all(m_dir); }

    // Writes bytes with no conversion, so tests can plant exact GBK, UTF-8 or invalid bytes.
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
    // Reading never creates the file.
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
    // The section line keeps its spelling, but the rewritten key line takes the spelling used by
    // the write.
    EXPECT_EQ(readRaw(), "[Window]\r\nWIDTH=1048\r\n");
}

TEST_F(IniFileTest, GbkTrailBytesAreNotCaseFolded) {
    // B0 61 and B0 41 are two different characters whose second bytes are 'a' and 'A'.
    const std::string withLowerTrail = gbk::toUtf8("\xB0\x61").value();
    const std::string withUpperTrail = gbk::toUtf8("\xB0\x41").value();
    ASSERT_NE(withLowerTrail, withUpperTrail);
    IniFile ini(m_path);
    ASSERT_TRUE(ini.write("s", withLowerTrail, "lower").ok());
    // Case folding applies only to single ASCII bytes, so the trail byte keeps the keys apart
    // while the section name still folds.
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
    // The new key goes after the last key of its section, before the blank line. The rewritten
    // line loses the spaces around the equals sign.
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
    // Spaces around the key and value are trimmed and the quotes removed. The second k and the
    // second [a] section are never read.
    writeRaw("[a]\nk =  \"spaced value\" \nk=second\n[a]\nj=other section\n");
    IniFile ini(m_path);
    EXPECT_EQ(ini.read("a", "k"), "spaced value");
    EXPECT_EQ(ini.read("a", "j", "none"), "none"); // only the first section of a name is read
    ASSERT_TRUE(ini.write("a", "new", "v").ok());
    // The new key joins the first section of that name, and the file's LF line ends are kept.
    EXPECT_EQ(readRaw(), "[a]\nk =  \"spaced value\" \nk=second\nnew=v\n[a]\nj=other section\n");
}

TEST_F(IniFileTest, LongValuesReadCutToTheBuffer) {
    // A read returns at most kValueBufferBytes - 1 bytes, as if one byte of the buffer were kept
    // for a terminator.
    std::string longValue(IniFile::kValueBufferBytes + 50, 'x');
    IniFile ini(m_path);
    ASSERT_TRUE(ini.write("s", "k", longValue).ok());
    EXPECT_EQ(ini.read("s", "k").size(), IniFile::kValueBufferBytes - 1);
    // A two-byte character is never split by the cut.
    std::string wide(IniFile::kValueBufferBytes - 2, 'y');
    wide += "开奖";
    ASSERT_TRUE(ini.write("s", "k", wide).ok());
    // The y's leave room for just one more byte. The first two-byte character cannot fit whole, so
    // it and everything after it are dropped.
    EXPECT_EQ(ini.read("s", "k"), std::string(IniFile::kValueBufferBytes - 2, 'y'));
}

TEST_F(IniFileTest, CrashBeforeRenameLeavesTheOldFile) {
    ASSERT_TRUE(IniFile(m_path).write("编辑框", "追码期数", "3").ok());
    const std::string before = readRaw();
    bool crashed = false;
    // AtomicWriteHooks takes a callable given a path; a false result stops the write, which then
    // reports failure.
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
    // With no permissions at all, reading falls back to the default and the write fails.
    fs::permissions(m_path, fs::perms::none);
    IniFile unreadable(m_path);
    if (::geteuid() != 0) { // root reads anything
        EXPECT_EQ(unreadable.read("a", "b", "d"), "d");
        EXPECT_FALSE(unreadable.write("a", "b", "2").ok());
    }
    fs::permissions(m_path, fs::perms::owner_read | fs::perms::owner_write);
    // Once access is restored, the bytes show the failed write changed nothing.
    EXPECT_EQ(readRaw(), "[a]\r\nb=1\r\n");
}

TEST_F(IniFileTest, BadBytesInTheFileNeverBreakReading) {
    // The value of b holds bytes that are not valid GBK; c still reads normally and b still yields
    // some text.
    writeRaw("[a]\r\nb=\xFF\xFE\x80ok\r\nc=fine\r\n");
    IniFile ini(m_path);
    EXPECT_EQ(ini.read("a", "c"), "fine");
    EXPECT_FALSE(ini.read("a", "b").empty());
    ASSERT_TRUE(ini.write("a", "c", "new").ok());
    EXPECT_EQ(readRaw(), "[a]\r\nb=\xFF\xFE\x80ok\r\nc=new\r\n"); // the odd bytes are kept
}

TEST_F(IniFileTest, ReadingAndWritingAgreeOnLineEnds) {
    // Files whose last line ends in a lone CR, lines ending in CR only, and mixed endings: a
    // write elsewhere never makes a value gain a CR.
    const struct {
        const char* name;
        std::string file;
    } cases[] = {
        {"lone CR at the end", "[选择框]\r\n单式缩水注数=真\r"},
        {"CR line ends", "[选择框]\r单式缩水注数=真\r"},
        {"no line end", "[选择框]\r\n单式缩水注数=真"},
        {"LF line ends", "[选择框]\n单式缩水注数=真\n"},
    };
    for (const auto& c : cases) {
        writeRaw(gbk::fromUtf8(c.file).value());
        IniFile ini(m_path);
        ASSERT_EQ(ini.read("选择框", "单式缩水注数"), "真") << c.name;
        // One write adds a new section and one adds to the existing section; afterwards no value
        // may have gained a CR and the file may never hold CR CR.
        ASSERT_TRUE(ini.write("编辑框", "追码期数", "4").ok());
        ASSERT_TRUE(ini.write("选择框", "弹出开奖结果", "假").ok());
        EXPECT_EQ(ini.read("选择框", "单式缩水注数"), "真") << c.name;
        EXPECT_EQ(ini.read("选择框", "弹出开奖结果"), "假") << c.name;
        EXPECT_EQ(ini.read("编辑框", "追码期数"), "4") << c.name;
        EXPECT_EQ(readRaw().find("\r\r"), std::string::npos) << c.name;
    }
}

TEST_F(IniFileTest, WritesThroughASymlinkToItsTarget) {
    const fs::path target = m_dir / "real" / "zorvane.ini";
    fs::create_directories(target.parent_path());
    std::ofstream(target, std::ios::binary) << "[a]\r\nb=1\r\n";
    // A relative link; the write must land in the target and leave the link in place.
    fs::create_symlink("real/zorvane.ini", m_path);
    IniFile ini(m_path);
    ASSERT_TRUE(ini.write("a", "c", "2").ok());
    EXPECT_TRUE(fs::is_symlink(m_path));
    std::ifstream in(target, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "[a]\r\nb=1\r\nc=2\r\n");
    EXPECT_EQ(ini.read("a", "c"), "2");
}

TEST_F(IniFileTest, APlantedTemporaryNameNeverRedirectsTheWrite) {
    const fs::path victim = m_dir / "victim.txt";
    std::ofstream(victim, std::ios::binary) << "keep me";
    // Symlinks under these two names point at an unrelated file, which both writes must leave
    // unchanged.
    for (const char* planted : {"settings.ini.tmp", "settings.ini.lock.tmp"})
        fs::create_symlink(victim, m_dir / planted);
    IniFile ini(m_path);
    ASSERT_TRUE(ini.write("a", "b", "1").ok());
    ASSERT_TRUE(ini.write("a", "b", "2").ok());
    std::ifstream in(victim, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "keep me");
    EXPECT_FALSE(fs::is_symlink(m_path));
    EXPECT_EQ(ini.read("a", "b"), "2");
}

TEST_F(IniFileTest, ConcurrentWritersFromTwoProcessesLoseNothing) {
    constexpr int kKeysEach = 60;
    std::vector<pid_t> children;
    for (int writer = 0; writer < 2; ++writer) {
        // Each child writes its own 60 keys and leaves through _exit, which skips the exit
        // handlers copied from the parent; status 0 means every write succeeded.
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            IniFile ini(m_path);
            bool ok = true;
            for (int k = 0; k < kKeysEach; ++k)
                ok = ini.write("编辑框", "w" + std::to_string(writer) + "_" + std::to_string(k),
                               std::to_string(k))
                         .ok() &&
                     ok;
            ::_exit(ok ? 0 : 1);
        }
        children.push_back(pid);
    }
    for (pid_t pid : children) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    IniFile ini(m_path);
    int present = 0;
    for (int writer = 0; writer < 2; ++writer)
        for (int k = 0; k < kKeysEach; ++k)
            present += ini.read("编辑框", "w" + std::to_string(writer) + "_" + std::to_string(k)) ==
                       std::to_string(k);
    // All 120 keys present means neither process replaced the file with a copy that lacked the
    // other's keys.
    EXPECT_EQ(present, 2 * kKeysEach);
}

TEST_F(IniFileTest, AUtf8FileIsReadAsUtf8AndNeverGetsASecondSection) {
    const struct {
        const char* name;
        std::string prefix;
    } cases[] = {{"plain", ""}, {"with BOM", "\xEF\xBB\xBF"}};
    for (const auto& c : cases) {
        writeRaw(c.prefix + "[编辑框]\r\n追码期数=5\r\n[选择框]\r\n单式缩水注数=假\r\n");
        IniFile ini(m_path);
        // Names given in UTF-8 find the keys, so the file is read as UTF-8 rather than GBK.
        EXPECT_EQ(ini.read("编辑框", "追码期数"), "5") << c.name;
        EXPECT_EQ(ini.read("选择框", "单式缩水注数"), "假") << c.name;
        ASSERT_TRUE(ini.write("编辑框", "追码期数", "6").ok());
        ASSERT_TRUE(ini.write("编辑框", "方案个数", "九").ok());
        // Still UTF-8, one section of each name, the BOM kept.
        EXPECT_EQ(readRaw(),
                  c.prefix +
                      "[编辑框]\r\n追码期数=6\r\n方案个数=九\r\n[选择框]\r\n单式缩水注数=假\r\n")
            << c.name;
        EXPECT_EQ(ini.read("编辑框", "方案个数"), "九") << c.name;
    }
}
