#include "platform/Gunzip.h"

#include <gtest/gtest.h>

using zorvane::GunzipBody;
using zorvane::GzipBody;

namespace {

// Text that does not compress to nothing, larger than one 8 KiB decoding step.
std::string page() {
    std::string text;
    for (int i = 0; i < 5000; ++i)
        text += "<tr class=\"draws\"><td>" + std::to_string(i * 7919 % 100003) + "</td></tr>\n";
    return text;
}

} // namespace

TEST(Gunzip, DecodesAWholeStreamLargerThanOneStep) {
    const std::string text = page();
    bool complete = false;
    EXPECT_EQ(GunzipBody(GzipBody(text), &complete), text);
    EXPECT_TRUE(complete);
    EXPECT_EQ(GunzipBody(GzipBody("")), "");
}

TEST(Gunzip, ABrokenOffStreamGivesTheDecodedPrefix) {
    const std::string text = page();
    const std::string stream = GzipBody(text);
    bool complete = true;
    const std::string decoded = GunzipBody(stream.substr(0, stream.size() / 2), &complete);
    EXPECT_FALSE(complete);
    EXPECT_GT(decoded.size(), 1000u);
    EXPECT_LT(decoded.size(), text.size());
    EXPECT_EQ(text.compare(0, decoded.size(), decoded), 0);
}

TEST(Gunzip, AFaultAfterTheDataKeepsWhatWasDecoded) {
    const std::string text = page();
    std::string stream = GzipBody(text);
    stream[stream.size() - 6] =
        static_cast<char>(stream[stream.size() - 6] ^ 0x5A); // the CRC of the trailer
    bool complete = true;
    EXPECT_EQ(GunzipBody(stream, &complete), text);
    EXPECT_FALSE(complete);
}

TEST(Gunzip, DataThatIsNotGzipGivesNothing) {
    EXPECT_EQ(GunzipBody("<html>plain</html>"), "");
    EXPECT_EQ(GunzipBody(""), "");
}
