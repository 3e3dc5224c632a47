/*
 * Builds, measures, compares and prints joined texts piece by piece. Only text(), and comparison
 * with a multi-piece text held differently, assemble a whole string. A text of its own becomes one
 * piece in a fresh list with separator '-'.
 */
#include "formula/JoinedText.h"

#include <ostream>

namespace zorvane {

JoinedText::JoinedText(std::string_view text) {
    // An empty text keeps m_pieces null and count 0, which size() reads as length 0 and
    // pickCount() as none.
    if (text.empty())
        return;
    m_pieces = std::make_shared<const TextPieces>(TextPieces{{std::string(text)}, '-'});
    m_count = 1;
}

JoinedText::JoinedText(std::shared_ptr<const TextPieces> pieces, const Picks& picks,
                       std::size_t count)
    : m_pieces(std::move(pieces)), m_picks(picks), m_count(static_cast<std::uint8_t>(count)) {}

std::size_t JoinedText::size() const {
    if (!m_pieces)
        return 0;
    // Pieces plus count-1 separators: picks "12", "3" and "45" give 2 + 5 = 7.
    std::size_t length = m_count - 1;
    for (std::size_t i = 0; i < m_count; ++i)
        length += pick(i).size();
    return length;
}

void JoinedText::appendTo(std::string& out) const {
    for (std::size_t i = 0; i < m_count; ++i) {
        if (i > 0)
            out += m_pieces->separator;
        out += pick(i);
    }
}

std::string JoinedText::text() const {
    // One piece has no separator, so it is copied straight out without reserving and appending.
    if (m_count == 1)
        return std::string(pick(0));
    std::string out;
    out.reserve(size());
    appendTo(out);
    return out;
}

bool JoinedText::equals(std::string_view other) const {
    if (other.size() != size())
        return false;
    for (std::size_t i = 0; i < m_count; ++i) {
        if (i > 0) {
            if (other.front() != m_pieces->separator)
                return false;
            other.remove_prefix(1);
        }
        const std::string_view piece = pick(i);
        if (!other.starts_with(piece))
            return false;
        other.remove_prefix(piece.size());
    }
    return true;
}

bool operator==(const JoinedText& a, const JoinedText& b) {
    // Same list, count and picks must spell the same text, so no characters are read.
    if (a.m_pieces == b.m_pieces && a.m_count == b.m_count && a.m_picks == b.m_picks)
        return true;
    // A one-piece right side is compared as a view of its piece, building no string.
    if (b.m_count == 1)
        return a.equals(b.pick(0));
    return a.equals(b.text());
}

std::ostream& operator<<(std::ostream& out, const JoinedText& text) {
    for (std::size_t i = 0; i < text.m_count; ++i) {
        if (i > 0)
            out << text.m_pieces->separator;
        out << text.pick(i);
    }
    return out;
}

} // namespace zorvane
