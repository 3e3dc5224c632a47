#include "formula/BlockPrediction.h"

#include <algorithm>
#include <cstring>

namespace zorvane {
namespace {

// Eight rows' 16-bit masks in one vector register (SSE2 on x86-64, NEON on ARM).
using U16x8 = std::uint16_t __attribute__((vector_size(16)));
constexpr int kLanes = 8;
constexpr int kVectors = kBlockRows / kLanes;

// A value per row of the block, read and written eight rows at a time.
struct alignas(16) Lanes {
    std::uint16_t row[kBlockRows] = {};

    U16x8 get(int v) const {
        U16x8 x;
        std::memcpy(&x, row + v * kLanes, sizeof x);
        return x;
    }
    void set(int v, U16x8 x) { std::memcpy(row + v * kLanes, &x, sizeof x); }
};

// Set bits of 10-bit masks in shifts and adds, which vectorise where a table lookup does not.
inline U16x8 bitCount(U16x8 x) {
    x = x - ((x >> 1) & 0x5555);
    x = (x & 0x3333) + ((x >> 2) & 0x3333);
    x = (x + (x >> 4)) & 0x0F0F;
    return (x + (x >> 8)) & 0x1F;
}

} // namespace

void PredictBlock(const CompiledHistory& history, int position, int firstRow, int count,
                  const CompiledSubFormula& sub, int numbersPerBet, ExclusionMask* exclusion,
                  std::uint16_t* masks) {
    // Beyond ten digits every limit behaves alike: no term fills the prediction.
    const auto limit = static_cast<std::uint16_t>(std::clamp(numbersPerBet, 0, 11));
    // A row's cells follow five apart (one per position).
    const RowPosition* cells = &history.at(firstRow, position);
    constexpr int kStride = 5;
    Lanes mask;
    Lanes excluded;
    Lanes open; // all bits set while the row's prediction is not full (never in padding rows)
    for (int i = 0; i < count; ++i) {
        mask.row[i] = static_cast<std::uint16_t>(PreSeedMask(cells[i * kStride], exclusion[i]));
        excluded.row[i] = exclusion[i];
        open.row[i] = sub.evaluates ? 0xFFFF : 0;
    }
    Lanes n;
    for (int v = 0; v < kVectors; ++v) {
        const U16x8 taken = (mask.get(v) != 0) & 1;
        n.set(v, taken);
        open.set(v, open.get(v) & (taken < limit));
    }
    // The rows a term fills: the offer's prefix unions they complete from and the digits it
    // brings that are new. Completed after the terms, one row at a time.
    Lanes filledRun;
    Lanes filledFresh;
    Lanes filled;
    Lanes offered;
    for (const CompiledTerm& term : sub.terms) {
        if (term.op == CompiledTerm::Op::Exclude) {
            for (int i = 0; i < count; ++i)
                offered.row[i] = cells[i * kStride].coldPrefix[term.count];
            for (int v = 0; v < kVectors; ++v)
                excluded.set(v, (offered.get(v) & open.get(v)) | (excluded.get(v) & ~open.get(v)));
            continue;
        }
        for (int i = 0; i < count; ++i)
            offered.row[i] = cells[i * kStride].prefixUnions[term.last];
        const std::uint16_t filter = term.exclusionFilter;
        for (int v = 0; v < kVectors; ++v) {
            const U16x8 isOpen = open.get(v);
            const U16x8 before = mask.get(v);
            const U16x8 fresh = offered.get(v) & ~(before | (excluded.get(v) & filter)) & isOpen;
            const U16x8 total = n.get(v) + bitCount(fresh);
            const U16x8 full = (total >= limit) & isOpen;
            mask.set(v, before | (fresh & ~full));
            n.set(v, (total & ~full) | (n.get(v) & full));
            filledRun.set(v, (full & term.run) | (filledRun.get(v) & ~full));
            filledFresh.set(v, (full & fresh) | (filledFresh.get(v) & ~full));
            filled.set(v, filled.get(v) | full);
            open.set(v, isOpen & ~full);
        }
    }
    for (int i = 0; i < count; ++i) {
        unsigned digits = mask.row[i];
        const int taken = n.row[i];
        const std::uint16_t* prefixes = cells[i * kStride].prefixUnions.data();
        if (filled.row[i]) {
            // Later terms and the fill did not run: the shortest prefix of the offer.
            digits |=
                CompletionDigits(prefixes + filledRun.row[i], filledFresh.row[i], limit - taken);
        } else if (open.row[i]) {
            const unsigned rest = 0x3FFu & ~digits;
            digits |=
                taken + kDigitCount[rest] <= limit
                    ? rest
                    : CompletionDigits(prefixes + RowPosition::kHotForward, rest, limit - taken);
        }
        masks[i] = static_cast<std::uint16_t>(digits);
        exclusion[i] = excluded.row[i];
    }
}

} // namespace zorvane
