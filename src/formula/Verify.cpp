#include "formula/Verify.h"

#include <algorithm>
#include <bit>

namespace zorvane {

PredictionPlan MakePlan(const CompiledFormula& formula, const PlayType& playType,
                        int positionSlot) {
    PredictionPlan plan;
    if (playType.positionCount < 1 || playType.firstPosition < 1)
        return plan;
    if (positionSlot >= 1) {
        if (positionSlot > 6 - playType.firstPosition)
            return plan; // past position 5 (tested before adding, which could overflow)
        const int position = playType.firstPosition + positionSlot - 1;
        plan.firstPosition = position;
        plan.positionCount = 1;
        plan.parts[0] = &formula.part(positionSlot);
        return plan;
    }
    plan.firstPosition = playType.firstPosition;
    plan.positionCount = std::min(playType.positionCount, 6 - playType.firstPosition);
    for (int i = 1; i <= plan.positionCount; ++i)
        plan.parts[static_cast<std::size_t>(i - 1)] = &formula.part(i);
    return plan;
}

namespace {

// The walk. A prediction made at row r is tried on the draws of rows r + 1 to r + chase: it
// closes as correct at its first hit, as wrong when none of them hits, and stays open when the
// newest row comes before either. `firstHit(r, exclusion, tries)` makes the prediction at r and
// gives the attempt (1..tries) of its first hit among the next `tries` draws, 0 for none.
template <class FirstHit>
VerifyOutcome walk(const CompiledHistory& history, const PredictionPlan& plan,
                   const VerifyParams& params, FirstHit&& firstHit) {
    VerifyOutcome out;
    const int lastRow = history.rows();
    if (plan.positionCount == 0)
        return out;
    // A chase below 1 closes a missed prediction after its first attempt, as a chase of 1 does.
    const int chase = std::max(params.chasePeriods, 1);
    ExclusionMask exclusion = 0;
    int attempts = 0;
    // Rows before the compiled ones are a caller's mistake; they are never read.
    const int firstRow = std::max({params.startRow, kFirstVerifiableRow, history.firstRow()});
    int nextCancelCheck = firstRow;
    for (int r = firstRow; r <= lastRow;) {
        if (r >= nextCancelCheck) {
            if (params.cancel.stopRequested())
                break;
            nextCancelCheck = r + 64;
        }
        const int tries = std::min(chase, lastRow - r);
        if (const int attempt = firstHit(r, exclusion, tries); attempt != 0) {
            ++out.correctCount;
            out.maxHitRun = std::max(out.maxHitRun, ++out.hitRun);
            out.missRun = 0;
            r += attempt;
        } else if (tries == chase) {
            ++out.wrongCount;
            out.maxMissRun = std::max(out.maxMissRun, ++out.missRun);
            out.hitRun = 0;
            r += chase;
        } else {
            attempts = lastRow - r + 1; // the newest row's prediction stays open
            break;
        }
    }
    out.openAttempts = attempts;
    out.accuracy = AccuracyPercent(out.correctCount, out.wrongCount);
    return out;
}

// The first hit of a prediction given as `positionMask(i)` for each position: the positions
// packed into one mask (CompiledHistory.h), so a hit test is one AND and one compare.
template <class PositionMask>
int firstHitOfMasks(const CompiledHistory& history, const PredictionPlan& plan, int r, int tries,
                    PositionMask&& positionMask) {
    const int firstShift = kFieldBits * (plan.firstPosition - 1);
    DrawMask prediction = ~(((DrawMask{1} << (kFieldBits * plan.positionCount)) - 1) << firstShift);
    for (int i = 0; i < plan.positionCount; ++i)
        prediction |= DrawMask{positionMask(i)} << (firstShift + kFieldBits * i);
    for (int a = 1; a <= tries; ++a) {
        const DrawMask draw = history.drawMask(r + a);
        if ((prediction & draw) == draw)
            return a;
    }
    return 0;
}

std::uint16_t predictDirect(const RowPosition& cell, const CompiledSubFormula& sub,
                            int numbersPerBet, ExclusionMask& exclusion) {
    if (cell.regular)
        return PredictMask(cell, sub, numbersPerBet, exclusion);
    PositionPick pick;
    EvaluatePosition(cell, sub, numbersPerBet, exclusion, pick);
    return pick.mask;
}

} // namespace

VerifyOutcome VerifyPlan(const CompiledHistory& history, const PredictionPlan& plan,
                         const VerifyParams& params) {
    return walk(history, plan, params, [&](int r, ExclusionMask& exclusion, int tries) {
        return firstHitOfMasks(history, plan, r, tries, [&](int i) {
            return predictDirect(history.at(r, plan.firstPosition + i),
                                 *plan.parts[static_cast<std::size_t>(i)], params.numbersPerBet,
                                 exclusion);
        });
    });
}

PredictionCache::PredictionCache(int partCount, int firstRow, int lastRow)
    : m_firstRow(firstRow), m_rows(static_cast<std::size_t>(std::max(0, lastRow - firstRow + 1))),
      m_entries(static_cast<std::size_t>(std::max(0, partCount)) * m_rows * kWays),
      m_next(static_cast<std::size_t>(std::max(0, partCount)) * m_rows),
      m_prefixEntries(m_rows * kPrefixWays) {}

std::uint32_t PredictionCache::prefixStamp(const std::array<std::uint16_t, 5>& parts, int count) {
    if (count != m_prefixCount ||
        !std::equal(parts.begin(), parts.begin() + (count - 1), m_prefixParts.begin())) {
        m_prefixParts = parts;
        m_prefixCount = count;
        if (++m_prefixStamp == 0) { // wrapped: forget every entry rather than mistake one
            std::fill(m_prefixEntries.begin(), m_prefixEntries.end(), PrefixEntry{});
            m_prefixStamp = 1;
        }
    }
    return m_prefixStamp;
}

namespace {

// The position digits of the rows after `row` that `mask` holds, as hit bits.
std::uint32_t hitsAfter(const CompiledHistory& history, int row, int position, std::uint16_t mask) {
    std::uint32_t hits = 0;
    const int last = std::min(history.rows(), row + kMostChaseOnHits);
    for (int r = row + 1; r <= last; ++r)
        if ((mask >> history.digit(r, position)) & 1u)
            hits |= std::uint32_t{1} << (r - row - 1);
    return hits;
}

// The entry among `ways` (those of position i at row r) for `exclusion`, computed into the next
// way in turn when none holds it. The caller has looked at the first way.
[[gnu::noinline]] const PredictionCache::Entry&
findOrFill(const CompiledHistory& history, const PredictionPlan& plan, int numbersPerBet, int part,
           int i, int r, ExclusionMask exclusion, PredictionCache& cache) {
    PredictionCache::Entry* ways = cache.ways(part, r);
    for (int w = 1; w < PredictionCache::kWays; ++w)
        if (ways[w].exclusionIn == exclusion)
            return ways[w];
    PredictionCache::Entry& entry = ways[cache.nextWay(part, r)++ % PredictionCache::kWays];
    const int position = plan.firstPosition + i;
    entry.exclusionIn = exclusion;
    entry.mask = predictDirect(history.at(r, position), *plan.parts[static_cast<std::size_t>(i)],
                               numbersPerBet, exclusion);
    entry.exclusionOut = exclusion;
    entry.hits = hitsAfter(history, r, position, entry.mask);
    return entry;
}

} // namespace

VerifyOutcome VerifyPlanCached(const CompiledHistory& history, const PredictionPlan& plan,
                               const std::array<std::uint16_t, 5>& partIds,
                               const VerifyParams& params, PredictionCache& cache) {
    // Each position's ways at the cache's first row; a row's ways follow kWays entries apart.
    const int count = plan.positionCount;
    const int cacheFirstRow = cache.firstRow();
    std::array<const PredictionCache::Entry*, 5> firstWays{};
    for (int i = 0; i < count; ++i)
        firstWays[static_cast<std::size_t>(i)] =
            cache.ways(partIds[static_cast<std::size_t>(i)], cacheFirstRow);
    // The entry of position i at the row whose ways start `offset` entries after the first.
    const auto entry = [&](int i, std::ptrdiff_t offset, int r,
                           ExclusionMask exclusion) -> const PredictionCache::Entry& {
        const PredictionCache::Entry* ways = firstWays[static_cast<std::size_t>(i)] + offset;
        if (ways->exclusionIn == exclusion)
            return *ways;
        return findOrFill(history, plan, params.numbersPerBet, partIds[static_cast<std::size_t>(i)],
                          i, r, exclusion, cache);
    };
    const auto offsetOf = [&](int r) {
        return static_cast<std::ptrdiff_t>(r - cacheFirstRow) * PredictionCache::kWays;
    };
    if (params.chasePeriods <= kMostChaseOnHits && count >= 2) {
        // The AND of the positions' hit bits: its lowest set bit is the first hit. The positions
        // before the last come from the prefix entries when a plan with the same parts there has
        // been at the row with the same exclusion list.
        const std::uint32_t stamp = cache.prefixStamp(partIds, count);
        return walk(history, plan, params, [&](int r, ExclusionMask& exclusion, int tries) {
            const std::ptrdiff_t offset = offsetOf(r);
            std::uint32_t hits = tries >= 32 ? ~std::uint32_t{0} : (std::uint32_t{1} << tries) - 1;
            PredictionCache::PrefixEntry* ways = cache.prefixWays(r);
            PredictionCache::PrefixEntry* prefix = nullptr;
            for (int w = 0; w < PredictionCache::kPrefixWays && !prefix; ++w)
                if (ways[w].stamp == stamp && ways[w].exclusionIn == exclusion)
                    prefix = &ways[w];
            if (prefix == nullptr) {
                // Into a way of an older prefix, else one chosen by the exclusion list.
                prefix = &ways[exclusion % PredictionCache::kPrefixWays];
                for (int w = 0; w < PredictionCache::kPrefixWays; ++w) {
                    if (ways[w].stamp != stamp) {
                        prefix = &ways[w];
                        break;
                    }
                }
                prefix->stamp = stamp;
                prefix->exclusionIn = exclusion;
                prefix->hits = ~std::uint32_t{0};
                for (int i = 0; i + 1 < count; ++i) {
                    const PredictionCache::Entry& found = entry(i, offset, r, exclusion);
                    exclusion = found.exclusionOut;
                    prefix->hits &= found.hits;
                }
                prefix->exclusionOut = exclusion;
            }
            exclusion = prefix->exclusionOut;
            hits &= prefix->hits;
            const PredictionCache::Entry& last = entry(count - 1, offset, r, exclusion);
            exclusion = last.exclusionOut;
            hits &= last.hits;
            return hits == 0 ? 0 : std::countr_zero(hits) + 1;
        });
    }
    if (params.chasePeriods <= kMostChaseOnHits) {
        return walk(history, plan, params, [&](int r, ExclusionMask& exclusion, int tries) {
            std::uint32_t hits = tries >= 32 ? ~std::uint32_t{0} : (std::uint32_t{1} << tries) - 1;
            const PredictionCache::Entry& found = entry(0, offsetOf(r), r, exclusion);
            exclusion = found.exclusionOut;
            hits &= found.hits;
            return hits == 0 ? 0 : std::countr_zero(hits) + 1;
        });
    }
    return walk(history, plan, params, [&](int r, ExclusionMask& exclusion, int tries) {
        const std::ptrdiff_t offset = offsetOf(r);
        return firstHitOfMasks(history, plan, r, tries, [&](int i) {
            const PredictionCache::Entry& found = entry(i, offset, r, exclusion);
            exclusion = found.exclusionOut;
            return found.mask;
        });
    });
}

double AccuracyPercent(std::int32_t correct, std::int32_t wrong) {
    const std::int64_t total = std::int64_t{correct} + wrong;
    if (total <= 0)
        return 0;
    // Hundredths of a percent, halves up, in integers so 1/32 gives exactly 3.13.
    const std::int64_t hundredths = (std::int64_t{correct} * 20000 + total) / (2 * total);
    return static_cast<double>(hundredths) / 100.0;
}

void StoreVerifyOutcome(FormulaRecord& target, const VerifyOutcome& outcome, bool seedTarget) {
    target.accuracy = outcome.accuracy;
    target.correctCount = outcome.correctCount;
    target.wrongCount = outcome.wrongCount;
    target.maxHitRun = outcome.maxHitRun;
    target.maxMissRun = outcome.maxMissRun;
    target.hitRun = outcome.hitRun;
    target.assignedScheme.clear();
    if (seedTarget)
        target.seedAccuracy = outcome.accuracy;
}

VerifyOutcome VerifyFormula(const CompiledHistory& history, std::string_view formula,
                            const PlayType& playType, int positionSlot,
                            const VerifyParams& params) {
    const CompiledFormula compiled(formula);
    return VerifyPlan(history, MakePlan(compiled, playType, positionSlot), params);
}

} // namespace zorvane
