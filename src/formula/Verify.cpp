#include "formula/Verify.h"

#include "formula/BlockPrediction.h"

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

// How a plan's exclusion list leaves a row. Predicting rows in blocks needs it known before the
// walk reaches the row: either no part excludes, so the list leaves as it came, or the last part
// that excludes does so only with its first term, which always runs from two digits on, so the
// list leaves as that position's cold prefix.
struct ExclusionFlow {
    bool known = true;
    int resetIndex = -1; // the plan index of that part; -1: the list passes through
    int resetCount = 0;  // its SLH count
};

ExclusionFlow exclusionFlow(const PredictionPlan& plan, int numbersPerBet) {
    ExclusionFlow flow;
    for (int i = plan.positionCount - 1; i >= 0 && flow.resetIndex < 0; --i) {
        const std::vector<CompiledTerm>& terms = plan.parts[static_cast<std::size_t>(i)]->terms;
        const auto excludes = std::count_if(terms.begin(), terms.end(), [](const CompiledTerm& t) {
            return t.op == CompiledTerm::Op::Exclude;
        });
        if (excludes == 0)
            continue;
        if (excludes > 1 || terms.front().op != CompiledTerm::Op::Exclude || numbersPerBet < 2)
            return {false};
        flow.resetIndex = i;
        flow.resetCount = terms.front().count;
    }
    return flow;
}

// The predictions of up to kBlockRows rows from `first`, made in blocks per position on the
// guess that each row starts with the exclusion list the row before leaves (the first row with
// the one given). The walk takes a row's prediction when its list equals the guess, which is
// always so when the walk came from the row before or the list is known to pass through.
struct PlanBlock {
    int first = 0;
    int end = 0; // one past the last row held
    std::array<ExclusionMask, kBlockRows> exclusionIn;
    std::array<ExclusionMask, kBlockRows> exclusionOut;
    std::array<DrawMask, kBlockRows> predictions;

    void predict(const CompiledHistory& history, const PredictionPlan& plan,
                 const ExclusionFlow& flow, int numbersPerBet, int row, int count,
                 ExclusionMask exclusion) {
        first = row;
        end = row + count;
        exclusionIn[0] = exclusion;
        for (int i = 1; i < count; ++i)
            exclusionIn[i] = flow.resetIndex < 0
                                 ? exclusion
                                 : history.at(row + i - 1, plan.firstPosition + flow.resetIndex)
                                       .coldPrefix[static_cast<std::size_t>(flow.resetCount)];
        exclusionOut = exclusionIn;
        const int firstShift = kFieldBits * (plan.firstPosition - 1);
        const DrawMask unpredicted =
            ~(((DrawMask{1} << (kFieldBits * plan.positionCount)) - 1) << firstShift);
        std::fill_n(predictions.begin(), count, unpredicted);
        std::array<std::uint16_t, kBlockRows> masks;
        for (int p = 0; p < plan.positionCount; ++p) {
            PredictBlock(history, plan.firstPosition + p, row, count,
                         *plan.parts[static_cast<std::size_t>(p)], numbersPerBet,
                         exclusionOut.data(), masks.data());
            const int shift = firstShift + kFieldBits * p;
            for (int i = 0; i < count; ++i)
                predictions[i] |= DrawMask{masks[i]} << shift;
        }
    }
};

// The walk for a chase of one: every row's prediction is tried on the next draw only, so the
// walk visits each row in turn and every row starts with the exclusion list its block assumed.
VerifyOutcome walkChaseOne(const CompiledHistory& history, const PredictionPlan& plan,
                           const VerifyParams& params, const ExclusionFlow& flow, int firstRow,
                           PlanBlock& block) {
    VerifyOutcome out;
    const int lastRow = history.rows();
    ExclusionMask exclusion = 0;
    int r = firstRow;
    for (; r < lastRow; r = block.end) {
        if (params.cancel.stopRequested())
            break;
        const int count = std::min(kBlockRows, lastRow - r);
        block.predict(history, plan, flow, params.numbersPerBet, r, count, exclusion);
        exclusion = block.exclusionOut[static_cast<std::size_t>(count - 1)];
        for (int i = 0; i < count; ++i) {
            const DrawMask draw = history.drawMask(r + i + 1);
            if ((block.predictions[static_cast<std::size_t>(i)] & draw) == draw) {
                ++out.correctCount;
                out.maxHitRun = std::max(out.maxHitRun, ++out.hitRun);
                out.missRun = 0;
            } else {
                ++out.wrongCount;
                out.maxMissRun = std::max(out.maxMissRun, ++out.missRun);
                out.hitRun = 0;
            }
        }
    }
    if (r == lastRow)
        out.openAttempts = 1; // the newest row's prediction
    out.accuracy = AccuracyPercent(out.correctCount, out.wrongCount);
    return out;
}

} // namespace

VerifyOutcome VerifyPlan(const CompiledHistory& history, const PredictionPlan& plan,
                         const VerifyParams& params) {
    const int lastRow = history.rows();
    const int firstRow = std::max({params.startRow, kFirstVerifiableRow, history.firstRow()});
    // Blocks predict every row; they pay where the walk visits nearly every row: a chase of one,
    // or one position, whose predictions hit most draws. A five-position walk with a chase of
    // three visits about two rows in five and predicts them faster one at a time.
    const bool visitsMostRows = params.chasePeriods <= 1 || plan.positionCount == 1;
    ExclusionFlow flow{false};
    if (visitsMostRows && plan.positionCount > 0 && history.regularFrom() <= firstRow)
        flow = exclusionFlow(plan, params.numbersPerBet);
    // Each position predicted at the row in turn.
    const auto firstHitDirect = [&](int r, ExclusionMask& exclusion, int tries) {
        return firstHitOfMasks(history, plan, r, tries, [&](int i) {
            return predictDirect(history.at(r, plan.firstPosition + i),
                                 *plan.parts[static_cast<std::size_t>(i)], params.numbersPerBet,
                                 exclusion);
        });
    };
    if (!flow.known) {
        // Its own copy of the lambda: shared with the block walk's rare fallback, the compiler
        // calls it per row instead of inlining it, a twentieth more instructions.
        return walk(history, plan, params, [&](int r, ExclusionMask& exclusion, int tries) {
            return firstHitOfMasks(history, plan, r, tries, [&](int i) {
                return predictDirect(history.at(r, plan.firstPosition + i),
                                     *plan.parts[static_cast<std::size_t>(i)], params.numbersPerBet,
                                     exclusion);
            });
        });
    }
    PlanBlock block;
    if (params.chasePeriods <= 1)
        return walkChaseOne(history, plan, params, flow, firstRow, block);
    return walk(history, plan, params, [&](int r, ExclusionMask& exclusion, int tries) {
        // The newest row's prediction is never tried: the walk ends there.
        if (tries == 0)
            return 0;
        if (r >= block.end)
            block.predict(history, plan, flow, params.numbersPerBet, r,
                          std::min(kBlockRows, lastRow - r), exclusion);
        const auto i = static_cast<std::size_t>(r - block.first);
        if (exclusion != block.exclusionIn[i])
            return firstHitDirect(r, exclusion, tries);
        exclusion = block.exclusionOut[i];
        const DrawMask prediction = block.predictions[i];
        for (int a = 1; a <= tries; ++a) {
            const DrawMask draw = history.drawMask(r + a);
            if ((prediction & draw) == draw)
                return a;
        }
        return 0;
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
