#pragma once

// Verifying a formula: replaying it over the recent rows of the draw history. At each row
// with no open prediction a new one is made; it is tried on the following draws for up to
// `chasePeriods` attempts and closes as correct on a hit or as wrong when the chase is used
// up. The newest row's prediction stays open. Counters and runs count closed predictions.
//
// Pure functions over an immutable CompiledHistory: any thread may call them.

#include "draws/DrawStore.h"
#include "formula/CompiledFormula.h"
#include "formula/FormulaRecord.h"
#include "platform/CancelToken.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace zorvane {

struct VerifyOutcome {
    double accuracy = 0; // 0 when no prediction closed
    std::int32_t correctCount = 0;
    std::int32_t wrongCount = 0;
    std::int32_t hitRun = 0;
    std::int32_t missRun = 0;
    std::int32_t maxHitRun = 0;
    std::int32_t maxMissRun = 0;
    std::int32_t openAttempts = 0; // attempts of the prediction still open at the end

    friend bool operator==(const VerifyOutcome&, const VerifyOutcome&) = default;
};

struct VerifyParams {
    int startRow = kFirstVerifiableRow; // raised to kFirstVerifiableRow when smaller
    int chasePeriods = 1;
    int numbersPerBet = 1;
    // A stop ends the walk early with the counts so far; the caller discards them.
    CancelToken cancel = {};
};

// The positions one run predicts, each with its sub-formula.
struct PredictionPlan {
    int firstPosition = 1;
    int positionCount = 0; // 0..5
    std::array<const CompiledSubFormula*, 5> parts{};
};

// Position slot 0: every play-type position with the formula's sub-formula for it; slot i >= 1:
// only position firstPosition + i - 1, with sub-formula i. `formula` must outlive the plan.
PredictionPlan MakePlan(const CompiledFormula& formula, const PlayType& playType, int positionSlot);

VerifyOutcome VerifyPlan(const CompiledHistory& history, const PredictionPlan& plan,
                         const VerifyParams& params);

// Remembers predictions for verifying many formulas built from a few shared sub-formulas (the
// children of a search): a prediction depends only on the sub-formula, the row, the position
// and the exclusion list it starts with, so one made for one child serves every other child
// that reaches the same state, and so does what the positions before the last give together
// for the children that share them. Parts are numbered 0..partCount-1 by the caller. Another
// history, numbersPerBet or chase than the last call's starts it afresh. One cache per thread:
// it is not thread-safe.
inline constexpr int kMostChaseOnHits = 32;

class PredictionCache {
public:
    PredictionCache(int partCount, int firstRow, int lastRow);
    PredictionCache(PredictionCache&&) noexcept;
    PredictionCache& operator=(PredictionCache&&) noexcept;
    ~PredictionCache();

    int firstRow() const { return m_firstRow; }

    struct Store; // the tables, private to the cached verification

private:
    friend VerifyOutcome VerifyPlanCached(const CompiledHistory& history,
                                          const PredictionPlan& plan,
                                          const std::array<std::uint16_t, 5>& partIds,
                                          const VerifyParams& params, PredictionCache& cache);
    friend void VerifyPlansCached(const CompiledHistory& history,
                                  std::span<const PredictionPlan> plans,
                                  std::span<const std::array<std::uint16_t, 5>> partIds,
                                  const VerifyParams& params, PredictionCache& cache,
                                  std::span<VerifyOutcome> outcomes);
    int m_firstRow;
    std::unique_ptr<Store> m_store;
};

// VerifyPlan for a plan whose parts carry cache part numbers (`partIds`, one per position, a
// part number always used at the same position); the cache must cover the rows from
// max(startRow, 10) to the newest, else the plan is verified without it, as it is over more
// than 2048 rows (the tables grow with rows times exclusion lists) and once the cache has met
// more than 63 distinct exclusion lists. Up to kMostChaseOnHits chase periods a prediction's
// first hit is the lowest set bit of the AND of its positions' cached hit bits.
VerifyOutcome VerifyPlanCached(const CompiledHistory& history, const PredictionPlan& plan,
                               const std::array<std::uint16_t, 5>& partIds,
                               const VerifyParams& params, PredictionCache& cache);

// VerifyPlanCached for each of `plans` in turn, the outcomes into `outcomes` (as many), each
// run of consecutive plans that differ in their last part only walked together: their table
// reads overlap, and what they share is looked up once.
void VerifyPlansCached(const CompiledHistory& history, std::span<const PredictionPlan> plans,
                       std::span<const std::array<std::uint16_t, 5>> partIds,
                       const VerifyParams& params, PredictionCache& cache,
                       std::span<VerifyOutcome> outcomes);

// Percent of `correct` among `correct + wrong`, rounded to 2 decimals with halves up; 0 when
// nothing closed.
double AccuracyPercent(std::int32_t correct, std::int32_t wrong);

// VerifyFormula's outputs into its target: accuracy, the counters, the maximum runs, hitRun,
// and an emptied assignedScheme; `seedTarget` also sets seedAccuracy. missRun and openAttempts
// are what the verification worker returns (VerificationWorker.h), not VerifyFormula.
void StoreVerifyOutcome(FormulaRecord& target, const VerifyOutcome& outcome, bool seedTarget);

// VerifyFormula for a formula text (empty text resolves through ResolveFormula beforehand).
VerifyOutcome VerifyFormula(const CompiledHistory& history, std::string_view formula,
                            const PlayType& playType, int positionSlot, const VerifyParams& params);

} // namespace zorvane
