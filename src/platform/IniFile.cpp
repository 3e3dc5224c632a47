#include "platform/IniFile.h"

#include "platform/Gbk.h"
#include "platform/TextBlanks.h"
#include "platform/Utf8.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace zorvane {
namespace {

constexpr std::string_view kBlanks = " \t";

std::string_view trim(std::string_view s) {
    return trimText(s, kBlanks);
}

unsigned char foldAscii(unsigned char c) {
    return (c >= 'a' && c <= 'z') ? c - 32 : c;
}

// Compares two GBK names ignoring ASCII case. The second byte of a GBK character may fall in
// the ASCII letter range, so it is compared exactly.
bool sameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto ca = static_cast<unsigned char>(a[i]);
        const auto cb = static_cast<unsigned char>(b[i]);
        if (gbk::isLeadByte(ca) && i + 1 < a.size()) {
            if (ca != cb || a[i + 1] != b[i + 1])
                return false;
            ++i;
            continue;
        }
        if (foldAscii(ca) != foldAscii(cb))
            return false;
    }
    return true;
}

// How the file's bytes are to be read. Settings files are GBK; one saved as UTF-8 by an editor
// (with a byte-order mark, or valid UTF-8 with characters beyond ASCII, which GBK text of any
// length practically never is) is read and written as UTF-8, so that it is neither ignored nor
// given a second, GBK section of the same name.
enum class Encoding { Gbk, Utf8 };

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// Strict UTF-8: no overlong forms, no surrogates, nothing past U+10FFFF.
bool isUtf8WithNonAscii(std::string_view s) {
    bool nonAscii = false;
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        nonAscii = true;
        const std::size_t length = utf8SequenceLength(s.substr(i));
        if (length == 0)
            return false;
        i += length;
    }
    return nonAscii;
}

// The file split into its byte-order mark (kept as it is) and the text after it.
struct FileText {
    Encoding encoding = Encoding::Gbk;
    std::string_view bom;
    std::string_view body;
};

FileText classify(std::string_view file) {
    if (file.starts_with(kUtf8Bom))
        return {Encoding::Utf8, file.substr(0, kUtf8Bom.size()), file.substr(kUtf8Bom.size())};
    return {isUtf8WithNonAscii(file) ? Encoding::Utf8 : Encoding::Gbk, {}, file};
}

std::string toFileBytes(Encoding encoding, std::string_view utf8) {
    return encoding == Encoding::Gbk ? gbk::fromUtf8Lenient(utf8) : std::string(utf8);
}

std::string fromFileBytes(Encoding encoding, std::string_view bytes) {
    return encoding == Encoding::Gbk ? gbk::toUtf8Lenient(bytes) : std::string(bytes);
}

// Lines end at "\r\n", "\n" or a lone "\r", when reading and when writing alike: a lone CR
// never stays behind in a value.
struct Line {
    std::string_view text;   // without its line ending
    std::string_view ending; // "" for a last line without one
    std::size_t begin = 0;   // offset of the line in the file
    std::size_t end = 0;     // offset just past its line ending
};

std::vector<Line> splitLines(std::string_view file) {
    std::vector<Line> lines;
    std::size_t pos = 0;
    while (pos < file.size()) {
        const std::size_t stop = std::min(file.find_first_of("\r\n", pos), file.size());
        std::size_t next = stop;
        if (stop < file.size())
            next += file.compare(stop, 2, "\r\n") == 0 ? 2 : 1;
        lines.push_back({file.substr(pos, stop - pos), file.substr(stop, next - stop), pos, next});
        pos = next;
    }
    return lines;
}

std::optional<std::string_view> sectionName(std::string_view line) {
    const std::string_view t = trim(line);
    if (t.size() < 2 || t.front() != '[')
        return std::nullopt;
    const auto close = t.find(']');
    if (close == std::string_view::npos)
        return std::nullopt;
    return trim(t.substr(1, close - 1));
}

struct KeyLine {
    std::string_view key;
    std::string_view value;
};

std::optional<KeyLine> keyLine(std::string_view line) {
    const auto eq = line.find('=');
    if (eq == std::string_view::npos)
        return std::nullopt;
    std::string_view value = trim(line.substr(eq + 1));
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    return KeyLine{trim(line.substr(0, eq)), value};
}

// Where a section's lines are in the file, and where its key is if present.
struct Lookup {
    std::optional<std::size_t> sectionLine;
    std::optional<std::size_t> keyLine;
    std::size_t lastContentLine = 0; // last non-blank line of the section
};

Lookup find(const std::vector<Line>& lines, std::string_view section, std::string_view key) {
    Lookup result;
    bool inSection = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (auto name = sectionName(lines[i].text)) {
            if (inSection)
                break; // only the first section of a name counts
            if (sameName(*name, section)) {
                inSection = true;
                result.sectionLine = i;
                result.lastContentLine = i;
            }
            continue;
        }
        if (!inSection)
            continue;
        if (!trim(lines[i].text).empty())
            result.lastContentLine = i;
        if (auto kv = keyLine(lines[i].text); kv && sameName(kv->key, key)) {
            result.keyLine = i;
            break;
        }
    }
    return result;
}

// A cut to fit the buffer must not split a character.
std::string_view cutToBuffer(Encoding encoding, std::string_view value) {
    const std::size_t limit = IniFile::kValueBufferBytes - 1;
    if (value.size() <= limit)
        return value;
    std::size_t pos = 0;
    if (encoding == Encoding::Utf8) {
        pos = limit;
        while (pos > 0 && (static_cast<unsigned char>(value[pos]) & 0xC0) == 0x80)
            --pos; // value[pos] continues the character before it
        return value.substr(0, pos);
    }
    while (pos < limit) {
        const std::size_t len = gbk::isLeadByte(static_cast<unsigned char>(value[pos])) ? 2 : 1;
        if (pos + len > limit)
            break;
        pos += len;
    }
    return value.substr(0, pos);
}

std::string singleLine(std::string_view value) {
    std::string out(value);
    for (char& c : out)
        if (c == '\r' || c == '\n')
            c = ' ';
    return out;
}

// The line end for a line written in front of `rest`. A lone CR in front of a LF would read as
// one CRLF and swallow the empty line the LF ends, so there the line ends in CRLF itself.
std::string_view endingBefore(std::string_view rest, std::string_view eol) {
    return eol == "\r" && !rest.empty() && rest.front() == '\n' ? std::string_view("\r\n") : eol;
}

// The file with `key` in `section` set to `value` (names and value in UTF-8).
std::string withValue(std::string_view file, std::string_view section, std::string_view key,
                      std::string_view value) {
    const FileText text = classify(file);
    const std::string fileSection = toFileBytes(text.encoding, section);
    const std::string newLine =
        toFileBytes(text.encoding, key) + "=" + toFileBytes(text.encoding, singleLine(value));
    const std::vector<Line> lines = splitLines(text.body);
    // New lines end as the file's first line does.
    std::string_view eol = "\r\n";
    for (const Line& line : lines)
        if (!line.ending.empty()) {
            eol = line.ending;
            break;
        }

    const std::string_view body = text.body;
    const Lookup found = find(lines, fileSection, toFileBytes(text.encoding, key));
    std::string updated(text.bom);
    if (found.keyLine) {
        const Line& line = lines[*found.keyLine];
        const std::string_view rest = body.substr(line.end);
        updated.append(body.substr(0, line.begin)).append(newLine).append(endingBefore(rest, eol));
        updated.append(rest);
    } else if (found.sectionLine) {
        const Line& after = lines[found.lastContentLine];
        updated.append(body.substr(0, after.end));
        if (after.ending.empty())
            updated.append(eol); // the file ended without a line break
        const std::string_view rest = body.substr(after.end);
        updated.append(newLine).append(endingBefore(rest, eol)).append(rest);
    } else {
        updated.append(body);
        if (!lines.empty() && lines.back().ending.empty())
            updated.append(eol);
        updated.append("[").append(fileSection).append("]").append(eol);
        updated.append(newLine).append(eol);
    }
    return updated;
}

} // namespace

IniFile::IniFile(std::filesystem::path path, AtomicWriteHooks hooks)
    : m_path(std::move(path)), m_hooks(std::move(hooks)) {}

std::string IniFile::read(std::string_view section, std::string_view key,
                          std::string_view fallback) const {
    Result<std::string> file = readWholeFile(m_path);
    if (!file)
        return std::string(fallback);
    const FileText text = classify(file.value());
    const std::vector<Line> lines = splitLines(text.body);
    const Lookup found =
        find(lines, toFileBytes(text.encoding, section), toFileBytes(text.encoding, key));
    if (!found.keyLine)
        return std::string(fallback);
    return fromFileBytes(text.encoding,
                         cutToBuffer(text.encoding, keyLine(lines[*found.keyLine].text)->value));
}

Status IniFile::write(std::string_view section, std::string_view key, std::string_view value) {
    return updateFileAtomically(
        m_path, [&](std::string_view file) { return withValue(file, section, key, value); },
        m_hooks);
}

} // namespace zorvane
