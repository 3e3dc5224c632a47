/*
 * Tests conversion between UTF-8 and GBK in both directions, the strict forms that fail on bad
 * input and the lenient forms that replace it, and cutting text to a GBK byte length on a
 * character boundary.
 */
#include "platform/Gbk.h"

#include <gtest/gtest.h>

using namespace zorvane;

TEST(Gbk, RoundTripsChineseText) {
    const std::string text = "编辑框=追码期数 ABC 123";
    Result<std::string> bytes = gbk::fromUtf8(text);
    ASSERT_TRUE(bytes.ok());
    EXPECT_EQ(bytes.value().substr(0, 2), "\xB1\xE0"); // 编
    // Seven Chinese characters at two bytes each, plus nine single bytes: the equals sign, two
    // spaces, three letters and three digits.
    EXPECT_EQ(bytes.value().size(), 7 * 2 + 9);
    Result<std::string> back = gbk::toUtf8(bytes.value());
    ASSERT_TRUE(back.ok());
    EXPECT_EQ(back.value(), text);
}

TEST(Gbk, InvalidBytesAreAnErrorOrReplaced) {
    const std::string bad = std::string("ok\xB1", 3); // a lead byte cut off at the end
    EXPECT_FALSE(gbk::toUtf8(bad).ok());
    EXPECT_FALSE(gbk::toUtf8("\xFF\xFF").ok());
    EXPECT_EQ(gbk::toUtf8Lenient(bad), "ok\xEF\xBF\xBD");
    EXPECT_FALSE(gbk::fromUtf8("\xC3").ok());                     // broken UTF-8
    EXPECT_EQ(gbk::fromUtf8Lenient("a\xF0\x9F\x98\x80z"), "a?z"); // emoji has no GBK form
}

TEST(Gbk, TruncatesBetweenCharacters) {
    EXPECT_EQ(gbk::byteLength("开奖a"), 5u);
    EXPECT_EQ(gbk::truncateToBytes("开奖a", 3), "开");
    EXPECT_EQ(gbk::truncateToBytes("开奖a", 4), "开奖");
    EXPECT_EQ(gbk::truncateToBytes("abc", 10), "abc");
}
