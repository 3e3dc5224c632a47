#include "platform/IniFile.h"

#include "platform/Gbk.h"
#include "platform/TextBlanks.h"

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

struct Line {
    std::string_view text; // without its line ending
    std::size_t begin = 0; // offset of the line in the file
    std::size_t end = 0;   // offset just past its line ending
};

std::vector<Line> splitLines(std::string_view file) {
    std::vector<Line> lines;
    std::size_t pos = 0;
    while (pos < file.size()) {
        std::size_t nl = file.find('\n', pos);
        const std::size_t next = nl == std::string_view::npos ? file.size() : nl + 1;
        std::string_view text =
            file.substr(pos, (nl == std::string_view::npos ? file.size() : nl) - pos);
        if (!text.empty() && text.back() == '\r')
            text.remove_suffix(1);
        lines.push_back({text, pos, next});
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

// A cut to fit the buffer must not split a two-byte character.
std::string_view cutToBuffer(std::string_view gbkValue) {
    const std::size_t limit = IniFile::kValueBufferBytes - 1;
    if (gbkValue.size() <= limit)
        return gbkValue;
    std::size_t pos = 0;
    while (pos < limit) {
        const std::size_t len = gbk::isLeadByte(static_cast<unsigned char>(gbkValue[pos])) ? 2 : 1;
        if (pos + len > limit)
            break;
        pos += len;
    }
    return gbkValue.substr(0, pos);
}

std::string singleLine(std::string_view value) {
    std::string out(value);
    for (char& c : out)
        if (c == '\r' || c == '\n')
            c = ' ';
    return out;
}

} // namespace

IniFile::IniFile(std::filesystem::path path, AtomicWriteHooks hooks)
    : m_path(std::move(path)), m_hooks(std::move(hooks)) {}

std::string IniFile::read(std::string_view section, std::string_view key,
                          std::string_view fallback) const {
    Result<std::string> file = readWholeFile(m_path);
    if (!file)
        return std::string(fallback);
    const std::string gbkSection = gbk::fromUtf8Lenient(section);
    const std::string gbkKey = gbk::fromUtf8Lenient(key);
    const std::vector<Line> lines = splitLines(file.value());
    const Lookup found = find(lines, gbkSection, gbkKey);
    if (!found.keyLine)
        return std::string(fallback);
    return gbk::toUtf8Lenient(cutToBuffer(keyLine(lines[*found.keyLine].text)->value));
}

Status IniFile::write(std::string_view section, std::string_view key, std::string_view value) {
    std::string file;
    if (std::filesystem::exists(m_path)) {
        Result<std::string> existing = readWholeFile(m_path);
        if (!existing)
            return Error{existing.error()}; // never replace a file we could not read
        file = std::move(existing).value();
    }
    const std::string gbkSection = gbk::fromUtf8Lenient(section);
    const std::string gbkKey = gbk::fromUtf8Lenient(key);
    const std::string newLine = gbkKey + "=" + gbk::fromUtf8Lenient(singleLine(value));
    const bool unixEndings =
        file.find('\n') != std::string::npos && file.find("\r\n") == std::string::npos;
    const std::string eol = unixEndings ? "\n" : "\r\n";

    const std::vector<Line> lines = splitLines(file);
    const Lookup found = find(lines, gbkSection, gbkKey);
    std::string updated;
    if (found.keyLine) {
        const Line& line = lines[*found.keyLine];
        updated = file.substr(0, line.begin) + newLine + eol + file.substr(line.end);
    } else if (found.sectionLine) {
        const Line& after = lines[found.lastContentLine];
        std::string head = file.substr(0, after.end);
        if (after.end == file.size() && !file.empty() && file.back() != '\n')
            head += eol; // the file ended without a line break
        updated = head + newLine + eol + file.substr(after.end);
    } else {
        updated = file;
        if (!updated.empty() && updated.back() != '\n')
            updated += eol;
        updated += "[" + gbkSection + "]" + eol + newLine + eol;
    }
    return writeFileAtomically(m_path, updated, m_hooks);
}

} // namespace zorvane
