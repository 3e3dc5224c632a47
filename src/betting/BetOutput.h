#pragma once

// Turning single bets into one text: every bet followed by the chosen separator (the last one
// too), the digits of a bet joined by the chosen intra-bet separator. The text is shown in the
// bet box or, when saving is on, written to the bet file of the coming draw in the data folder
// (GBK, replaced as a whole).
//
// EmitBets is the in-memory buffer of one generation; nothing stays after `finish`. Any thread
// may use these functions; a buffer belongs to the generation that made it.

#include "betting/KillFilters.h"
#include "platform/DateTime.h"
#include "platform/Result.h"

#include <array>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace zorvane {

// Items of the combo box 组合框_注间分割符号 ("竖线" and "冒号" are understood too).
inline constexpr std::array<std::string_view, 4> kBetSeparatorItems{"空格", "换行", "逗号", "引号"};
// Items of the combo box 组合框_注内分割符号.
inline constexpr std::array<std::string_view, 4> kInnerSeparatorItems{"无", "空格", "逗号", "引号"};
// The items each combo shows when the program starts (neither choice is stored).
inline constexpr std::string_view kDefaultBetSeparator = "换行";
inline constexpr std::string_view kDefaultInnerSeparator = "无";

// What is written after each bet for a combo text: "换行" CR LF, "空格" " ", "逗号" ",", "引号"
// ";", "竖线" "|", "冒号" ":"; any other text (also "") writes nothing.
std::string_view BetSeparator(std::string_view comboText);
// What is written between the digits of a bet: "无" nothing, "空格" " ", "逗号" ",", "引号" ";",
// "竖线" "|"; any other text writes nothing.
std::string_view InnerBetSeparator(std::string_view comboText);

struct BetSeparators {
    std::string betSeparator = std::string(kDefaultBetSeparator);     // combo text
    std::string innerSeparator = std::string(kDefaultInnerSeparator); // combo text
};

class EmitBets {
public:
    // Begin: reads both separators and opens an empty buffer.
    explicit EmitBets(const BetSeparators& separators);

    void reserve(std::size_t bytes) { m_buffer.reserve(bytes); }
    // Bytes a bet of `items` items takes besides the item texts: the separators.
    std::size_t separatorBytes(std::size_t items) const {
        return m_separator.size() + (items > 0 ? (items - 1) * m_inner.size() : 0);
    }
    // Appends one bet (its items in position order) and the bet separator.
    void add(std::span<const BetItem> items);
    // The whole bet text; the buffer is left empty.
    std::string finish();

private:
    std::string m_separator;
    std::string m_inner;
    std::string m_buffer;
};

// The saved bet file of the coming draw: "Zorvane_" + today (the game clock's date) as YYYYMMDD +
// "-" + the serial (last three characters of NextPeriod) + ".txt" in the data folder. A serial that
// is not three digits is refused, so a strange period text can never point the file elsewhere.
Result<std::filesystem::path> BetFileName(const std::filesystem::path& dataDir,
                                          const DateTime& today, std::string_view nextPeriod);

// The outcome of the finish step: what the bet box shows, and the file when saving was asked.
struct DeliveredBets {
    std::string boxText;
    std::optional<std::filesystem::path> savedTo; // set only when the file was written
    Status saveStatus;                            // the failure when saving did not work
};

// Without `saveTo` the text goes into the bet box. With it, the text is written (GBK) to that
// file, replacing it as a whole, and the box stays empty; should the write fail, the box shows
// the text instead so the bets are not lost, and `saveStatus` says why.
DeliveredBets DeliverBets(std::string text, const std::optional<std::filesystem::path>& saveTo);

// Deletes the saved bet file when the draw it was made for is due. True when a file was removed.
bool RemoveSavedBets(const std::filesystem::path& betFile);

} // namespace zorvane
