#include "formula/Verify.h"

#include <algorithm>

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

// The walk, with `predict(i, row, exclusion)` giving position i's prediction mask. The open
// prediction is one packed mask (CompiledHistory.h), so a hit test is one AND and one compare.
template <class Predict>
VerifyOutcome walk(const CompiledHistory& history, const PredictionPlan& plan,
                   const VerifyParams& params, Predict&& predict) {
    VerifyOutcome out;
    const int lastRow = history.rows();
    const int count = plan.positionCount;
    if (count == 0)
        return out;
    const int firstShift = kFieldBits * (plan.firstPosition - 1);
    const DrawMask unpredicted = ~(((DrawMask{1} << (kFieldBits * count)) - 1) << firstShift);
    DrawMask prediction = 0;
    ExclusionMask exclusion = 0;
    bool open = false;
    int attempts = 0;
    // Rows before the compiled ones are a caller's mistake; they are never read.
    const int firstRow = std::max({params.startRow, kFirstVerifiableRow, history.firstRow()});
    for (int r = firstRow; r <= lastRow; ++r) {
        if ((r - firstRow) % 64 == 0 && params.cancel.stopRequested())
            break;
        if (!open) {
            prediction = unpredicted;
            for (int i = 0; i < count; ++i)
                prediction |= DrawMask{predict(i, r, exclusion)} << (firstShift + kFieldBits * i);
            open = true;
            attempts = 0;
        }
        ++attempts;
        if (r == lastRow)
            break;
        const DrawMask draw = history.drawMask(r + 1);
        if ((prediction & draw) == draw) {
            ++out.correctCount;
            out.maxHitRun = std::max(out.maxHitRun, ++out.hitRun);
            out.missRun = 0;
            open = false;
        } else if (attempts >= params.chasePeriods) {
            ++out.wrongCount;
            out.maxMissRun = std::max(out.maxMissRun, ++out.missRun);
            out.hitRun = 0;
            open = false;
        }
    }
    out.openAttempts = attempts;
    out.accuracy = AccuracyPercent(out.correctCount, out.wrongCount);
    return out;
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
    return walk(history, plan, params, [&](int i, int r, ExclusionMask& exclusion) {
        return predictDirect(history.at(r, plan.firstPosition + i),
                             *plan.parts[static_cast<std::size_t>(i)], params.numbersPerBet,
                             exclusion);
    });
}

PredictionCache::PredictionCache(int partCount, int firstRow, int lastRow)
    : m_firstRow(firstRow), m_rows(static_cast<std::size_t>(std::max(0, lastRow - firstRow + 1))),
      m_entries(static_cast<std::size_t>(std::max(0, partCount)) * m_rows * kWays),
      m_next(static_cast<std::size_t>(std::max(0, partCount)) * m_rows) {}

VerifyOutcome VerifyPlanCached(const CompiledHistory& history, const PredictionPlan& plan,
                               const std::array<std::uint16_t, 5>& partIds,
                               const VerifyParams& params, PredictionCache& cache) {
    return walk(history, plan, params, [&](int i, int r, ExclusionMask& exclusion) {
        const int part = partIds[static_cast<std::size_t>(i)];
        PredictionCache::Entry* ways = cache.ways(part, r);
        for (int w = 0; w < PredictionCache::kWays; ++w) {
            if (ways[w].exclusionIn == exclusion) {
                exclusion = ways[w].exclusionOut;
                return ways[w].mask;
            }
        }
        PredictionCache::Entry& entry = ways[cache.nextWay(part, r)++ % PredictionCache::kWays];
        entry.exclusionIn = exclusion;
        entry.mask = predictDirect(history.at(r, plan.firstPosition + i),
                                   *plan.parts[static_cast<std::size_t>(i)], params.numbersPerBet,
                                   exclusion);
        entry.exclusionOut = exclusion;
        return entry.mask;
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
