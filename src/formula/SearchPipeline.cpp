/*
 * Runs the search and verify actions. A search generates formulas, verifies each one as a seed at
 * each position, ranks the seeds into one group per position, combines the groups into children,
 * and verifies the children over the verify window. A verify action compiles and verifies a given
 * table instead. SearchRun carries one action: the constructor compiles the history snapshot, the
 * plan builders fill m_compiledSeeds, m_childPlans and m_childParts, and verifyAll consumes and
 * clears them before ranking. finish selects the list, hands the table to the scheme hook and
 * moves the outcome out.
 */
#include "formula/SearchPipeline.h"

#include "formula/CompiledHistory.h"
#include "formula/PredictionCachePool.h"
#include "formula/VerificationWorker.h"
#include "formula/Verify.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <limits>
#include <optional>
#include <ranges>
#include <unordered_map>

namespace zorvane {
namespace {

// Items per thread-pool task for compiling and for uncached verification. The cached path uses the
// larger chunk so that one borrowed cache serves many neighbouring children.
constexpr std::size_t kVerifyChunk = 64;
constexpr std::size_t kCachedVerifyChunk = 1024;
// Beyond this many distinct sub-formulas the prediction cache would cost more memory than it
// saves work.
constexpr int kMostCachedParts = 4096;

// One search or verify action: the settings, the compiled snapshot and the event outlets.
class SearchRun {
public:
    // The play type is checked before anything reads it. The history is compiled once, so every
    // seed and child verification of the run reads the same compiled rows.
    SearchRun(ThreadPool& pool, const Clock& clock, Pipeline pipeline, const TablesSnapshot& tables,
              const SearchSettings& settings, const SearchHooks& hooks, const CancelToken& cancel)
        : m_pool(pool), m_pipeline(pipeline), m_settings(settings), m_hooks(hooks),
          m_cancel(cancel), m_progress(clock, hooks.progress) {
        // A play type that names positions outside 万..个 predicts nothing.
        const PlayType& type = m_settings.playType;
        // For example, firstPosition 4 with positionCount 3 would end at position 6, past 个 (5),
        // so the default play type is used.
        if (type.positionCount < 1 || type.firstPosition < 1 ||
            type.firstPosition + type.positionCount - 1 > 5)
            m_settings.playType = PlayType{};
        // A null snapshot counts as zero rows.
        m_outcome.window = ClampVerifyWindow(tables ? tables->rows() : 0, settings.verifyPeriods);
        // Every verification of the run predicts from the default start row on.
        m_history =
            CompileHistory(tables, std::max(m_outcome.window.defaultStartRow, kFirstVerifiableRow));
    }

    SearchOutcome search();
    SearchOutcome verify(FormulaTable table);

private:
    bool first() const { return m_pipeline == Pipeline::First; }
    // Clamped at zero so that a negative count yields no groups, no plan positions and no seed
    // trials.
    int positions() const { return std::max(0, m_settings.playType.positionCount); }
    // Seeds are verified with a chase of one period, from the same default start row as the final
    // verification.
    VerifyParams seedParams() const {
        return {m_outcome.window.defaultStartRow, 1, m_settings.numbersPerBet};
    }
    // Records the stop in the outcome, so every early return hands back an outcome marked
    // cancelled.
    bool stopped() {
        if (m_cancel.stopRequested())
            m_outcome.cancelled = true;
        return m_outcome.cancelled;
    }

    // The records a group needs: the first K, or all when one position's seeds are the children.
    std::size_t seedsKept(std::size_t groupSize) const;
    std::vector<FormulaTable> seedGroupsFirst(const FormulaTable& generated);
    std::vector<FormulaTable> seedGroupsSecond(const FormulaTable& generated);
    // The children and, when their texts split back into the seeds, their compiled plans.
    FormulaTable children(const std::vector<FormulaTable>& groups);
    // Compiled plans for the seed combinations.
    // Child c's plan and cache part numbers from its seeds (firstPart: each group's first part
    // number).
    void planChild(std::size_t c, const SeedChoice& seeds, const std::vector<int>& firstPart);
    void planCombinations(const SeedCombinations& combinations,
                          const std::vector<FormulaTable>& groups);
    // Plans for any table (a verify action): every distinct sub-formula compiled once.
    void planTexts(const FormulaTable& table);
    // Verifies `count` formulas, through the plans when there are, else the texts of `table`,
    // and hands each outcome to store(i, outcome). False when stopped.
    template <class Store>
    bool verifyAll(std::size_t count, const FormulaTable* table, const Store& store);
    SearchOutcome finalVerification(FormulaTable table);
    // The final verification of the combinations: the records are made once, in ranked order.
    SearchOutcome finalVerification(const SeedCombinations& combinations);
    SearchOutcome finish(FormulaTable table);

    ThreadPool& m_pool;
    Pipeline m_pipeline;
    // Shared by every worker task; it is compiled from the start row on, so earlier rows are not
    // in it.
    CompiledHistoryPtr m_history;
    SearchSettings m_settings;
    // Held by reference: SearchRun lives only inside one SearchEngine call, while the caller's
    // hooks and token are still alive.
    const SearchHooks& m_hooks;
    const CancelToken& m_cancel;
    ProgressReporter m_progress;
    // Built up stage by stage and moved out by finish, so a SearchRun serves one action only.
    SearchOutcome m_outcome;
    // Compiled seeds that the child plans point into, and those plans (empty: compile texts).
    std::vector<std::vector<CompiledSubFormula>> m_compiledSeeds;
    // Each plan points into m_compiledSeeds, so the seeds must not be reassigned while the plans
    // are in use.
    std::vector<PredictionPlan> m_childPlans;
    std::vector<std::array<std::uint16_t, 5>> m_childParts; // cache part numbers of the plans
    // Count of distinct parts numbered across all groups. It sizes the prediction caches and
    // decides whether caching is used at all.
    int m_partCount = 0;
    std::int64_t m_seedTrials = 0; // single-position seed verifications, for the chance figures
};

// Puts the count between a progress prefix and its closing text: for 120 formulas, text + "120" +
// kCountEnd.
std::string withCount(std::string_view text, std::size_t count) {
    return std::string(text) + std::to_string(count) + std::string(progress::kCountEnd);
}

SearchOutcome SearchRun::search() {
    if (first())
        m_progress.line(progress::kInitialised);
    m_progress.line(first() ? progress::kSearching : progress::kSearchingSecond);

    GenerationResult generated =
        GenerateFormulas(m_pipeline, m_settings.formulaQuota, m_settings.elementList,
                         m_settings.numbersPerBet, m_settings.seed, &m_pool);
    // The generated count is recorded before any stop check, so a cancelled outcome still reports
    // it.
    m_outcome.generated = static_cast<int>(generated.formulas.size());
    m_outcome.generationExhausted = generated.exhausted;
    FormulaTable table(generated.formulas.size());
    for (std::size_t i = 0; i < table.size(); ++i)
        table[i].formula = generated.formulas[i];
    if (generated.exhausted)
        m_progress.line(withCount(progress::kExhausted, table.size()));
    m_progress.line(progress::kSearchDone);
    if (stopped())
        return m_outcome;

    // The first pipeline verifies every position in one pass and ranks each group separately. The
    // second pipeline ranks slot by slot, each slot starting from the order the previous one left.
    std::vector<FormulaTable> groups = first() ? seedGroupsFirst(table) : seedGroupsSecond(table);
    if (stopped())
        return m_outcome;

    m_progress.line(first() ? progress::kChildrenWorking : progress::kAssigning);
    // When the groups can be enumerated as index combinations, only plans are made and no child
    // records exist yet. Otherwise BuildChildren makes the child table, and children() plans it
    // when it can.
    const std::optional<SeedCombinations> combinations = SeedCombinations::of(m_pipeline, groups);
    FormulaTable childTable;
    if (combinations)
        planCombinations(*combinations, groups);
    else
        childTable = children(groups);
    // The child count comes from whichever of the two forms was built.
    const std::size_t childCount = combinations ? combinations->size() : childTable.size();
    if (!first())
        m_progress.line(progress::kAssigned);
    else
        m_progress.line(
            withCount(positions() == 1 ? progress::kChildrenDoneOne : progress::kChildrenDoneMany,
                      childCount));
    if (stopped())
        return m_outcome;
    // Combinations make their records only after ranking, through the second overload.
    if (combinations)
        return finalVerification(*combinations);
    return finalVerification(std::move(childTable));
}

// With one position every seed is a child, so the whole group is kept. Otherwise ChildSeedCount
// applies, clamped at zero and to the group size: a group of 500 with a count of 20 keeps 20, and
// a group of 10 keeps 10.
std::size_t SearchRun::seedsKept(std::size_t groupSize) const {
    if (positions() == 1)
        return groupSize;
    return std::min(groupSize,
                    static_cast<std::size_t>(std::max(0, ChildSeedCount(m_pipeline, positions()))));
}

std::vector<FormulaTable> SearchRun::seedGroupsFirst(const FormulaTable& generated) {
    m_progress.line(progress::kSeedsWorking);
    const int count = positions();
    // Optional so that each worker can build its entry in place. Every text is compiled once and
    // reused for every position.
    std::vector<std::optional<CompiledFormula>> compiled(generated.size());
    m_pool.parallelFor(generated.size(), kVerifyChunk, [&](std::size_t begin, std::size_t end) {
        for (std::size_t j = begin; j < end; ++j)
            compiled[j].emplace(generated[j].formula.text());
    });
    m_progress.line(progress::kSeedsDone);
    m_progress.line(progress::kSeedVerifying);

    const std::size_t n = generated.size();
    const VerifyParams params = seedParams();
    m_seedTrials += static_cast<std::int64_t>(n) * count;
    // The outcomes form `count` blocks of n, one block per slot, so slot = index / n + 1 and
    // formula = index % n. With n = 1000, index 2345 is formula 345 at slot 3.
    std::vector<VerifyOutcome> outcomes(n * static_cast<std::size_t>(count));
    m_pool.parallelFor(n * static_cast<std::size_t>(count), kVerifyChunk,
                       [&](std::size_t begin, std::size_t end) {
                           for (std::size_t index = begin; index < end; ++index) {
                               const int slot = static_cast<int>(index / n) + 1;
                               const PredictionPlan plan =
                                   MakePlan(*compiled[index % n], m_settings.playType, slot);
                               outcomes[index] = VerifyPlan(*m_history, plan, params);
                           }
                       });
    m_progress.line(progress::kSeedVerifyDone);
    m_progress.line(progress::kSeedSorting);
    // Each group is ranked by its keys; only the records the children take are made.
    std::vector<FormulaTable> groups(static_cast<std::size_t>(count));
    // Reused across slots and fully overwritten for each group.
    std::vector<RankKeys> keys(n);
    for (std::size_t slot = 0; slot < groups.size(); ++slot) {
        const VerifyOutcome* group = outcomes.data() + slot * n;
        for (std::size_t j = 0; j < n; ++j)
            keys[j] = {group[j].accuracy, static_cast<double>(group[j].hitRun)};
        std::vector<std::uint32_t> order = SeedOrder(keys);
        // Thinning runs before the cut, so the records copied into places 1-9 are among those
        // kept.
        ThinOrderBySignature(order, generated);
        order.resize(seedsKept(n));
        groups[slot].reserve(order.size());
        for (const std::uint32_t j : order) {
            FormulaRecord& record = groups[slot].emplace_back(generated[j]);
            // Only the kept records are copied and given their outcome; the rest of the n outcomes
            // are dropped.
            StoreVerifyOutcome(record, group[j], true);
        }
    }
    m_progress.line(progress::kSeedSortDone);
    return groups;
}

std::vector<FormulaTable> SearchRun::seedGroupsSecond(const FormulaTable& generated) {
    m_progress.line(progress::kSeedsWorkingSecond);
    std::vector<FormulaTable> groups;
    // With fewer than two positions no groups are made, and SeedCombinations and BuildChildren
    // receive an empty list.
    if (positions() >= 2) {
        // Verified in process (VerificationWorker.h): each text compiled once, the outcomes
        // stored as the worker's result block would store them. Every slot ranks the records
        // in the order the previous slot left them, which `order` holds.
        const std::size_t n = generated.size();
        std::vector<std::optional<CompiledFormula>> compiled(n);
        m_pool.parallelFor(n, kVerifyChunk, [&](std::size_t begin, std::size_t end) {
            for (std::size_t j = begin; j < end; ++j)
                compiled[j].emplace(generated[j].formula.text());
        });
        // A working copy whose outcome fields are overwritten by each slot's verification; the
        // groups copy the records after each slot.
        FormulaTable records = generated;
        std::vector<std::uint32_t> order(n);
        for (std::size_t i = 0; i < n; ++i)
            order[i] = static_cast<std::uint32_t>(i);
        std::vector<RankKeys> keys(n);
        const VerifyParams params = seedParams();
        // A stop leaves the slots made so far; search checks stopped() right after and returns.
        for (int slot = 1; slot <= positions() && !stopped(); ++slot) {
            m_pool.parallelFor(n, kVerifyChunk, [&](std::size_t begin, std::size_t end) {
                for (std::size_t j = begin; j < end; ++j)
                    StoreVerificationResult(
                        records[j],
                        VerifyPlan(*m_history, MakePlan(*compiled[j], m_settings.playType, slot),
                                   params));
            });
            m_seedTrials += static_cast<std::int64_t>(n);
            // The keys are laid out in `order`, so `ranked` indexes into `order`. next[i] =
            // order[ranked[i]] maps back to record indices: order [2,0,1] with ranked [1,0,2]
            // gives [0,2,1]. Because FormulaOrder keeps equal records in their previous order,
            // ties keep the previous slot's order.
            for (std::size_t i = 0; i < n; ++i)
                keys[i] = {records[order[i]].accuracy,
                           static_cast<double>(records[order[i]].hitRun)};
            const std::vector<std::uint32_t> ranked = FormulaOrder(keys);
            std::vector<std::uint32_t> next(n);
            for (std::size_t i = 0; i < n; ++i)
                next[i] = order[ranked[i]];
            order.swap(next);
            FormulaTable& group = groups.emplace_back();
            group.reserve(seedsKept(n));
            // The first seedsKept(n) records of this slot's order form its group; this pipeline
            // does no thinning by signature.
            for (std::size_t i = 0; i < seedsKept(n); ++i)
                group.push_back(records[order[i]]);
        }
    }
    m_progress.line(progress::kSeedsDone);
    return groups;
}

FormulaTable SearchRun::children(const std::vector<FormulaTable>& groups) {
    Children built = BuildChildren(m_pipeline, groups, &m_pool);
    // An empty result makes no plans, so verifyAll sees a count of zero and makes nothing.
    if (built.table.empty())
        return {};
    // A child's text splits back into its seeds unless a seed holds a "-"; then its plan is
    // the compiled seeds, and no child text needs compiling.
    m_compiledSeeds.assign(groups.size(), {});
    for (std::size_t i = 0; i < groups.size(); ++i) {
        // Only seeds that some child takes are compiled: if the choices use indices 0..7 of group
        // i, then used is 8.
        std::uint32_t used = 0;
        for (const SeedChoice& choice : built.seeds)
            used = std::max(used, choice[i] + 1);
        for (std::uint32_t j = 0; j < used; ++j) {
            const std::string text = groups[i][j].formula.text();
            // A "-" inside a seed means the child text cannot be split back into seeds. All
            // compiled seeds are dropped and no plans are made, so verifyAll compiles each child
            // text instead.
            if (text.find('-') != std::string::npos) {
                m_compiledSeeds.clear();
                return std::move(built.table);
            }
            m_compiledSeeds[i].push_back(CompileSubFormula(text));
        }
    }
    // Part numbers run on across groups: groups of 8, 5 and 3 compiled seeds get first numbers 0,
    // 8 and 13, and m_partCount becomes 16.
    std::vector<int> firstPart(groups.size(), 0);
    m_partCount = 0;
    for (std::size_t i = 0; i < groups.size(); ++i) {
        firstPart[i] = m_partCount;
        m_partCount += static_cast<int>(m_compiledSeeds[i].size());
    }
    m_childPlans.resize(built.seeds.size());
    m_childParts.resize(built.seeds.size());
    for (std::size_t c = 0; c < built.seeds.size(); ++c)
        planChild(c, built.seeds[c], firstPart);
    return std::move(built.table);
}

void SearchRun::planChild(std::size_t c, const SeedChoice& seeds,
                          const std::vector<int>& firstPart) {
    const std::size_t groups = m_compiledSeeds.size();
    PredictionPlan& plan = m_childPlans[c];
    plan.firstPosition = m_settings.playType.firstPosition;
    // Positions past 个 are dropped: firstPosition 4 with three positions plans two.
    plan.positionCount = std::min(positions(), 6 - plan.firstPosition);
    for (int i = 0; i < plan.positionCount; ++i) {
        // Position i takes its part from group i; positions past the last group reuse the last
        // group, so with one group every position takes seeds[0].
        const std::size_t group = std::min<std::size_t>(static_cast<std::size_t>(i), groups - 1);
        plan.parts[static_cast<std::size_t>(i)] = &m_compiledSeeds[group][seeds[group]];
        // The cache number is the group's first number plus the seed index. Siblings that share
        // seeds share numbers, and so share cached predictions.
        m_childParts[c][static_cast<std::size_t>(i)] =
            static_cast<std::uint16_t>(firstPart[group] + static_cast<int>(seeds[group]));
    }
}

void SearchRun::planCombinations(const SeedCombinations& combinations,
                                 const std::vector<FormulaTable>& groups) {
    m_compiledSeeds.assign(groups.size(), {});
    std::vector<int> firstPart(groups.size(), 0);
    m_partCount = 0;
    for (std::size_t i = 0; i < groups.size(); ++i) {
        // Only the first ChildSeedCount seeds of each group can appear in a combination, so only
        // those are compiled.
        const std::size_t used = std::min(
            groups[i].size(), static_cast<std::size_t>(ChildSeedCount(m_pipeline, positions())));
        for (std::size_t j = 0; j < used; ++j)
            m_compiledSeeds[i].push_back(CompileSubFormula(groups[i][j].formula.text()));
        firstPart[i] = m_partCount;
        m_partCount += static_cast<int>(used);
    }
    m_childPlans.resize(combinations.size());
    m_childParts.resize(combinations.size());
    // Plan slots are sized before the parallel pass, and each task writes only its own indices.
    m_pool.parallelFor(combinations.size(), kCachedVerifyChunk,
                       [&](std::size_t begin, std::size_t end) {
                           // Each task decodes its first combination once and then steps it with
                           // advance, so a chunk costs one decode plus one step per child.
                           SeedChoice seeds = combinations.choice(begin);
                           for (std::size_t c = begin; c < end; ++c, combinations.advance(seeds))
                               planChild(c, seeds, firstPart);
                       });
}

void SearchRun::planTexts(const FormulaTable& table) {
    // Positions past 个 are dropped, as in planChild.
    const int count = std::min(positions(), 6 - m_settings.playType.firstPosition);
    // Without plans, verifyAll compiles each record's text itself.
    if (count < 1 || table.empty())
        return;
    // Sub-formula texts are views into the records' texts, which live while verified; a text
    // joined from pieces that are not its parts is put together once, in `made`.
    // A cached prediction belongs to a position too, so parts are numbered per position.
    std::array<std::unordered_map<std::string_view, std::uint32_t>, 5> ids;
    std::vector<std::string_view> parts;
    std::vector<std::array<std::uint32_t, 5>> partOf(table.size());
    // A deque keeps earlier strings in place as new ones are added, so the views in `ids` and
    // `parts` stay valid.
    std::deque<std::string> made;
    for (std::size_t r = 0; r < table.size(); ++r) {
        const JoinedText& formula = table[r].formula;
        // A text of several non-empty picks joined by '-', none holding a '-', is used pick by
        // pick. Position i takes pick i and later positions reuse the last pick: "a-b" with three
        // positions gives a, b, b.
        const bool picksAreParts =
            formula.pickCount() > 1 && formula.separator() == '-' &&
            std::ranges::all_of(std::views::iota(std::size_t{0}, formula.pickCount()),
                                [&](std::size_t i) {
                                    const std::string_view pick = formula.pick(i);
                                    return !pick.empty() && pick.find('-') == pick.npos;
                                });
        // An empty text names its own entry, so it resolves to the default formula.
        std::string_view text = kDefaultFormula;
        // A single non-empty pick is its own text; a multi-pick text that is not split into parts
        // is joined once and kept in `made`.
        if (formula.pickCount() == 1 && !formula.empty())
            text = formula.pick(0);
        else if (formula.pickCount() > 1 && !picksAreParts)
            text = made.emplace_back(formula.text());
        for (int i = 0; i < count; ++i) {
            // Otherwise SubFormulaFor takes the sub-formula for position i + 1 out of the whole
            // text.
            const std::string_view part =
                picksAreParts ? formula.pick(std::min<std::size_t>(static_cast<std::size_t>(i),
                                                                   formula.pickCount() - 1))
                              : SubFormulaFor(text, i + 1);
            // The first occurrence of a part at a position takes the next free number; repeats
            // reuse it, so each distinct part is compiled once.
            const auto [at, added] = ids[static_cast<std::size_t>(i)].try_emplace(
                part, static_cast<std::uint32_t>(parts.size()));
            if (added)
                parts.push_back(part);
            partOf[r][static_cast<std::size_t>(i)] = at->second;
        }
    }
    // All parts go into one group; the plans below point into it.
    m_compiledSeeds.assign(1, std::vector<CompiledSubFormula>(parts.size()));
    std::vector<CompiledSubFormula>& compiled = m_compiledSeeds.front();
    m_pool.parallelFor(parts.size(), kVerifyChunk, [&](std::size_t begin, std::size_t end) {
        for (std::size_t j = begin; j < end; ++j)
            compiled[j] = CompileSubFormula(parts[j]);
    });
    m_partCount = static_cast<int>(parts.size());
    m_childPlans.resize(table.size());
    m_childParts.resize(table.size());
    for (std::size_t r = 0; r < table.size(); ++r) {
        PredictionPlan& plan = m_childPlans[r];
        plan.firstPosition = m_settings.playType.firstPosition;
        plan.positionCount = count;
        for (std::size_t i = 0; i < static_cast<std::size_t>(count); ++i) {
            // These pointers stay valid because m_compiledSeeds is not touched again until
            // verifyAll clears it.
            plan.parts[i] = &compiled[partOf[r][i]];
            m_childParts[r][i] = static_cast<std::uint16_t>(partOf[r][i]);
        }
    }
}

template <class Store>
bool SearchRun::verifyAll(std::size_t count, const FormulaTable* table, const Store& store) {
    m_progress.line(progress::kVerifying);
    // The quota reported is the number of formulas verified in this final stage.
    m_outcome.formulaQuota = static_cast<int>(count);
    // Every formula the search scored counts as tried: each seed at each position it was
    // verified for, then each child. The children are built from seeds picked on the same
    // draws, so counting only them would make a lucky list look less lucky than it is.
    m_outcome.chance = {positions(), m_settings.numbersPerBet, m_settings.chasePeriods,
                        m_seedTrials + static_cast<std::int64_t>(count)};
    // Unlike the seed stage, the final verification uses the configured chase periods.
    const VerifyParams params{m_outcome.window.defaultStartRow, m_settings.chasePeriods,
                              m_settings.numbersPerBet};
    // Plans are used only when there is exactly one per formula; otherwise each text is compiled
    // here.
    const bool planned = m_childPlans.size() == count && count > 0;
    // Children of several positions share their parts, so a prediction cache pays off there.
    const bool cached = planned && positions() >= 2 && m_partCount <= kMostCachedParts;
    const int firstRow = std::max(params.startRow, kFirstVerifiableRow);
    // Sized by part count and by the rows from the first verifiable start row to the newest.
    PredictionCachePool caches(m_partCount, firstRow, m_history->rows());
    m_pool.parallelFor(
        count, cached ? kCachedVerifyChunk : kVerifyChunk, [&](std::size_t begin, std::size_t end) {
            if (cached) {
                // Siblings (children that differ in their last part) are walked together.
                const PredictionCachePool::Loan cache = caches.borrow();
                std::vector<VerifyOutcome> outcomes(end - begin);
                VerifyPlansCached(*m_history, std::span(m_childPlans).subspan(begin, end - begin),
                                  std::span(m_childParts).subspan(begin, end - begin), params,
                                  *cache, outcomes);
                for (std::size_t i = begin; i < end; ++i)
                    store(i, outcomes[i - begin]);
                return;
            }
            for (std::size_t i = begin; i < end; ++i) {
                VerifyOutcome out;
                if (planned) {
                    out = VerifyPlan(*m_history, m_childPlans[i], params);
                } else {
                    // Uncompiled path: the text is resolved against the table with the record's
                    // 1-based position before compiling.
                    const CompiledFormula compiled(ResolveFormula((*table)[i].formula.text(),
                                                                  *table, static_cast<int>(i + 1)));
                    out =
                        VerifyPlan(*m_history, MakePlan(compiled, m_settings.playType, 0), params);
                }
                store(i, out);
            }
        });
    // Cleared whether or not the run was stopped, so no plan outlives the compiled seeds it points
    // into.
    m_childPlans.clear();
    m_childParts.clear();
    m_compiledSeeds.clear();
    // The pass runs to the end even after a stop request; the stop is only checked once it is
    // finished.
    if (stopped())
        return false;
    m_progress.line(progress::kVerifyDone);
    return true;
}

SearchOutcome SearchRun::finalVerification(FormulaTable table) {
    // Each task writes only its own records, so the outcomes need no locking.
    if (!verifyAll(table.size(), &table, [&](std::size_t i, const VerifyOutcome& out) {
            StoreVerifyOutcome(table[i], out, false);
        }))
        return m_outcome;
    m_progress.line(progress::kSorting);
    // Thinning by signature happens only in the first pipeline.
    OrderFormulas(table, first());
    m_progress.line(progress::kSortDone);
    return finish(std::move(table));
}

SearchOutcome SearchRun::finalVerification(const SeedCombinations& combinations) {
    // Outcomes are kept by combination index; no records exist until the ranking is known.
    std::vector<VerifyOutcome> outcomes(combinations.size());
    if (!verifyAll(combinations.size(), nullptr,
                   [&](std::size_t i, const VerifyOutcome& out) { outcomes[i] = out; }))
        return m_outcome;
    m_progress.line(progress::kSorting);
    std::vector<RankKeys> keys(outcomes.size());
    for (std::size_t i = 0; i < outcomes.size(); ++i)
        keys[i] = {outcomes[i].accuracy, static_cast<double>(outcomes[i].hitRun)};
    // The same ranking as OrderFormulas, taken from the outcomes alone.
    const std::vector<std::uint32_t> order = FormulaOrder(keys);
    FormulaTable table(order.size());
    m_pool.parallelFor(order.size(), kCachedVerifyChunk, [&](std::size_t begin, std::size_t end) {
        // Each task works on its own copy of the combinations.
        const SeedCombinations local = combinations.forThread();
        for (std::size_t i = begin; i < end; ++i) {
            // Place i receives combination order[i], so the table comes out already in ranked
            // order.
            local.fill(table[i], local.choice(order[i]));
            StoreVerifyOutcome(table[i], outcomes[order[i]], false);
        }
    });
    // The same thinning that OrderFormulas applies for the first pipeline.
    if (first())
        ThinBySignature(table);
    m_progress.line(progress::kSortDone);
    return finish(std::move(table));
}

SearchOutcome SearchRun::finish(FormulaTable table) {
    // The list is selected before the table moves into the outcome; its positions refer to that
    // table.
    m_outcome.list = SelectListedFormulas(table, m_settings.list);
    // The scheme hook sees the final, ranked table.
    if (m_hooks.rebuildSchemes)
        m_hooks.rebuildSchemes(table);
    m_progress.clear();
    // An empty list is reported through the message hook as well as by the outcome.
    if (m_outcome.list.empty() && m_hooks.message)
        m_hooks.message(kNoFormulaTitle, kNoFormulaMessage);
    m_outcome.formulaTable = std::move(table);
    // Moved out, so the run must not be used again.
    return std::move(m_outcome);
}

SearchOutcome SearchRun::verify(FormulaTable table) {
    // An empty table returns at once with no verification, so no window stage runs.
    if (table.empty()) {
        m_outcome.nothingToVerify = true;
        if (m_hooks.message)
            m_hooks.message({}, kNothingToVerifyMessage);
        return m_outcome;
    }
    planTexts(table);
    return finalVerification(std::move(table));
}

} // namespace

// With F for kFirstVerifiableRow: 100 rows and 30 periods, where 100 - F > 30, keep 30 periods and
// start at row 70. If the periods reach 100 - F or more, they become 100 - F, the start row
// becomes F, and periodsChanged is set when that differs from the request.
VerifyWindow ClampVerifyWindow(int rows, int verifyPeriods) {
    VerifyWindow window;
    // In 64 bits: a period count anywhere in int's range must not overflow the start row, which
    // saturates (a start past the newest row verifies nothing).
    if ((std::int64_t{rows} - kFirstVerifiableRow) - verifyPeriods > 0) {
        window.verifyPeriods = verifyPeriods;
        window.defaultStartRow = static_cast<int>(std::min<std::int64_t>(
            std::int64_t{rows} - verifyPeriods, std::numeric_limits<int>::max()));
    } else {
        window.verifyPeriods = rows - kFirstVerifiableRow;
        window.defaultStartRow = kFirstVerifiableRow;
        window.periodsChanged = window.verifyPeriods != verifyPeriods;
    }
    return window;
}

std::string PredictStartPeriod(const HistoryTables& tables, int verifyPeriods) {
    // With 100 rows and 30 periods this is row 71. It gives an empty text when periods < 1 or
    // there are more periods than rows.
    const int row = tables.rows() - verifyPeriods + 1;
    if (verifyPeriods < 1 || row < 1)
        return {};
    return tables.digitOrders(row).period;
}

std::vector<std::string> StartPeriodChoices(const HistoryTables& tables, int verifyPeriods) {
    std::vector<std::string> choices{tables.nextPeriod};
    // The next period comes first, then the newest rows going back, at most verifyPeriods of them,
    // stopping at row 1: 3 rows with 5 periods give next, 3, 2, 1.
    for (int i = 0; i < verifyPeriods && tables.rows() - i >= 1; ++i)
        choices.push_back(tables.digitOrders(tables.rows() - i).period);
    return choices;
}

SearchOutcome SearchEngine::runSearch(Pipeline pipeline, const TablesSnapshot& tables,
                                      const SearchSettings& settings, const SearchHooks& hooks,
                                      const CancelToken& cancel) {
    // Each call makes a fresh SearchRun, used once and then discarded.
    return SearchRun(m_pool, m_clock, pipeline, tables, settings, hooks, cancel).search();
}

SearchOutcome SearchEngine::runVerification(Pipeline pipeline, const TablesSnapshot& tables,
                                            FormulaTable table, const SearchSettings& settings,
                                            const SearchHooks& hooks, const CancelToken& cancel) {
    return SearchRun(m_pool, m_clock, pipeline, tables, settings, hooks, cancel)
        .verify(std::move(table));
}

} // namespace zorvane
