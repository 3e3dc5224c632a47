/*
 * Parses the report's RTF, byte by byte, into a QTextDocument. RtfReader reads the input once and
 * keeps a stack of frames, each a character state plus a destination. A '{' copies the top frame
 * and a '}' pops it, so formatting set inside a group ends when the group closes. Text bytes
 * collect in a pending buffer, which becomes one GBK-decoded run with the current formatting
 * before any group change or formatting word. The font and colour table destinations fill m_fonts
 * and m_colours instead, and flush later looks these up by index.
 */
#include "ui/report/RtfDocument.h"

#include "platform/Gbk.h"
#include "ui/QtText.h"

#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <cctype>
#include <map>
#include <optional>
#include <vector>

namespace zorvane::ui {
namespace {

// Formatting carried by each frame; '{' copies it so a group's changes stay inside it, and \plain
// resets the current frame to these defaults.
struct CharState {
    int colour = 0;
    int font = 0;
    int halfPoints = 24; // RTF's default size: 12 points
    bool bold = false;
    bool strike = false;
};

// Where bytes and control words go at the moment: into the document, the font table, the colour
// table, or nowhere.
enum class Destination { Text, FontTable, ColourTable, Skip };

// When no digits follow, the parameter is empty and apply reads it as 1, so "\b" turns bold on and
// "\b0" turns it off.
struct ControlWord {
    std::string word;
    std::optional<int> parameter;
};

class RtfReader {
public:
    // Only a view of the input is kept, so the text must outlive run().
    RtfReader(std::string_view rtf, QTextDocument& document)
        : m_rtf(rtf), m_document(document), m_cursor(&document) {}

    void run() {
        m_document.clear();
        m_cursor = QTextCursor(&m_document);
        // One change for the whole text: a view lays the document out once, not per insert.
        m_cursor.beginEditBlock();
        // The base frame writes default-formatted text to the document; closeGroup never pops it,
        // so a stray '}' leaves it in place.
        m_stack.push_back({CharState{}, Destination::Text});
        while (m_pos < m_rtf.size()) {
            const char c = m_rtf[m_pos];
            if (c == '{') {
                // Flushing before the push writes the text before the brace with the outer
                // formatting.
                flush();
                ++m_pos;
                m_stack.push_back(m_stack.back());
            } else if (c == '}') {
                // Flushing before the pop writes the group's text with the group's own formatting.
                flush();
                ++m_pos;
                closeGroup();
            } else if (c == '\\') {
                ++m_pos;
                readControl();
            } else if (c == '\r' || c == '\n') {
                ++m_pos; // line breaks of the source are not text
            } else {
                // Every other byte is text, raw GBK bytes included; they are decoded together at
                // flush so multibyte characters stay whole.
                addByte(c);
                ++m_pos;
            }
        }
        // Writes text left after the last brace, then closes the single edit block.
        flush();
        m_cursor.endEditBlock();
    }

private:
    struct Frame {
        CharState state;
        Destination destination;
    };

    CharState& state() { return m_stack.back().state; }
    Destination destination() const { return m_stack.back().destination; }

    void closeGroup() {
        // A font name without a closing ';' is still stored when its group ends, e.g. "{\f1
        // name}".
        if (destination() == Destination::FontTable && !m_fontName.empty())
            finishFontName();
        if (m_stack.size() > 1)
            m_stack.pop_back();
    }

    // Called with m_pos just past a backslash; returns with m_pos after the whole control.
    void readControl() {
        if (m_pos >= m_rtf.size())
            return;
        const char c = m_rtf[m_pos];
        if (c == '\'') {
            // Needs two hex digits after the quote: "\'b0" adds byte 0xB0 and moves past all three
            // characters; otherwise only the quote is skipped.
            if (m_pos + 2 < m_rtf.size() &&
                std::isxdigit(static_cast<unsigned char>(m_rtf[m_pos + 1])) &&
                std::isxdigit(static_cast<unsigned char>(m_rtf[m_pos + 2]))) {
                const std::string hex(m_rtf.substr(m_pos + 1, 2));
                addByte(static_cast<char>(std::stoi(hex, nullptr, 16)));
                m_pos += 3;
            } else {
                ++m_pos;
            }
            return;
        }
        if (!std::isalpha(static_cast<unsigned char>(c))) {
            // A control symbol: \\ \{ \} are literal characters, others (\~ \- ...) are skipped.
            if (c == '\\' || c == '{' || c == '}')
                addByte(c);
            else if (c == '*')
                m_stack.back().destination = Destination::Skip; // an optional destination
            ++m_pos;
            return;
        }
        ControlWord control;
        while (m_pos < m_rtf.size() && std::isalpha(static_cast<unsigned char>(m_rtf[m_pos])))
            control.word += m_rtf[m_pos++];
        bool negative = false;
        if (m_pos < m_rtf.size() && m_rtf[m_pos] == '-') {
            negative = true;
            ++m_pos;
        }
        if (m_pos < m_rtf.size() && std::isdigit(static_cast<unsigned char>(m_rtf[m_pos]))) {
            int value = 0;
            while (m_pos < m_rtf.size() && std::isdigit(static_cast<unsigned char>(m_rtf[m_pos]))) {
                // Digits are still consumed past a million, but the value stops growing, so it
                // stays below 10,000,000 and cannot overflow.
                if (value < 1'000'000)
                    value = value * 10 + (m_rtf[m_pos] - '0');
                ++m_pos;
            }
            control.parameter = negative ? -value : value;
        }
        // Consumes exactly one space, so "\b bold" adds the text "bold".
        if (m_pos < m_rtf.size() && m_rtf[m_pos] == ' ')
            ++m_pos; // the delimiter space belongs to the control word
        apply(control);
    }

    void apply(const ControlWord& control) {
        const std::string& w = control.word;
        const int parameter = control.parameter.value_or(1);
        // Table destinations are set on the current frame, so they end when their group closes.
        if (w == "fonttbl") {
            m_stack.back().destination = Destination::FontTable;
            return;
        }
        if (w == "colortbl") {
            m_stack.back().destination = Destination::ColourTable;
            m_colour = QColor(0, 0, 0);
            m_colourSet = false;
            return;
        }
        if (w == "stylesheet" || w == "info" || w == "pict") {
            m_stack.back().destination = Destination::Skip;
            return;
        }
        // In a table or a skipped group, formatting words never reach the text state.
        switch (destination()) {
        case Destination::FontTable:
            // "\f2" sets the index under which the next font name is stored.
            if (w == "f")
                m_fontIndex = parameter;
            return;
        case Destination::ColourTable:
            if (w == "red")
                m_colour.setRed(std::clamp(parameter, 0, 255));
            else if (w == "green")
                m_colour.setGreen(std::clamp(parameter, 0, 255));
            else if (w == "blue")
                m_colour.setBlue(std::clamp(parameter, 0, 255));
            // Any control word here, even one other than red, green or blue, marks the entry as
            // set, so the next ';' stores a colour.
            m_colourSet = true;
            return;
        case Destination::Skip:
            return;
        case Destination::Text:
            break;
        }
        // Flushing first writes the pending text with the formatting it had before this word.
        flush();
        if (w == "par") {
            m_cursor.insertBlock();
        } else if (w == "line") {
            // \line breaks the line inside the paragraph; \par starts a new block.
            m_cursor.insertText(QString(QChar::LineSeparator));
        } else if (w == "tab") {
            m_cursor.insertText(QStringLiteral("\t"));
        } else if (w == "cf") {
            state().colour = parameter;
        } else if (w == "f") {
            state().font = parameter;
        } else if (w == "fs") {
            state().halfPoints = parameter;
        } else if (w == "b") {
            state().bold = parameter != 0;
        } else if (w == "strike") {
            state().strike = parameter != 0;
        } else if (w == "plain") {
            // Resets only the current frame; the outer frames keep their state.
            state() = CharState{};
        }
    }

    void addByte(char c) {
        switch (destination()) {
        case Destination::Text:
            m_pending += c;
            return;
        case Destination::FontTable:
            if (c == ';')
                finishFontName();
            else
                m_fontName += c;
            return;
        case Destination::ColourTable:
            if (c == ';') {
                // Each ';' appends one entry. "{\colortbl;\red255\green0\blue0;}" gives [none,
                // red], so \cf1 is red and \cf0 is the auto entry.
                m_colours.push_back(m_colourSet ? std::optional<QColor>(m_colour) : std::nullopt);
                m_colour = QColor(0, 0, 0);
                m_colourSet = false;
            }
            return;
        case Destination::Skip:
            return;
        }
    }

    void finishFontName() {
        // Font names are decoded from GBK and trimmed before mapping, so they match
        // reportFontFamily's exact names.
        QString name = toQString(gbk::toUtf8Lenient(m_fontName)).trimmed();
        m_fonts[m_fontIndex] = reportFontFamily(name);
        m_fontName.clear();
    }

    // Writes the collected bytes (GBK) with the current formatting.
    void flush() {
        if (m_pending.empty())
            return;
        QTextCharFormat format;
        const CharState& s = state();
        // Index 0, an index out of range and an entry with no colour all give black.
        if (s.colour > 0 && s.colour < static_cast<int>(m_colours.size()) &&
            m_colours[static_cast<std::size_t>(s.colour)])
            format.setForeground(*m_colours[static_cast<std::size_t>(s.colour)]);
        else
            format.setForeground(QColor(0, 0, 0));
        // An index with no table entry leaves the family unset, so the document's default face is
        // used.
        const auto font = m_fonts.find(s.font);
        if (font != m_fonts.end())
            format.setFontFamilies({font->second});
        // Sizes are in half points: \fs28 gives 14 points; the max keeps \fs0 or a negative size
        // at 0.5 points.
        format.setFontPointSize(std::max(1, s.halfPoints) / 2.0);
        format.setFontWeight(s.bold ? QFont::Bold : QFont::Normal);
        format.setFontStrikeOut(s.strike);
        m_cursor.insertText(toQString(gbk::toUtf8Lenient(m_pending)), format);
        m_pending.clear();
    }

    std::string_view m_rtf;
    std::size_t m_pos = 0;
    QTextDocument& m_document;
    QTextCursor m_cursor;
    std::vector<Frame> m_stack;
    std::string m_pending;
    // Colour 0 is the "auto" entry (empty in the table).
    std::vector<std::optional<QColor>> m_colours;
    QColor m_colour;
    bool m_colourSet = false;
    std::map<int, QString> m_fonts;
    int m_fontIndex = 0;
    std::string m_fontName;
};

} // namespace

// Only exact matches are mapped; any other name is returned unchanged.
QString reportFontFamily(const QString& rtfFontName) {
    if (rtfFontName == QStringLiteral("宋体"))
        return QStringLiteral("Noto Sans CJK SC");
    if (rtfFontName == QStringLiteral("楷体") || rtfFontName == QStringLiteral("华文行楷"))
        return QStringLiteral("Noto Serif CJK SC");
    return rtfFontName;
}

// A new reader per call, so no state carries over between renders.
void renderRtf(std::string_view rtf, QTextDocument& document) {
    RtfReader(rtf, document).run();
}

} // namespace zorvane::ui
