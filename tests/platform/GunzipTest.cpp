/*
 * Checks GunzipBody on streams made by GzipBody, with the optional GunzipEnd out-parameter
 * reporting Complete, BrokenOff or TooLarge. A cut-off stream, or a fault after the data, still
 * returns the text decoded so far. Output past the size limit returns nothing at all, not a
 * partial result.
 */
#include "platform/Gunzip.h"

#include <gtest/gtest.h>

using zorvane::GunzipBody;
using zorvane::GunzipEnd;
using zorvane::GzipBody;

namespace {

// Text that does not compress to nothing, larger than one 8 KiB decoding step.
std::string page() {
    // About 5000 rows of roughly 35 bytes each with varying numbers, so the text is far larger
    // than one 8 KiB step.
    std::string text;
    for (int i = 0; i < 5000; ++i)
        text += "<tr class=\"draws\"><td>" + std::to_string(i * 7919 % 100003) + "</td></tr>\n";
    return text;
}

} // namespace

TEST(Gunzip, DecodesAWholeStreamLargerThanOneStep) {
    const std::string text = page();
    // Seeded with the wrong value so the test shows that GunzipBody writes the outcome.
    GunzipEnd end = GunzipEnd::BrokenOff;
    EXPECT_EQ(GunzipBody(GzipBody(text), &end), text);
    EXPECT_EQ(end, GunzipEnd::Complete);
    EXPECT_EQ(GunzipBody(GzipBody("")), "");
}

TEST(Gunzip, ABrokenOffStreamGivesTheDecodedPrefix) {
    const std::string text = page();
    const std::string stream = GzipBody(text);
    GunzipEnd end = GunzipEnd::Complete;
    // Half the stream still yields more than 1000 bytes, all of them a true prefix of the text.
    const std::string decoded = GunzipBody(stream.substr(0, stream.size() / 2), &end);
    EXPECT_EQ(end, GunzipEnd::BrokenOff);
    EXPECT_GT(decoded.size(), 1000u);
    EXPECT_LT(decoded.size(), text.size());
    EXPECT_EQ(text.compare(0, decoded.size(), decoded), 0);
}

TEST(Gunzip, AFaultAfterTheDataKeepsWhatWasDecoded) {
    const std::string text = page();
    std::string stream = GzipBody(text);
    stream[stream.size() - 6] =
        static_cast<char>(stream[stream.size() - 6] ^ 0x5A); // the CRC of the trailer
    GunzipEnd end = GunzipEnd::Complete;
    // All of the text comes back, even though the bad trailer makes the end BrokenOff.
    EXPECT_EQ(GunzipBody(stream, &end), text);
    EXPECT_EQ(end, GunzipEnd::BrokenOff);
}

TEST(Gunzip, DataThatIsNotGzipGivesNothing) {
    EXPECT_EQ(GunzipBody("<html>plain</html>"), "");
    EXPECT_EQ(GunzipBody(""), "");
}

TEST(Gunzip, OutputPastTheLimitIsRefusedNotHeld) {
    // 64 MiB of zeros is a 64 KiB stream: a bomb against the 32 MiB limit.
    const std::string bomb = GzipBody(std::string(std::size_t{64} << 20, '\0'));
    ASSERT_LT(bomb.size(), 100'000u);
    struct Case {
        std::size_t textSize;
        std::size_t limit;
        GunzipEnd expected;
    };
    // The limit is inclusive: exactly 1000 bytes at a limit of 1000 completes, while one byte more
    // is refused.
    const Case cases[] = {{1000, 1000, GunzipEnd::Complete},
                          {1001, 1000, GunzipEnd::TooLarge},
                          {20'000, 8192, GunzipEnd::TooLarge}};
    for (const Case& c : cases) {
        GunzipEnd end = GunzipEnd::BrokenOff;
        const std::string decoded =
            GunzipBody(GzipBody(page().substr(0, c.textSize)), &end, c.limit);
        EXPECT_EQ(end, c.expected) << c.textSize;
        // A refused stream gives an empty string rather than the part that fit under the limit.
        EXPECT_EQ(decoded.size(), c.expected == GunzipEnd::Complete ? c.textSize : 0u);
    }
    GunzipEnd end = GunzipEnd::Complete;
    // With no limit argument the default applies, so the bomb is refused and nothing is kept.
    EXPECT_EQ(GunzipBody(bomb, &end), "");
    EXPECT_EQ(end, GunzipEnd::TooLarge);
}
