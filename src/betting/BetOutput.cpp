/*
 * Turns single bets into one separated text and delivers it to the bet box or a saved file.
 * Combo-box texts pick separators by lookup in two tables. EmitBets joins each bet's items with
 * the inner separator, ends every bet with the bet separator, and finish hands over the text.
 * BetFileName derives the file path from the coming period's serial, and DeliverBets writes the
 * GBK text atomically, falling back to the box when the write fails.
 */
#include "betting/BetOutput.h"

#include "platform/AtomicFile.h"
#include "platform/BetFilePath.h"
#include "platform/Gbk.h"

#include <cstdio>
#include <system_error>
#include <utility>

namespace zorvane {
namespace {

struct SeparatorName {
    std::string_view comboText;
    std::string_view separator;
};

constexpr std::array<SeparatorName, 6> kBetSeparators{{
    {"换行", "\r\n"},
    {"空格", " "},
    {"逗号", ","},
    {"引号", ";"},
    {"竖线", "|"},
    {"冒号", ":"},
}};

constexpr std::array<SeparatorName, 5> kInnerSeparators{{
    {"无", ""},
    {"空格", " "},
    {"逗号", ","},
    {"引号", ";"},
    {"竖线", "|"},
}};

template <std::size_t N>
std::string_view lookUp(const std::array<SeparatorName, N>& table, std::string_view comboText) {
    for (const SeparatorName& entry : table)
        if (entry.comboText == comboText)
            return entry.separator;
    return {};
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

std::string_view BetSeparator(std::string_view comboText) {
    return lookUp(kBetSeparators, comboText);
}

std::string_view InnerBetSeparator(std::string_view comboText) {
    return lookUp(kInnerSeparators, comboText);
}

// The looked-up views are copied into owned strings, so the combo texts need not outlive the
// emitter.
EmitBets::EmitBets(const BetSeparators& separators)
    : m_separator(BetSeparator(separators.betSeparator)),
      m_inner(InnerBetSeparator(separators.innerSeparator)) {}

void EmitBets::add(std::span<const BetItem> items) {
    // Items 1, 2, 3 with inner "," and bet separator CR LF append "1,2,3\r\n"; an empty span
    // appends only the bet separator.
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0)
            m_buffer += m_inner;
        m_buffer += items[i].text;
    }
    m_buffer += m_separator;
}

std::string EmitBets::finish() {
    // Leaves an empty buffer behind, so the same emitter can collect another batch.
    return std::exchange(m_buffer, std::string());
}

Result<std::filesystem::path> BetFileName(const std::filesystem::path& dataDir,
                                          const DateTime& today, std::string_view nextPeriod) {
    // The serial is the last three characters, so "20201211-057" gives "057"; a text shorter than
    // three is kept whole and then fails the length check.
    const std::string_view serial =
        nextPeriod.size() >= 3 ? nextPeriod.substr(nextPeriod.size() - 3) : nextPeriod;
    if (serial.size() != 3 || !isDigit(serial[0]) || !isDigit(serial[1]) || !isDigit(serial[2]))
        return Error{"no bet file name: the coming period \"" + std::string(nextPeriod) +
                     "\" does not end in a three-digit serial"};
    return betFilePath(dataDir, today, serial);
}

DeliveredBets DeliverBets(std::string text, const std::optional<std::filesystem::path>& saveTo) {
    DeliveredBets out;
    if (!saveTo) {
        out.boxText = std::move(text);
        return out;
    }
    // The text is converted to GBK leniently before the write, and the path is recorded only when
    // the write reported success.
    out.saveStatus = writeFileAtomically(*saveTo, gbk::fromUtf8Lenient(text));
    if (out.saveStatus.ok())
        out.savedTo = *saveTo;
    else
        out.boxText = std::move(text);
    return out;
}

bool RemoveSavedBets(const std::filesystem::path& betFile) {
    // The error_code overload never throws; a missing file and a failed removal both give false.
    std::error_code ignored;
    return std::filesystem::remove(betFile, ignored);
}

} // namespace zorvane
