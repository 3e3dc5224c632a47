/*
 * Converts between GBK and UTF-8 with iconv. Decoding and encoding share Converter::run, which
 * either stops at the first bad sequence or writes a replacement and skips past it.
 * truncateToBytes measures each UTF-8 character's GBK size so it can cut only between characters.
 */
#include "platform/Gbk.h"

#include <cerrno>
#include <iconv.h>

namespace zorvane::gbk {
namespace {

enum class OnBadInput { Fail, Replace };

// Length of the UTF-8 sequence that starts with `b` (1 for a stray byte).
std::size_t utf8SequenceLength(unsigned char b) {
    if (b >= 0xF0 && b <= 0xF4)
        return 4;
    if (b >= 0xE0)
        return b <= 0xEF ? 3 : 1;
    if (b >= 0xC2)
        return 2;
    return 1;
}

class Converter {
public:
    Converter(const char* to, const char* from) : m_cd(iconv_open(to, from)) {}
    ~Converter() {
        if (valid())
            iconv_close(m_cd);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // iconv_open returns (iconv_t)-1 on failure, and the destructor closes only a valid
    // descriptor.
    bool valid() const { return m_cd != reinterpret_cast<iconv_t>(-1); }

    // Converts all of `input`. On a bad sequence either fails, or appends `replacement` and
    // skips `skip(pos)` bytes.
    template <class Skip>
    Result<std::string> run(std::string_view input, OnBadInput mode, std::string_view replacement,
                            Skip skip, const char* what) {
        if (!valid())
            return Error{std::string("no converter for ") + what};
        std::string out;
        // The extra half allows for two-byte GBK characters that become three bytes in UTF-8.
        out.reserve(input.size() * 3 / 2 + 16);
        char buffer[4096];
        const char* in = input.data();
        std::size_t inLeft = input.size();
        while (inLeft > 0) {
            char* outPtr = buffer;
            std::size_t outLeft = sizeof buffer;
            // iconv moves `in` and `inLeft` past what it converted and fills at most 4096 bytes
            // per pass; that output is appended before the error is examined.
            const std::size_t rc = iconv(m_cd, const_cast<char**>(&in), &inLeft, &outPtr, &outLeft);
            out.append(buffer, outPtr);
            if (rc != static_cast<std::size_t>(-1))
                continue;
            // E2BIG only means the buffer is full; the next pass starts with an empty buffer.
            if (errno == E2BIG)
                continue;
            // EILSEQ or EINVAL (a sequence cut off at the end of the input).
            const std::size_t offset = input.size() - inLeft;
            if (mode == OnBadInput::Fail)
                return Error{std::string("invalid ") + what + " byte at offset " +
                             std::to_string(offset)};
            out.append(replacement);
            // The skip is capped at `inLeft`, so a sequence cut off at the end never steps past
            // the input.
            const std::size_t n = std::min(skip(static_cast<unsigned char>(*in)), inLeft);
            in += n;
            inLeft -= n;
            // Resets the converter's shift state before converting resumes after the skipped
            // bytes.
            iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        }
        return out;
    }

private:
    iconv_t m_cd;
};

Result<std::string> decode(std::string_view bytes, OnBadInput mode) {
    Converter c("UTF-8", "GBK");
    // Decoding skips one byte per bad sequence and writes U+FFFD, encoded as UTF-8, in its place.
    return c.run(
        bytes, mode, "\xEF\xBF\xBD", [](unsigned char) { return std::size_t{1}; }, "GBK");
}

Result<std::string> encode(std::string_view utf8, OnBadInput mode) {
    Converter c("GBK", "UTF-8");
    // Encoding skips one whole UTF-8 character, so each character GBK cannot hold becomes a single
    // "?".
    return c.run(utf8, mode, "?", utf8SequenceLength, "UTF-8 (or not representable in GBK)");
}

} // namespace

Result<std::string> toUtf8(std::string_view gbkBytes) {
    return decode(gbkBytes, OnBadInput::Fail);
}

Result<std::string> fromUtf8(std::string_view utf8) {
    return encode(utf8, OnBadInput::Fail);
}

std::string toUtf8Lenient(std::string_view gbkBytes) {
    return std::move(decode(gbkBytes, OnBadInput::Replace)).value();
}

std::string fromUtf8Lenient(std::string_view utf8) {
    return std::move(encode(utf8, OnBadInput::Replace)).value();
}

std::size_t byteLength(std::string_view utf8) {
    return fromUtf8Lenient(utf8).size();
}

std::string truncateToBytes(std::string_view utf8, std::size_t maxBytes) {
    if (utf8.size() <= maxBytes)
        return std::string(utf8); // GBK never takes more bytes than UTF-8
    std::size_t used = 0;
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        const std::size_t len =
            std::min(utf8SequenceLength(static_cast<unsigned char>(utf8[pos])), utf8.size() - pos);
        // A single byte counts one; a longer character is measured by encoding it alone, where an
        // unconvertible one becomes "?" and counts one.
        const std::size_t cost = len == 1 ? 1 : byteLength(utf8.substr(pos, len));
        if (used + cost > maxBytes)
            break;
        used += cost;
        pos += len;
    }
    return std::string(utf8.substr(0, pos));
}

} // namespace zorvane::gbk
