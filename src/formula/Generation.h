#pragma once

// Formula generation: random single-position formulas from the element list, and the child
// formulas that combine the best seeds of every play-type position.
//
// Randomness comes from a seed: the ten generation workers of a search are ten independent
// random streams derived from it, taken in worker order, so the same seed, element list and
// settings give the same formulas in the same order whatever the number of threads.

#include "formula/FormulaRecord.h"
#include "formula/SearchRandom.h"
#include "platform/ThreadPool.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zorvane {

enum class Pipeline { First = 1, Second = 2 };

inline constexpr int kGenerationWorkers = 10;
inline constexpr int kQuotaAll = 3000;  // "全部公式"
inline constexpr int kQuotaFloor = 100; // a quota below 1 becomes this
// Draws in a row that found no new formula before a worker concludes that the element list
// cannot give more distinct formulas.
inline constexpr int kExhaustedAfterMisses = 20000;

// The quota of a 公式数量 item: "500", "1000", "2000", or 3000 for "全部公式"; an empty
// selection is the first item. Nothing for any other text.
std::optional<int> QuotaFromItem(std::string_view item);

// One random single-position formula (may be shorter than 2 characters, which callers reject).
// Picks draw only from the list entries present; when no entry of a pick range may be used the
// formula ends there.
std::string MakeFormula(Pipeline pipeline, const std::vector<std::string>& elements,
                        int numbersPerBet, SearchRandom& random);

struct GenerationResult {
    std::vector<std::string> formulas; // in worker order, each text once
    bool exhausted = false;            // fewer distinct formulas exist than the quota asked for
};

// 10 x floor(quota / 10) distinct formulas of at least 2 characters (quota < 1 counts as 100).
// With a pool the workers' streams are drawn in parallel; the formulas are the same.
GenerationResult GenerateFormulas(Pipeline pipeline, int quota,
                                  const std::vector<std::string>& elements, int numbersPerBet,
                                  std::uint64_t seed, ThreadPool* pool = nullptr);

// K, the seeds per position combined into children, by pipeline and position count (2..5).
int ChildSeedCount(Pipeline pipeline, int positionCount);

// Where each child came from: the index in every seed group of its seeds.
using SeedChoice = std::array<std::uint32_t, 5>;

// The children of several seed groups whose first K texts hold no "-": two children have equal
// texts exactly when their seeds have, so the distinct children are the combinations of each
// group's first occurrences, the first group outermost. Child n is made from n alone, and its
// texts name the seeds rather than copy them (JoinedText), so children are made on demand and
// in any order.
class SeedCombinations {
public:
    // Nothing when the combinations do not describe the children: one position, no K for the
    // position count, or a seed text with a "-" among the first K of a group.
    static std::optional<SeedCombinations> of(Pipeline pipeline,
                                              const std::vector<FormulaTable>& seedGroups);

    std::size_t size() const { return m_size; }
    std::size_t groupCount() const { return m_firsts.size(); }
    // The seeds of child n (n < size()).
    SeedChoice choice(std::size_t n) const;
    // The seeds of the child after the one of `choice`.
    void advance(SeedChoice& choice) const;
    // Child n: its text; first pipeline: the smallest seedAccuracy and the seeds' values joined
    // by "|".
    FormulaRecord record(std::size_t n) const { return record(choice(n)); }
    FormulaRecord record(const SeedChoice& choice) const;
    // The same into a record that holds no text yet: the other fields stay as they are.
    void fill(FormulaRecord& child, const SeedChoice& choice) const;
    // A copy whose children share the texts through a reference count of its own, so threads
    // that each make children from their own copy do not contend for one count.
    SeedCombinations forThread() const;

private:
    SeedCombinations() = default;

    Pipeline m_pipeline = Pipeline::First;
    std::size_t m_size = 0;
    std::vector<std::vector<std::uint32_t>> m_firsts; // per group: seed indices, in order
    // Where each group's seed stands in m_firsts, by seed index (only first occurrences count).
    std::vector<std::vector<std::uint32_t>> m_rankOf;
    // Seed j of group i is entry m_offsets[i] + j of both piece lists.
    std::vector<std::uint16_t> m_offsets;
    std::vector<double> m_accuracies; // the seeds' seedAccuracy, same entries
    std::shared_ptr<const TextPieces> m_texts;
    std::shared_ptr<const TextPieces> m_accuracyTexts; // first pipeline only
};

struct Children {
    FormulaTable table;
    std::vector<SeedChoice> seeds; // parallel to table
};

// BuildChildren. First pipeline: one position gives every distinct seed of group 1 with its
// seedAccuracy; several positions give every combination of the first K seeds of each group
// (first group outermost), texts joined by "-", each text once, with the smallest seedAccuracy
// and the seeds' seedAccuracy values joined by "|". Second pipeline: the combinations with its
// own K, formula text only; one position gives none.
// With a pool the children are made in parallel.
Children BuildChildren(Pipeline pipeline, const std::vector<FormulaTable>& seedGroups,
                       ThreadPool* pool = nullptr);

} // namespace zorvane
