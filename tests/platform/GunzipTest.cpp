#include "platform/Gunzip.h"

#include <gtest/gtest.h>
#include <zlib.h>

using zorvane::GunzipBody;

namespace {

std::string gzip(const std::string& text) {
    z_stream stream{};
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    std::string out(deflateBound(&stream, static_cast<uLong>(text.size())) + 32, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    stream.avail_in = static_cast<uInt>(text.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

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
    EXPECT_EQ(GunzipBody(gzip(text), &complete), text);
    EXPECT_TRUE(complete);
    EXPECT_EQ(GunzipBody(gzip("")), "");
}

TEST(Gunzip, ABrokenOffStreamGivesTheDecodedPrefix) {
    const std::string text = page();
    const std::string stream = gzip(text);
    bool complete = true;
    const std::string decoded = GunzipBody(stream.substr(0, stream.size() / 2), &complete);
    EXPECT_FALSE(complete);
    EXPECT_GT(decoded.size(), 1000u);
    EXPECT_LT(decoded.size(), text.size());
    EXPECT_EQ(text.compare(0, decoded.size(), decoded), 0);
}

TEST(Gunzip, AFaultAfterTheDataKeepsWhatWasDecoded) {
    const std::string text = page();
    std::string stream = gzip(text);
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
