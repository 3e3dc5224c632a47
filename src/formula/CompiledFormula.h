#pragma once

// Formulas compiled once and evaluated on integers and bit masks. The results equal the text
// rules of the formula language for every text, odd ones included (bare codes, unknown codes,
// SLH0, garbage, fewer or more sub-formulas than positions):
//
//   PredictPosition, with limit = numbersPerBet digits:
//   1. pre-seed: the first digit of the hot order L not in the exclusion list;
//   2. when the prediction is full, or the sub-formula names none of SLH, QHZ, QCZ, LH, RH,
//      nothing else happens;
//   3. the terms in order while the prediction is not full: SLH replaces the exclusion list by
//      the first N cold digits of the position; SQW does nothing; QHZ, QCZ and RH offer digits
//      that are appended unless predicted or excluded; LH offers L backwards and ignores the
//      exclusion list; every element stops once the prediction is full;
//   4. fill from L, ignoring the exclusion list, up to the limit.
//
// The exclusion list belongs to one run (one verification, one scheme walk) and carries over
// terms, positions and rows. The text rules would loop for ever when the fill cannot reach the
// limit (more than ten digits asked for, or an empty L in rows 1..9); the fill stops after one
// walk of L instead.

#include "formula/CompiledHistory.h"
#include "formula/FormulaText.h"
#include "formula/PlayType.h"
#include "platform/Result.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zorvane {

struct CompiledTerm {
    enum class Op : std::uint8_t { Exclude, OfferPairs, OfferHotTail, OfferHotReversed };
    Op op = Op::OfferHotTail;
    std::uint8_t count = 0; // Exclude: N; otherwise the digits offered (from a regular row)
    std::uint8_t start = 0; // index into RowPosition::sequence of the first digit offered
    std::uint8_t run = 0;   // index into RowPosition::prefixUnions of its run
    std::uint8_t last = 0;  // run + count - 1: the union of everything it offers
    std::uint16_t exclusionFilter = 0xFFFF; // 0 for LH, which ignores the exclusion list
    bool oldestFirst = false;               // OfferPairs: k runs from N down to 1
};

// A term as PredictMask runs it on a regular cell. A sub-formula's steps are its terms, the fill
// (an offer of L forwards that ignores the exclusion list) and a stop.
struct MaskStep {
    static constexpr std::uint8_t kNoOffer = 0xFF; // `last` of an SLH step and of the stop
    static constexpr std::uint8_t kStop = 0xFF;    // `count` of the stop
    std::uint8_t last = 0;  // the prefix union of everything it offers, or kNoOffer
    std::uint8_t count = 0; // SLH: its count
    std::uint16_t open = 0; // digits it offers whatever the exclusion list (all for LH, the fill)
};

struct CompiledSubFormula {
    bool evaluates = false;          // names SLH, QHZ, QCZ, LH or RH
    std::vector<CompiledTerm> terms; // SQW terms are dropped: they do nothing
    // Ends with a stop; only the stop when it does not evaluate.
    std::vector<MaskStep> steps{{MaskStep::kNoOffer, MaskStep::kStop, 0}};
};

CompiledSubFormula CompileSubFormula(std::string_view subFormula);

class CompiledFormula {
public:
    explicit CompiledFormula(std::string_view formula);
    // The sub-formula of the 1-based prediction position i (the last one for i beyond).
    const CompiledSubFormula& part(int i) const;
    int partCount() const { return static_cast<int>(m_parts.size()); }

private:
    std::vector<CompiledSubFormula> m_parts;
};

// The digits one position predicts, in the order they were chosen.
struct PositionPick {
    std::uint16_t mask = 0;
    std::uint8_t count = 0;
    std::array<std::uint8_t, 10> digits{};

    bool has(int digit) const { return (mask >> digit) & 1u; }
};

// The exclusion list of a run as a digit mask; a run starts with 0.
using ExclusionMask = std::uint16_t;

// One position at one row of the compiled history (`cell`), recording the order of choice.
// numbersPerBet <= 0 asks for no digit beyond the pre-seed. Returns false when a QHZ or QCZ term
// it reaches would read a row before row 1, which the text rules cannot evaluate; from row 10
// on that never happens.
inline bool EvaluatePosition(const RowPosition& cell, const CompiledSubFormula& sub,
                             int numbersPerBet, ExclusionMask& exclusion, PositionPick& pick) {
    // Not capped at 10: with more digits asked for than exist the prediction is never full, so
    // every later term, SLH included, still runs.
    const int limit = numbersPerBet < 0 ? 0 : numbersPerBet;
    const std::uint8_t* seq = cell.sequence.data();
    const int hotLength = cell.hotLength;
    pick.mask = 0;
    pick.count = 0;
    const auto add = [&](int d) {
        pick.mask = static_cast<std::uint16_t>(pick.mask | (1u << d));
        pick.digits[pick.count++] = static_cast<std::uint8_t>(d);
    };
    for (int i = 0; i < hotLength; ++i) {
        const int d = seq[RowPosition::kHot + i];
        if (!((exclusion >> d) & 1u)) {
            add(d);
            break;
        }
    }
    if (pick.count >= limit || !sub.evaluates)
        return true;
    for (const CompiledTerm& term : sub.terms) {
        if (pick.count >= limit)
            break;
        int count = term.count;
        bool readsPastRowOne = false;
        switch (term.op) {
        case CompiledTerm::Op::Exclude:
            exclusion = cell.coldPrefix[term.count];
            continue;
        case CompiledTerm::Op::OfferPairs:
            // Reading before row 1 fails where the text rules would read it: at once when the
            // oldest pair comes first, after the pairs that exist when the newest comes first.
            if (count > cell.lookBack) {
                if (term.oldestFirst)
                    return false;
                count = cell.lookBack;
                readsPastRowOne = true;
            }
            break;
        case CompiledTerm::Op::OfferHotTail:
            count = hotLength - 1;
            break;
        case CompiledTerm::Op::OfferHotReversed:
            count = hotLength;
            break;
        }
        const unsigned blocked = exclusion & term.exclusionFilter;
        for (int i = 0; i < count; ++i) {
            const int d = seq[term.start + i];
            if (!(((pick.mask | blocked) >> d) & 1u)) {
                add(d);
                if (pick.count >= limit)
                    break;
            }
        }
        if (readsPastRowOne && pick.count < limit)
            return false;
    }
    for (int i = 0; i < hotLength && pick.count < limit; ++i) {
        const int d = seq[RowPosition::kHot + i];
        if (!pick.has(d))
            add(d);
    }
    return true;
}

// Set bits of a 10-bit digit mask. A table, because a popcount instruction cannot be assumed
// on every processor the program runs on, and the library call costs more than the lookup.
inline constexpr std::array<std::uint8_t, 1024> kDigitCount = [] {
    std::array<std::uint8_t, 1024> counts{};
    for (unsigned m = 1; m < counts.size(); ++m)
        counts[m] = static_cast<std::uint8_t>(counts[m >> 1] + (m & 1u));
    return counts;
}();

// The pre-seed of a regular cell as a mask: the first digit of L that `allowed` holds (none when
// it holds none). The first prefix of L with such a digit adds that digit alone.
inline unsigned PreSeedOf(const RowPosition& cell, unsigned allowed) {
    if (allowed == 0)
        return 0;
    const std::uint16_t* hot = cell.prefixUnions.data() + RowPosition::kHotForward;
    while (!(*hot & allowed))
        ++hot;
    return *hot & allowed;
}

// The same for an exclusion list.
inline unsigned PreSeedMask(const RowPosition& cell, ExclusionMask exclusion) {
    return PreSeedOf(cell, ~unsigned{exclusion} & 0x3FFu);
}

// The digits of `fresh` offered by the first i entries of `prefixes` (an offer's prefix
// unions), for the smallest i that brings `needed` of them (the caller knows some i does).
inline unsigned CompletionDigits(const std::uint16_t* prefixes, unsigned fresh, int needed) {
    // Each entry adds at most one digit, so the first `needed - 1` entries cannot suffice.
    int i = needed - 1;
    while (kDigitCount[prefixes[i] & fresh] < needed)
        ++i;
    return prefixes[i] & fresh;
}

// The same prediction as a digit mask only, for verification, from the sub-formula's first step
// on, with the exclusion list also held as the digits it allows (`allowed`, kept in step with
// `exclusion`, so a walk converts it once per row) and the pre-seed `PreSeedOf(cell, allowed)`.
// A term that does not fill the prediction adds every digit it can offer at once; the term that
// fills it adds the digits of the shortest prefix of its offer that completes the prediction,
// found through the prefix unions. Precondition: cell.regular (every row from 10 on).
inline std::uint16_t PredictMaskSteps(const RowPosition& cell, const MaskStep* step,
                                      int numbersPerBet, unsigned preSeed, unsigned& allowed,
                                      ExclusionMask& exclusion) {
    const std::uint16_t* unions = cell.prefixUnions.data();
    unsigned mask = preSeed;
    if (numbersPerBet < 2 && numbersPerBet <= (mask != 0))
        return static_cast<std::uint16_t>(mask);
    for (;; ++step) {
        if (step->last == MaskStep::kNoOffer) {
            if (step->count == MaskStep::kStop)
                return static_cast<std::uint16_t>(mask);
            exclusion = cell.coldPrefix[step->count];
            allowed = ~unsigned{exclusion} & 0x3FFu;
            continue;
        }
        const unsigned open = allowed | step->open;
        unsigned next = mask | (unions[step->last] & open);
        if (kDigitCount[next] < numbersPerBet) {
            mask = next;
            continue;
        }
        // This term fills the prediction: later terms do not run, and it adds the digits of the
        // shortest prefix of its offer that brings exactly the missing ones. Each prefix adds at
        // most one digit, so dropping as many entries from the end as there are digits too many
        // still leaves enough; the prefixes that leave exactly enough all add the same digits.
        const auto limit = static_cast<unsigned>(numbersPerBet);
        std::size_t at = step->last;
        for (unsigned taken = kDigitCount[next]; taken > limit; taken = kDigitCount[next]) {
            at -= taken - limit;
            next = mask | (unions[at] & open);
        }
        return static_cast<std::uint16_t>(next);
    }
}

// PredictMaskSteps for a sub-formula, with the exclusion list alone.
inline std::uint16_t PredictMask(const RowPosition& cell, const CompiledSubFormula& sub,
                                 int numbersPerBet, ExclusionMask& exclusion) {
    unsigned allowed = ~unsigned{exclusion} & 0x3FFu;
    return PredictMaskSteps(cell, sub.steps.data(), numbersPerBet, PreSeedOf(cell, allowed),
                            allowed, exclusion);
}

// The position text of a pick: each digit followed by ",", in the order of choice.
std::string PickText(const PositionPick& pick);

// PredictPosition on texts: the sub-formula's prediction for `position` (1..5) at `row`.
// Fails for a row outside the history or a QHZ/QCZ term that would read before row 1.
Result<std::string> PredictPosition(const CompiledHistory& history, int row, int position,
                                    std::string_view subFormula, int numbersPerBet,
                                    ExclusionMask& exclusion);

// PredictAll: the play type's positions in order, each with SubFormulaFor(formula, i), joined
// by "|".
Result<std::string> PredictAll(const CompiledHistory& history, int row, const PlayType& playType,
                               std::string_view formula, int numbersPerBet,
                               ExclusionMask& exclusion);

} // namespace zorvane
