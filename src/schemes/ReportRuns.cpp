/*
 * Parses RenderReport's rich text in one pass. Braces push and pop the current ReportStyle,
 * control words change it, and text bytes go to RunBuilder with the style in force. Bytes inside
 * font-table, colour-table and \* groups are dropped by remembering the depth at which such a
 * group opened. RunBuilder collects GBK bytes of one style and converts them to UTF-8 only when
 * the style changes or parsing ends, so a character written as two \'hh escapes is decoded whole.
 */
#include "schemes/ReportRuns.h"

#include "platform/Gbk.h"

#include <cctype>
#include <charconv>

namespace zorvane {
namespace {

// -1 marks a non-hex character and makes the caller treat the \' escape as malformed.
int hexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool isLetter(char c) {
    // The cast to unsigned char matters because isalpha on a negative char, such as a GBK byte, is
    // undefined.
    return std::isalpha(static_cast<unsigned char>(c)) != 0;
}

class RunBuilder {
public:
    // Text bytes are GBK (ASCII included); they are converted when the style changes.
    void addByte(char c, const ReportStyle& style) {
        // A style change closes the pending bytes before the byte of the new style is added.
        if (!m_pending.empty() && !(style == m_pendingStyle))
            flush();
        m_pendingStyle = style;
        m_pending += c;
    }

    std::vector<ReportRun> finish() {
        flush();
        return std::move(m_runs);
    }

private:
    void flush() {
        if (m_pending.empty())
            return;
        // Conversion is done per pending batch, so the two bytes of a GBK character must share one
        // style to decode together.
        std::string text = gbk::toUtf8Lenient(m_pending);
        m_pending.clear();
        // Joining a same-style last run keeps any two adjacent runs different in style.
        if (!m_runs.empty() && m_runs.back().style == m_pendingStyle)
            m_runs.back().text += text;
        else
            m_runs.push_back({std::move(text), m_pendingStyle});
    }

    std::vector<ReportRun> m_runs;
    std::string m_pending;
    ReportStyle m_pendingStyle;
};

// Applies one control word with its optional numeric parameter.
void applyControlWord(std::string_view word, int parameter, bool hasParameter, ReportStyle& style,
                      RunBuilder& runs) {
    // \par adds a newline byte, styled like the text around it.
    if (word == "par") {
        runs.addByte('\n', style);
    } else if (word == "cf") {
        style.colour = hasParameter ? parameter : 0;
    } else if (word == "b") {
        // \b or \strike alone turns the style on, and \b0 turns it off.
        style.bold = !hasParameter || parameter != 0;
    } else if (word == "strike") {
        style.strike = !hasParameter || parameter != 0;
    } else if (word == "f") {
        style.font = hasParameter ? parameter : 0;
    } else if (word == "fs") {
        // \fs without a number returns to 24 half-points, the ReportStyle default.
        style.halfPoints = hasParameter ? parameter : 24;
    } else if (word == "plain") {
        style = ReportStyle{};
    }
}

} // namespace

std::vector<ReportRun> ParseReportRuns(std::string_view rtf) {
    RunBuilder runs;
    // Each { saves the style and each } restores it, so a style change made inside a group ends
    // with the group.
    std::vector<ReportStyle> groups; // the style saved by each open group
    ReportStyle style;
    // Depth of the innermost destination group (font table, colour table, \*), 0 = none.
    std::size_t skipDepth = 0;
    std::size_t i = 0;
    while (i < rtf.size()) {
        const char c = rtf[i];
        if (c == '{') {
            groups.push_back(style);
            ++i;
            // Only a group whose first characters are a backslash and then fonttbl, colortbl or *
            // starts a skip. Groups nested inside a skipped group leave skipDepth unchanged.
            if (skipDepth == 0 && i < rtf.size() && rtf[i] == '\\') {
                const std::string_view rest = rtf.substr(i + 1);
                if (rest.starts_with("fonttbl") || rest.starts_with("colortbl") ||
                    rest.starts_with("*"))
                    skipDepth = groups.size();
            }
            continue;
        }
        if (c == '}') {
            if (!groups.empty()) {
                // Leaving the group that started the skip ends it; a } with no open group is
                // passed over.
                if (groups.size() == skipDepth)
                    skipDepth = 0;
                style = groups.back();
                groups.pop_back();
            }
            ++i;
            continue;
        }
        if (c == '\r' || c == '\n') {
            ++i; // line breaks in rich text are layout of the file, not text
            continue;
        }
        if (c != '\\') {
            if (skipDepth == 0)
                runs.addByte(c, style);
            ++i;
            continue;
        }
        // A control symbol or word.
        ++i;
        if (i >= rtf.size())
            break;
        const char next = rtf[i];
        if (next == '\'') {
            // Example: \'b5 gives high 11 and low 5, which is the byte 0xB5, and i moves past all
            // three characters.
            const int high = i + 1 < rtf.size() ? hexValue(rtf[i + 1]) : -1;
            const int low = i + 2 < rtf.size() ? hexValue(rtf[i + 2]) : -1;
            if (high >= 0 && low >= 0) {
                if (skipDepth == 0)
                    runs.addByte(static_cast<char>(high * 16 + low), style);
                i += 3;
            } else {
                // A malformed \' escape skips only the quote; the characters after it are read as
                // text.
                ++i;
            }
            continue;
        }
        // Control symbols produce text only for \\, \{ and \}; any other symbol is dropped.
        if (!isLetter(next)) {
            if (skipDepth == 0 && (next == '\\' || next == '{' || next == '}'))
                runs.addByte(next, style);
            ++i;
            continue;
        }
        const std::size_t wordStart = i;
        while (i < rtf.size() && isLetter(rtf[i]))
            ++i;
        const std::string_view word = rtf.substr(wordStart, i - wordStart);
        const std::size_t numberStart = i;
        if (i < rtf.size() && rtf[i] == '-')
            ++i;
        while (i < rtf.size() && std::isdigit(static_cast<unsigned char>(rtf[i])))
            ++i;
        int parameter = 0;
        // from_chars fails on an empty range, on "-" alone and on overflow, so in those cases
        // hasParameter is false. For example, \cf3 sets colour 3, while a bare \cf resets it to 0.
        const auto [end, error] =
            std::from_chars(rtf.data() + numberStart, rtf.data() + i, parameter);
        const bool hasParameter = error == std::errc{} && end == rtf.data() + i;
        if (i < rtf.size() && rtf[i] == ' ')
            ++i; // the space that ends a control word belongs to it
        if (skipDepth == 0)
            applyControlWord(word, parameter, hasParameter, style, runs);
    }
    return runs.finish();
}

} // namespace zorvane
