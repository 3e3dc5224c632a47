// formula_text: any text as a formula. The compiled evaluation gives what the literal text
// rules give (tests/formula/TextRules), for one position and for a whole verification.
// The first six bytes choose row, position, digits per bet, exclusion list, sub-formula,
// play type and chase; the rest is the formula.

#include "formula/CompiledFormula.h"
#include "formula/FormulaFixtures.h"
#include "formula/TextRules.h"
#include "formula/Verify.h"
#include "fuzz/FuzzTargets.h"

namespace zorvane::fuzz {
namespace {

// Writes each set bit d among the low ten as "d,", lowest first: mask 0b101 gives "0,2,".
std::string exclusionText(ExclusionMask mask) {
    std::string text;
    for (int d = 0; d < 10; ++d)
        if ((mask >> d) & 1u)
            text += std::to_string(d) + ",";
    return text;
}

// Inverse of exclusionText: every digit character sets its bit and the commas are skipped, so
// "0,2," gives 0b101.
ExclusionMask maskOf(const std::string& exclusion) {
    ExclusionMask mask = 0;
    for (char c : exclusion)
        if (c >= '0' && c <= '9')
            mask = static_cast<ExclusionMask>(mask | (1u << (c - '0')));
    return mask;
}

} // namespace

void fuzzFormulaText(std::string_view data) {
    // Built once and shared by every input and by both evaluators.
    static const TablesSnapshot tables = testing::syntheticTables(40, 5);
    static const CompiledHistory history(*tables);
    if (data.size() < 6)
        return;
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(data[i]); };
    const int row = 1 + byte(0) % tables->rows();
    const int position = 1 + byte(1) % 5;
    // Ranges from -1 to 12 digits per bet, so counts of zero or below and counts above ten are
    // both exercised.
    const int numbers = -1 + byte(2) % 14;
    ExclusionMask mask = static_cast<ExclusionMask>(((byte(3) << 8) | byte(4)) & 0x3FF);
    // Goes up to 6, so indices past the formula's last part also occur.
    const int subIndex = 1 + byte(5) % 6;
    const std::string formula(data.substr(6));

    const std::string sub(SubFormulaFor(formula, subIndex));
    std::string exclusion = exclusionText(mask);
    const std::optional<std::string> expected =
        testing::textPredictPosition(*tables, row, position, sub, numbers, exclusion);
    const Result<std::string> actual = PredictPosition(history, row, position, sub, numbers, mask);
    // Both evaluators must fail together; the text rules fail only when a term reads a row before
    // row 1.
    fuzzCheck(actual.ok() == expected.has_value(), "compiled and text rules disagree on failing",
              sub);
    if (expected) {
        fuzzCheck(actual.value() == *expected, "compiled prediction differs from the text rules",
                  sub);
        // The mask after the call must match the exclusion text, which an SLH term may have
        // rewritten.
        fuzzCheck(mask == maskOf(exclusion), "compiled exclusion list differs from the text rules",
                  sub);
    }

    const PlayTypeItem& item = kPlayTypeItems[byte(5) % kPlayTypeItems.size()];
    const PlayType playType{item.positionCount, item.firstPosition, std::string(item.playTypeName)};
    // An odd byte 3 checks all positions at once; an even one picks a single slot within the play
    // type.
    const int slot = byte(3) % 2 ? 0 : 1 + byte(4) % item.positionCount;
    // Start rows below 10 and past the last row are included, covering the floor and an empty
    // walk.
    const int start = 1 + byte(0) % (tables->rows() + 2);
    const int chase = byte(1) % 5;
    const int verifyNumbers = 1 + byte(2) % 9;
    const VerifyOutcome textOutcome =
        testing::textVerify(*tables, formula, playType, slot, start, chase, verifyNumbers);
    const VerifyOutcome compiledOutcome =
        VerifyFormula(history, formula, playType, slot, {start, chase, verifyNumbers});
    fuzzCheck(compiledOutcome == textOutcome, "compiled verification differs from the text rules",
              formula);
}

} // namespace zorvane::fuzz
