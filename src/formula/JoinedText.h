#pragma once

// The text of a formula record: either a text of its own or up to five pieces picked from a
// shared, immutable list and joined by its separator. A search makes tens of thousands of child
// formulas from a few dozen seeds; each child names its seeds and its text is only put together
// when someone reads it (a shown row, a written line), so a search builds none of those texts.
//
// Immutable once made and cheap to copy (one reference count); safe to read from any thread.
// Equality compares the texts, however they are held.

#include <array>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace zorvane {

struct TextPieces {
    std::vector<std::string> texts;
    char separator = '-';
};

class JoinedText {
public:
    static constexpr std::size_t kMostPicks = 5;
    using Picks = std::array<std::uint16_t, kMostPicks>;

    JoinedText() = default;
    // Implicit, so that a record's text is assigned from any string.
    JoinedText(std::string_view text);
    JoinedText(const std::string& text) : JoinedText(std::string_view(text)) {}
    JoinedText(const char* text) : JoinedText(std::string_view(text)) {}
    // picks[0..count) of `pieces`, in order. Preconditions: 1 <= count <= kMostPicks, every pick
    // names an entry of pieces->texts.
    JoinedText(std::shared_ptr<const TextPieces> pieces, const Picks& picks, std::size_t count);

    std::string text() const;
    void appendTo(std::string& out) const;
    std::size_t size() const;
    bool empty() const { return size() == 0; }

    // The pieces joined, in order; a text of its own is one piece.
    std::size_t pickCount() const { return m_count; }
    std::string_view pick(std::size_t i) const { return m_pieces->texts[m_picks[i]]; }
    char separator() const { return m_pieces ? m_pieces->separator : '-'; }

    friend bool operator==(const JoinedText& a, const JoinedText& b);
    // Any string (written without a constraint clause, which the window's moc cannot read).
    template <class Text,
              std::enable_if_t<std::is_convertible_v<const Text&, std::string_view>, int> = 0>
    friend bool operator==(const JoinedText& a, const Text& b) {
        return a.equals(std::string_view(b));
    }
    friend std::ostream& operator<<(std::ostream& out, const JoinedText& text);

private:
    bool equals(std::string_view other) const;

    // Null for the empty text.
    std::shared_ptr<const TextPieces> m_pieces;
    Picks m_picks{};
    std::uint8_t m_count = 0;
};

} // namespace zorvane
