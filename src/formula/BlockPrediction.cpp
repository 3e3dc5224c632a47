#include "formula/BlockPrediction.h"

#include <algorithm>
#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zorvane {
namespace {

// Eight rows' 16-bit values in one vector register (SSE2 on x86-64, NEON on ARM). Signed, so that
// comparisons map to single instructions; masks of ten bits and small counts fit either way.
using I16x8 = std::int16_t __attribute__((vector_size(16)));
using U16x8 = std::uint16_t __attribute__((vector_size(16)));
constexpr int kLanes = 8;
constexpr int kVectors = kBlockRows / kLanes;
static_assert(kVectors == 4);

// A value for every row of the block. Comparisons give all bits set in a row where they hold.
struct Rows {
    I16x8 v[kVectors];

    // The four vectors written out, so they stay in registers without relying on unrolling.
    template <class F> static Rows each(F f) { return {{f(0), f(1), f(2), f(3)}}; }
    static Rows splat(int x) {
        return each([x](int) { return I16x8{} + static_cast<std::int16_t>(x); });
    }
    static Rows load(const std::uint16_t* from) {
        return each([from](int k) {
            I16x8 x;
            std::memcpy(&x, from + k * kLanes, sizeof x);
            return x;
        });
    }
    void store(std::uint16_t* to) const {
        for (int k = 0; k < kVectors; ++k)
            std::memcpy(to + k * kLanes, &v[k], sizeof v[k]);
    }
};

template <class Op> Rows zip(const Rows& a, const Rows& b, Op op) {
    return Rows::each([&](int k) { return I16x8(op(a.v[k], b.v[k])); });
}
inline Rows operator&(const Rows& a, const Rows& b) {
    return zip(a, b, [](I16x8 x, I16x8 y) { return x & y; });
}
inline Rows operator|(const Rows& a, const Rows& b) {
    return zip(a, b, [](I16x8 x, I16x8 y) { return x | y; });
}
inline Rows operator+(const Rows& a, const Rows& b) {
    return zip(a, b, [](I16x8 x, I16x8 y) { return x + y; });
}
inline Rows operator-(const Rows& a, const Rows& b) {
    return zip(a, b, [](I16x8 x, I16x8 y) { return x - y; });
}
inline Rows operator==(const Rows& a, const Rows& b) {
    return zip(a, b, [](I16x8 x, I16x8 y) { return x == y; });
}
inline Rows operator<(const Rows& a, const Rows& b) {
    return zip(a, b, [](I16x8 x, I16x8 y) { return x < y; });
}
inline Rows operator~(const Rows& a) {
    return Rows::each([&](int k) { return ~a.v[k]; });
}
inline Rows andNot(const Rows& a, const Rows& b) {
    return a & ~b;
}
inline Rows select(const Rows& where, const Rows& a, const Rows& b) {
    return (a & where) | andNot(b, where);
}

// Bit i set where row i's value has all bits set (values hold all or none).
inline std::uint32_t rowBits(const Rows& x) {
#if defined(__SSE2__)
    const auto half = [](I16x8 low, I16x8 high) {
        return static_cast<std::uint32_t>(_mm_movemask_epi8(
            _mm_packs_epi16(std::bit_cast<__m128i>(low), std::bit_cast<__m128i>(high))));
    };
    return half(x.v[0], x.v[1]) | half(x.v[2], x.v[3]) << 16;
#else
    std::uint32_t bits = 0;
    for (int i = 0; i < kBlockRows; ++i)
        bits |= static_cast<std::uint32_t>(x.v[i / kLanes][i % kLanes] != 0) << i;
    return bits;
#endif
}

// Whether any row's value is not zero.
inline bool any(const Rows& x) {
    const I16x8 all = x.v[0] | x.v[1] | x.v[2] | x.v[3];
#if defined(__SSE2__)
    return _mm_movemask_epi8(_mm_cmpeq_epi8(std::bit_cast<__m128i>(all), __m128i{})) != 0xFFFF;
#else
    std::uint64_t words[2];
    std::memcpy(words, &all, sizeof words);
    return (words[0] | words[1]) != 0;
#endif
}

// Set bits of 10-bit masks, in shifts, adds and one multiply, which vectorise where a table
// lookup does not: after the pairs and nibbles are summed, the multiply adds the three nibbles
// into the top one.
inline Rows bitCount(const Rows& rows) {
    return Rows::each([&](int k) {
        I16x8 x = rows.v[k];
        x = x - ((x >> 1) & 0x5555);
        x = (x & 0x3333) + ((x >> 2) & 0x3333);
        return std::bit_cast<I16x8>((std::bit_cast<U16x8>(x) * 0x1110) >> 12);
    });
}

// A row's lane index 0 .. kBlockRows - 1.
inline Rows rowIndex() {
    return Rows::each([](int k) {
        return I16x8{0, 1, 2, 3, 4, 5, 6, 7} + static_cast<std::int16_t>(k * kLanes);
    });
}

// One position's columns of the compiled history from the block's first row.
struct Columns {
    const std::uint16_t* first;
    std::ptrdiff_t stride;

    Columns(const CompiledHistory& history, int position, int firstRow)
        : first(history.column(position, 0, firstRow)),
          stride(history.column(position, 1, firstRow) - first) {}
    Rows operator()(int index) const { return Rows::load(first + index * stride); }
};

// CompletionDigits for every row at once: the digits of `fresh` offered by the shortest prefix
// of an offer that holds `needed` of them, its prefix unions read from `length` columns on from
// `run`. Rows that need none get none. Each prefix union adds at most one digit to the one
// before, so the digits are gathered one entry at a time while they are still needed, which
// replaces a count of bits; the digit an entry adds comes from it and the entry before, which
// keeps fewer rows in registers than carrying the previous union. Inlined, so that the rows
// stay in registers.
[[gnu::always_inline]] inline Rows completion(const Columns& column, int run, int length,
                                              const Rows& fresh, Rows needed) {
    const Rows zero = Rows::splat(0);
    Rows digits = column(run) & fresh;
    needed = needed + ~(digits == zero);
    for (int i = 1; i < length; ++i) {
        const Rows taking = zero < needed;
        if (!any(taking))
            break;
        const Rows added = andNot(column(run + i), column(run + i - 1)) & fresh;
        digits = digits | (added & taking);
        needed = needed + ~(added == zero);
    }
    return digits;
}

} // namespace

void PredictBlock(const CompiledHistory& history, int position, int firstRow, int count,
                  const CompiledSubFormula& sub, int numbersPerBet, ExclusionMask* exclusion,
                  std::uint16_t* masks) {
    const Columns column(history, position, firstRow);
    const Rows zero = Rows::splat(0);
    const Rows valid = rowIndex() < Rows::splat(count);
    const Rows excludedIn = Rows::load(exclusion);
    // The pre-seed: the first hot digit not excluded. Most rows find it in the first entries.
    const Rows allowed = ~excludedIn;
    Rows mask = column(RowPosition::kHotForward) & allowed;
    for (int i = 1; i < 10; ++i) {
        const Rows missing = (mask == zero) & valid;
        if (!any(missing))
            break;
        mask = mask | (column(RowPosition::kHotForward + i) & allowed & missing);
    }
    // Beyond ten digits every limit behaves alike: no term fills the prediction.
    const Rows limit = Rows::splat(std::clamp(numbersPerBet, 0, 11));
    // The digits a row holds while its prediction is open, at least `limit` once it is not (and
    // in rows past `count`, or when no term runs).
    Rows taken = andNot(Rows::splat(1), mask == zero);
    if (!sub.evaluates)
        taken = limit;
    taken = select(valid, taken, limit);
    Rows excluded = excludedIn;
    for (const CompiledTerm& term : sub.terms) {
        const Rows open = taken < limit;
        if (!any(open))
            break;
        if (term.op == CompiledTerm::Op::Exclude) {
            excluded =
                select(open, column(CompiledHistory::kColdPrefixColumn + term.count), excluded);
            continue;
        }
        const Rows blocked = mask | (excluded & Rows::splat(term.exclusionFilter));
        const Rows fresh = andNot(column(term.last), blocked) & open;
        const Rows total = taken + bitCount(fresh);
        const Rows full = andNot(open, total < limit);
        if (any(full)) {
            // Later terms and the fill do not run: the shortest prefix of the offer.
            mask = mask | completion(column, term.run, term.last - term.run + 1, fresh & full,
                                     (limit - taken) & full);
            mask = mask | andNot(fresh, full);
        } else {
            mask = mask | fresh;
        }
        taken = total;
    }
    // The fill from the hot order for the rows still open. An open row holds `taken` digits, so
    // the other 10 - taken all fit exactly when the limit is ten or more.
    const Rows open = taken < limit;
    const Rows rest = andNot(Rows::splat(0x3FF), mask) & open;
    if (numbersPerBet >= 10)
        mask = mask | rest;
    else if (any(open))
        mask =
            mask | completion(column, RowPosition::kHotForward, 10, rest, (limit - taken) & open);
    mask.store(masks);
    excluded.store(exclusion);
}

std::uint32_t BlockHits(const CompiledHistory& history, int position, int firstRow, int count,
                        const std::uint16_t* masks) {
    const Rows next =
        Rows::load(history.column(position, CompiledHistory::kDigitBitColumn, firstRow + 1));
    const Rows missed = (Rows::load(masks) & next) == Rows::splat(0);
    const std::uint32_t rows = count >= kBlockRows ? ~0u : (1u << count) - 1;
    return ~rowBits(missed) & rows;
}

} // namespace zorvane
