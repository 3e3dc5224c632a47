#include "formula/Verify.h"

#include "formula/BlockPrediction.h"
#include "formula/VerifyWalk.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace zorvane {

using verify_detail::firstHitOfMasks;
using verify_detail::packPrediction;
using verify_detail::predictDirect;
using verify_detail::setBitCount;
using verify_detail::walk;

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
    alignas(16) std::array<ExclusionMask, kBlockRows> exclusionIn;
    alignas(16) std::array<ExclusionMask, kBlockRows> exclusionOut;
    alignas(16) std::array<std::array<std::uint16_t, kBlockRows>, 5> masks; // per plan position

    void predict(const CompiledHistory& history, const PredictionPlan& plan,
                 const ExclusionFlow& flow, int numbersPerBet, int row, int count,
                 ExclusionMask exclusion) {
        first = row;
        end = row + count;
        exclusionIn[0] = exclusion;
        if (flow.resetIndex < 0) {
            // Four entries at a time: the plain fill is not vectorised.
            const std::uint64_t four = exclusion * 0x0001000100010001u;
            for (std::size_t i = 0; i < kBlockRows; i += 4)
                std::memcpy(exclusionIn.data() + i, &four, sizeof four);
        } else // the rows before leave with their cold prefix (the columns are padded past the end)
            std::memcpy(exclusionIn.data() + 1,
                        history.column(plan.firstPosition + flow.resetIndex,
                                       CompiledHistory::kColdPrefixColumn + flow.resetCount, row),
                        (kBlockRows - 1) * sizeof(ExclusionMask));
        exclusionOut = exclusionIn;
        for (int p = 0; p < plan.positionCount; ++p)
            PredictBlock(history, plan.firstPosition + p, row, count,
                         *plan.parts[static_cast<std::size_t>(p)], numbersPerBet,
                         exclusionOut.data(), masks[static_cast<std::size_t>(p)].data());
    }

    // Bit i: the prediction of row first + i holds the next draw. Precondition: end <= rows().
    std::uint32_t hitsOnNextDraw(const CompiledHistory& history, const PredictionPlan& plan) const {
        std::uint32_t hits = ~0u;
        for (int p = 0; p < plan.positionCount; ++p)
            hits &= BlockHits(history, plan.firstPosition + p, first, end - first,
                              masks[static_cast<std::size_t>(p)].data());
        return hits;
    }

    // The prediction of row first + i packed as a draw mask (CompiledHistory.h).
    DrawMask prediction(const PredictionPlan& plan, int i) const {
        return packPrediction(plan, [&](int p) {
            return masks[static_cast<std::size_t>(p)][static_cast<std::size_t>(i)];
        });
    }
};

// The runs of `ones` in the `count` bits of `all`, taken in order after a run of `run`: the run
// that goes on past them into `run`, the longest run into `maxRun`.
void addRuns(std::uint32_t ones, std::uint32_t all, int count, std::int32_t& run,
             std::int32_t& maxRun) {
    const std::uint32_t zeros = ~ones & all;
    if (zeros == 0) {
        run += count;
        maxRun = std::max(maxRun, run);
        return;
    }
    maxRun = std::max(maxRun, run + std::countr_zero(zeros));
    int longest = 0;
    for (; ones != 0; ++longest)
        ones &= ones << 1; // every run one shorter
    maxRun = std::max(maxRun, longest);
    run = count - std::bit_width(zeros);
}

// The walk for a chase of one: every row's prediction is tried on the next draw only, so the
// walk visits each row in turn, every row starts with the exclusion list its block assumed, and
// a block's outcomes follow from which of its rows hit.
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
        const std::uint32_t all = count >= kBlockRows ? ~0u : (1u << count) - 1;
        const std::uint32_t hits = block.hitsOnNextDraw(history, plan);
        const int correct = setBitCount(hits);
        out.correctCount += correct;
        out.wrongCount += count - correct;
        addRuns(hits, all, count, out.hitRun, out.maxHitRun);
        addRuns(~hits & all, all, count, out.missRun, out.maxMissRun);
    }
    if (r == lastRow)
        out.openAttempts = 1; // the newest row's prediction
    out.accuracy = AccuracyPercent(out.correctCount, out.wrongCount);
    return out;
}

// Each position's first step.
std::array<const MaskStep*, 5> planSteps(const PredictionPlan& plan) {
    std::array<const MaskStep*, 5> steps{};
    for (int i = 0; i < plan.positionCount; ++i)
        steps[static_cast<std::size_t>(i)] = plan.parts[static_cast<std::size_t>(i)]->steps.data();
    return steps;
}

// How the positions of a plan leave the exclusion list when they are not predicted: a position
// whose sub-formula has no SLH passes it through, one whose only SLH is its first term resets it
// to that cell's cold prefix (from two digits on that term always runs).
struct SkippedPositions {
    int from = 5; // the positions from this one to the last all leave the list that way
    std::array<int, 5> lastReset{}; // the last position from i on that resets it; -1: none
    std::array<int, 5> resetCount{};
};

SkippedPositions skippedPositions(const std::array<const MaskStep*, 5>& steps, int count,
                                  int numbersPerBet) {
    SkippedPositions skipped;
    skipped.from = count;
    int lastReset = -1;
    for (int i = count - 1; i >= 0; --i) {
        const MaskStep* first = steps[static_cast<std::size_t>(i)];
        int excludes = 0;
        for (const MaskStep* step = first; step->count != MaskStep::kStop; ++step)
            excludes += step->last == MaskStep::kNoOffer;
        const bool resets =
            excludes == 1 && first->last == MaskStep::kNoOffer && numbersPerBet >= 2;
        if ((excludes == 0 || resets) && skipped.from == i + 1)
            skipped.from = i;
        if (resets && lastReset < 0) {
            lastReset = i;
            skipped.resetCount[static_cast<std::size_t>(i)] = first->count;
        }
        skipped.lastReset[static_cast<std::size_t>(i)] = lastReset;
    }
    return skipped;
}

// The walk where every row it predicts from is regular and the chase is at most
// RowPosition::kAheadDraws: each position predicted at the row in turn from its sub-formula's
// steps and tested on the draws it is tried on through the cell's look-ahead, all draws at once.
// Once every draw is missed the positions left are not predicted where it is known beforehand
// how they leave the exclusion list (a prediction missed by one position is missed).
VerifyOutcome walkRegularRowsAhead(const CompiledHistory& history, const PredictionPlan& plan,
                                   const VerifyParams& params) {
    const int count = plan.positionCount;
    const int numbersPerBet = params.numbersPerBet;
    const std::array<const MaskStep*, 5> steps = planSteps(plan);
    const SkippedPositions skipped = skippedPositions(steps, count, numbersPerBet);
    constexpr std::uint64_t kFieldDigits = 0x3FF * RowPosition::kAheadOnes;
    constexpr std::uint64_t kFieldSpares = 0x400 * RowPosition::kAheadOnes;
    return walk(history, plan, params, [&](int r, ExclusionMask& exclusionInOut, int tries) {
        // The newest row's prediction is never tried: the walk ends there.
        if (tries == 0)
            return 0;
        const RowPosition* cells = &history.at(r, plan.firstPosition);
        ExclusionMask exclusion = exclusionInOut;
        unsigned allowed = ~unsigned{exclusion} & 0x3FFu;
        // The spare bit of the field of each draw still hit by the positions predicted so far.
        std::uint64_t hit =
            kFieldSpares >> (RowPosition::kAheadBits * (RowPosition::kAheadDraws - tries));
        for (int i = 0; i < count; ++i) {
            if (hit == 0 && i >= skipped.from) {
                if (const int reset = skipped.lastReset[static_cast<std::size_t>(i)]; reset >= 0)
                    exclusion = cells[reset].coldPrefix[static_cast<std::size_t>(
                        skipped.resetCount[static_cast<std::size_t>(reset)])];
                break;
            }
            const unsigned mask =
                PredictMaskSteps(cells[i], steps[static_cast<std::size_t>(i)], numbersPerBet,
                                 PreSeedOf(cells[i], allowed), allowed, exclusion);
            // A field holding the draw's digit is non-zero; adding all ones carries into its spare.
            hit &= ((mask * RowPosition::kAheadOnes) & cells[i].ahead) + kFieldDigits;
        }
        exclusionInOut = exclusion;
        return hit == 0 ? 0 : std::countr_zero(hit) / RowPosition::kAheadBits + 1;
    });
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
        if (history.regularFrom() <= firstRow && params.chasePeriods <= RowPosition::kAheadDraws)
            return walkRegularRowsAhead(history, plan, params);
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
        const DrawMask prediction = block.prediction(plan, r - block.first);
        for (int a = 1; a <= tries; ++a) {
            const DrawMask draw = history.drawMask(r + a);
            if ((prediction & draw) == draw)
                return a;
        }
        return 0;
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
