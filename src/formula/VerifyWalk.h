#pragma once

// The verification walk and the pieces every way of verifying shares (Verify.cpp,
// VerifyCached.cpp). Internal to the formula engine.

#include "formula/Verify.h"

#include <algorithm>

namespace zorvane::verify_detail {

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

// A prediction packed as a draw mask (CompiledHistory.h): `positionMask(i)`, asked for each
// position in turn, in the field of the plan's position i, and every bit of the positions the
// plan does not predict set.
template <class PositionMask>
DrawMask packPrediction(const PredictionPlan& plan, PositionMask&& positionMask) {
    const int firstShift = kFieldBits * (plan.firstPosition - 1);
    DrawMask prediction = ~(((DrawMask{1} << (kFieldBits * plan.positionCount)) - 1) << firstShift);
    for (int i = 0; i < plan.positionCount; ++i)
        prediction |= DrawMask{positionMask(i)} << (firstShift + kFieldBits * i);
    return prediction;
}

// The first hit of a prediction given as `positionMask(i)` for each position: the positions
// packed into one mask, so a hit test is one AND and one compare.
template <class PositionMask>
int firstHitOfMasks(const CompiledHistory& history, const PredictionPlan& plan, int r, int tries,
                    PositionMask&& positionMask) {
    const DrawMask prediction = packPrediction(plan, positionMask);
    for (int a = 1; a <= tries; ++a) {
        const DrawMask draw = history.drawMask(r + a);
        if ((prediction & draw) == draw)
            return a;
    }
    return 0;
}

// Set bits of a word, in shifts, adds and one multiply: where no popcount instruction is
// assumed, std::popcount is a library call that costs more.
inline int setBitCount(std::uint64_t x) {
    x -= (x >> 1) & 0x5555555555555555u;
    x = (x & 0x3333333333333333u) + ((x >> 2) & 0x3333333333333333u);
    x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0Fu;
    return static_cast<int>((x * 0x0101010101010101u) >> 56);
}

inline std::uint16_t predictDirect(const RowPosition& cell, const CompiledSubFormula& sub,
                                   int numbersPerBet, ExclusionMask& exclusion) {
    if (cell.regular)
        return PredictMask(cell, sub, numbersPerBet, exclusion);
    PositionPick pick;
    EvaluatePosition(cell, sub, numbersPerBet, exclusion, pick);
    return pick.mask;
}

} // namespace zorvane::verify_detail
