/*
 * Generates random formula texts for two pipelines and builds child formulas from groups of seeds.
 * MakeFormula builds one text of two to four terms from an element list; each term after the first
 * may not repeat an element the text already contains. GenerateFormulas runs one seeded stream per
 * worker, may draw them ahead on a pool, and then merges them in worker order through one set of
 * taken texts, so the result does not depend on the pool. BuildChildren takes one seed from each
 * group. It copies a single group's distinct seeds, and uses SeedCombinations when no seed text
 * holds "-", indexing distinct-text combinations in mixed radix and filling them in parallel
 * chunks. Otherwise it enumerates every combination and drops repeated texts.
 */
#include "formula/Generation.h"

#include "platform/TextNumber.h"

#include <algorithm>
#include <unordered_set>

namespace zorvane {
namespace {

bool occursIn(const std::string& text, const std::string& element) {
    return text.find(element) != std::string::npos;
}

// A uniform pick among the 1-based list positions low..high that exist and pass `usable`; 0
// when there is none. Counts first and then walks to the drawn entry, so nothing is allocated.
template <class Usable>
int pickUsable(const std::vector<std::string>& elements, int low, int high, Usable usable,
               SearchRandom& random) {
    // The range is clamped to existing positions. After counting the usable entries, it draws skip
    // in 0..count - 1 and returns the skip-th usable entry; with usable positions 2, 4 and 5, skip
    // 1 returns 4.
    const int from = std::max(low, 1);
    const int to = std::min<int>(high, static_cast<int>(elements.size()));
    int count = 0;
    for (int i = from; i <= to; ++i)
        count += usable(elements[static_cast<std::size_t>(i - 1)]) ? 1 : 0;
    if (count == 0)
        return 0;
    int skip = random.between(0, count - 1);
    for (int i = from; i <= to; ++i)
        if (usable(elements[static_cast<std::size_t>(i - 1)]) && skip-- == 0)
            return i;
    return 0;
}

// First pipeline: a pick from low..high redrawn while the element occurs in the text. Redrawing
// until a usable entry comes up picks uniformly among the usable ones, which is drawn directly.
int pickFirst(const std::vector<std::string>& elements, int low, int high, const std::string& text,
              SearchRandom& random) {
    return pickUsable(
        elements, low, high, [&](const std::string& e) { return !occursIn(text, e); }, random);
}

// Second pipeline, term h > 1: a pick from 2..5; an element that occurs in the text, or SLH, is
// redrawn from 1..5.
int pickSecond(const std::vector<std::string>& elements, const std::string& text,
               SearchRandom& random) {
    const auto usable = [&](const std::string& e) { return e != "SLH" && !occursIn(text, e); };
    // The first draw is uniform over positions 2..5, whether or not they are usable. Only when
    // that entry is unusable does a second draw pick uniformly among the usable entries of 1..5,
    // so position 1 is reached only through the second draw.
    const int first = pickUsable(
        elements, 2, 5, [](const std::string&) { return true; }, random);
    if (first != 0 && usable(elements[static_cast<std::size_t>(first - 1)]))
        return first;
    return pickUsable(elements, 1, 5, usable, random);
}

bool takesCount(const std::string& element) {
    return element == "SLH" || element == "QHZ" || element == "QCZ" || element == "SQW";
}

// The seeds' texts of `choice` joined by "-".
std::string childText(const std::vector<FormulaTable>& seedGroups, const SeedChoice& choice) {
    std::string text;
    for (std::size_t i = 0; i < seedGroups.size(); ++i) {
        if (i > 0)
            text += '-';
        // choice[i] indexes group i directly, so it must be below that group's size.
        seedGroups[i][choice[i]].formula.appendTo(text);
    }
    return text;
}

// The child of `choice` when the seeds' texts do not describe it by themselves. First pipeline:
// the smallest seedAccuracy, and the seeds' values joined by "|".
FormulaRecord makeChild(Pipeline pipeline, const std::vector<FormulaTable>& seedGroups,
                        const SeedChoice& choice, std::string text) {
    FormulaRecord child;
    child.formula = text;
    if (pipeline != Pipeline::First)
        return child;
    double smallest = 0;
    std::string accuracies;
    for (std::size_t i = 0; i < seedGroups.size(); ++i) {
        const double accuracy = seedGroups[i][choice[i]].seedAccuracy;
        // The minimum starts from the first group's value rather than from 0.
        smallest = i == 0 ? accuracy : std::min(smallest, accuracy);
        if (i > 0)
            accuracies += '|';
        accuracies += formatShortest(accuracy);
    }
    child.seedAccuracy = smallest;
    child.seedAccuracies = accuracies;
    return child;
}

} // namespace

std::optional<int> QuotaFromItem(std::string_view item) {
    // An empty item counts as 500; an unrecognised item gives no quota.
    if (item.empty() || item == "500")
        return 500;
    if (item == "1000")
        return 1000;
    if (item == "2000")
        return 2000;
    if (item == "全部公式")
        return kQuotaAll;
    return std::nullopt;
}

std::string MakeFormula(Pipeline pipeline, const std::vector<std::string>& elements,
                        int numbersPerBet, SearchRandom& random) {
    const bool first = pipeline == Pipeline::First;
    // The first pipeline uses 2 or 3 terms and the second uses 2 to 4.
    const int terms = random.between(2, first ? 3 : 4);
    std::string text;
    for (int h = 1; h <= terms; ++h) {
        int entry = 0;
        // pickFirst rejects any element whose text already occurs anywhere in the formula. Once
        // "SLH2" is written, "LH" is rejected too, because it occurs inside "SLH".
        if (h == 1)
            entry = pickFirst(elements, 1, 3, text, random);
        else if (first)
            entry = pickFirst(elements, 2,
                              text.starts_with("SLH") ? 3 : static_cast<int>(elements.size()), text,
                              random);
        else
            entry = pickSecond(elements, text, random);
        // When no element is usable the formula ends early, and with no first term at all it stays
        // empty.
        if (entry == 0)
            break;
        const std::string& element = elements[static_cast<std::size_t>(entry - 1)];
        if (h > 1)
            text += '+';
        if (!takesCount(element)) {
            text += element; // LH, RH or an unknown code ends the formula
            break;
        }
        if (h == 1 && element == "SLH") {
            // The SLH count is 1..clamp(9 - numbersPerBet, 1, 4). With 7 numbers per bet it is
            // 1..2; with 3 or fewer it is 1..4.
            const int most = std::clamp(9 - numbersPerBet, 1, 4);
            text += "SLH" + std::to_string(random.between(1, most));
            continue;
        }
        int count = 0;
        // The first term gets 2..9 in the first pipeline or 2..5 in the second. The last term gets
        // 5..9, or 3..9 in the second pipeline from the third term on. Any other term gets 3..7.
        // All counts stay single digits.
        if (h == 1)
            count = first ? random.between(2, 9) : random.between(2, 5);
        else if (h == terms && (first || h > 2))
            count = first ? random.between(5, 9) : random.between(3, 9);
        else
            count = random.between(3, 7);
        // Four of the eight values in 3..10 are even, so "/" and "*" are equally likely.
        const char op = random.between(3, 10) % 2 == 0 ? '/' : '*';
        text += element;
        text += op;
        text += static_cast<char>('0' + count);
    }
    return text;
}

GenerationResult GenerateFormulas(Pipeline pipeline, int quota,
                                  const std::vector<std::string>& elements, int numbersPerBet,
                                  std::uint64_t seed, ThreadPool* pool) {
    if (quota < 1)
        quota = kQuotaFloor;
    // Integer division drops the remainder, so the result can hold fewer than quota texts.
    const int share = quota / kGenerationWorkers;
    // Each worker's stream, drawn ahead in parallel until it holds `share` texts of its own or
    // runs dry; which texts a worker keeps depends on the workers before it, so the draws are
    // then taken in worker order, and a stream that runs short is drawn on from where it
    // stopped.
    struct Stream {
        SearchRandom random{0};
        std::vector<std::string> drawn;
    };
    std::vector<Stream> streams(kGenerationWorkers);
    // Each worker's generator is replaced with one seeded from the run seed and the 1-based worker
    // number, so every stream is reproducible.
    for (int worker = 1; worker <= kGenerationWorkers; ++worker)
        streams[static_cast<std::size_t>(worker - 1)].random =
            SearchRandom(SearchRandom::streamSeed(seed, static_cast<std::uint64_t>(worker)));
    // Every draw is recorded in order, including texts under two characters and repeats within the
    // stream. The merge can then replay exactly what the generator produced before taking new
    // draws from it. A stream stops at share distinct texts or after kExhaustedAfterMisses misses
    // in a row.
    const auto drawAhead = [&](std::size_t begin, std::size_t end) {
        for (std::size_t w = begin; w < end; ++w) {
            Stream& stream = streams[w];
            std::unordered_set<std::string> own;
            int misses = 0;
            while (static_cast<int>(own.size()) < share && misses < kExhaustedAfterMisses) {
                std::string formula = MakeFormula(pipeline, elements, numbersPerBet, stream.random);
                if (formula.size() < 2 || own.contains(formula))
                    ++misses;
                else {
                    misses = 0;
                    own.insert(formula);
                }
                stream.drawn.push_back(std::move(formula));
            }
        }
    };
    // Without a pool nothing is drawn ahead, and the merge draws every text from the generators.
    // The sequence is the same because each generator continues from where it stopped.
    if (pool)
        pool->parallelFor(streams.size(), 1, drawAhead);

    GenerationResult result;
    std::unordered_set<std::string> seen;
    // The taken set spans all workers, so a text an earlier worker kept counts as a miss for a
    // later one. After kExhaustedAfterMisses misses in a row the result is marked exhausted, and
    // no later worker contributes.
    for (Stream& stream : streams) {
        if (result.exhausted)
            break;
        std::size_t next = 0;
        int made = 0;
        int misses = 0;
        while (made < share) {
            std::string formula =
                next < stream.drawn.size()
                    ? std::move(stream.drawn[next++])
                    : MakeFormula(pipeline, elements, numbersPerBet, stream.random);
            if (formula.size() < 2 || seen.contains(formula)) {
                if (++misses >= kExhaustedAfterMisses) {
                    result.exhausted = true;
                    break;
                }
                continue;
            }
            misses = 0;
            seen.insert(formula);
            result.formulas.push_back(std::move(formula));
            ++made;
        }
    }
    return result;
}

int ChildSeedCount(Pipeline pipeline, int positionCount) {
    // The tables are indexed by the number of groups (2..5) and give how many leading seeds of
    // each group are combined.
    static constexpr std::array<int, 6> kFirst{0, 0, 99, 22, 10, 7};
    static constexpr std::array<int, 6> kSecond{0, 0, 70, 25, 12, 9};
    if (positionCount < 2 || positionCount > 5)
        return 0;
    return (pipeline == Pipeline::First ? kFirst
                                        : kSecond)[static_cast<std::size_t>(positionCount)];
}

std::optional<SeedCombinations> SeedCombinations::of(Pipeline pipeline,
                                                     const std::vector<FormulaTable>& seedGroups) {
    const std::size_t positions = seedGroups.size();
    const int k = ChildSeedCount(pipeline, static_cast<int>(positions));
    if (positions < 2 || k == 0)
        return std::nullopt;
    SeedCombinations combinations;
    combinations.m_pipeline = pipeline;
    combinations.m_firsts.resize(positions);
    combinations.m_rankOf.resize(positions);
    TextPieces texts{{}, '-'};
    TextPieces accuracyTexts{{}, '|'};
    combinations.m_size = 1;
    for (std::size_t i = 0; i < positions; ++i) {
        const FormulaTable& seeds = seedGroups[i];
        // A group contributes at most k seeds, and an empty group yields no combinations.
        const std::size_t limit = std::min<std::size_t>(static_cast<std::size_t>(k), seeds.size());
        if (limit == 0)
            return std::nullopt;
        combinations.m_offsets.push_back(static_cast<std::uint16_t>(texts.texts.size()));
        std::unordered_set<std::string_view> seen;
        for (std::size_t j = 0; j < limit; ++j)
            texts.texts.push_back(seeds[j].formula.text());
        for (std::size_t j = 0; j < limit; ++j) {
            const std::string_view text = texts.texts[combinations.m_offsets[i] + j];
            // A seed text holding "-" gives no SeedCombinations, which sends BuildChildren to the
            // whole-text enumeration.
            if (text.find('-') != std::string_view::npos)
                return std::nullopt;
            combinations.m_accuracies.push_back(seeds[j].seedAccuracy);
            if (pipeline == Pipeline::First)
                accuracyTexts.texts.push_back(formatShortest(seeds[j].seedAccuracy));
            // rankOf holds the number of distinct texts seen before each seed. For group texts A,
            // B, A, C, firsts is {0, 1, 3} and rankOf is {0, 1, 2, 2}; advance looks it up only at
            // indices in firsts.
            combinations.m_rankOf[i].push_back(
                static_cast<std::uint32_t>(combinations.m_firsts[i].size()));
            if (seen.insert(text).second)
                combinations.m_firsts[i].push_back(static_cast<std::uint32_t>(j));
        }
        // The count multiplies the distinct texts per group, so seeds with a repeated text never
        // form a second child.
        combinations.m_size *= combinations.m_firsts[i].size();
    }
    combinations.m_texts = std::make_shared<const TextPieces>(std::move(texts));
    if (pipeline == Pipeline::First)
        combinations.m_accuracyTexts = std::make_shared<const TextPieces>(std::move(accuracyTexts));
    return combinations;
}

// Combination n is read in mixed radix with the last group fastest. With 3 and 4 distinct texts, n
// = 7 gives index 3 in the last group (7 % 4), then index 1 in the first.
SeedChoice SeedCombinations::choice(std::size_t n) const {
    SeedChoice choice{};
    // Counts stay far below 2^32, and 32-bit divisions are the cheaper ones.
    auto rest = static_cast<std::uint32_t>(n);
    for (std::size_t i = m_firsts.size(); i-- > 0;) {
        const std::vector<std::uint32_t>& firsts = m_firsts[i];
        const auto radix = static_cast<std::uint32_t>(firsts.size());
        choice[i] = firsts[rest % radix];
        rest /= radix;
    }
    return choice;
}

// This is a mixed-radix increment of the last group, carrying into earlier groups. After the last
// combination it wraps to the first seed of every group.
void SeedCombinations::advance(SeedChoice& choice) const {
    for (std::size_t i = m_firsts.size(); i-- > 0;) {
        const std::vector<std::uint32_t>& firsts = m_firsts[i];
        const std::uint32_t next = m_rankOf[i][choice[i]] + 1;
        if (next < firsts.size()) {
            choice[i] = firsts[next];
            return;
        }
        choice[i] = firsts.front();
    }
}

// The copy's text pointers keep the same TextPieces alive, but copies made from it update only its
// new count block.
SeedCombinations SeedCombinations::forThread() const {
    const auto ownCount = [](const std::shared_ptr<const TextPieces>& pieces) {
        if (!pieces)
            return pieces;
        // Shares ownership of `pieces` through a count block of its own.
        return std::shared_ptr<const TextPieces>(
            std::make_shared<std::shared_ptr<const TextPieces>>(pieces), pieces.get());
    };
    SeedCombinations copy = *this;
    copy.m_texts = ownCount(m_texts);
    copy.m_accuracyTexts = ownCount(m_accuracyTexts);
    return copy;
}

FormulaRecord SeedCombinations::record(const SeedChoice& choice) const {
    FormulaRecord child;
    fill(child, choice);
    return child;
}

// Each pick is an index into the flat per-seed arrays: the group's offset plus the chosen seed.
void SeedCombinations::fill(FormulaRecord& child, const SeedChoice& choice) const {
    const std::size_t count = m_firsts.size();
    JoinedText::Picks picks{};
    for (std::size_t i = 0; i < count; ++i)
        picks[i] = static_cast<std::uint16_t>(m_offsets[i] + choice[i]);
    child.formula = JoinedText(m_texts, picks, count);
    if (m_pipeline != Pipeline::First)
        return;
    double smallest = m_accuracies[picks[0]];
    for (std::size_t i = 1; i < count; ++i)
        smallest = std::min(smallest, m_accuracies[picks[i]]);
    child.seedAccuracy = smallest;
    child.seedAccuracies = JoinedText(m_accuracyTexts, picks, count);
}

Children BuildChildren(Pipeline pipeline, const std::vector<FormulaTable>& seedGroups,
                       ThreadPool* pool) {
    Children children;
    const int positions = static_cast<int>(seedGroups.size());
    // With one group the first pipeline copies each distinct seed text once, and the second
    // pipeline builds no children.
    if (positions == 1) {
        if (pipeline == Pipeline::Second)
            return children;
        std::unordered_set<std::string> taken;
        const FormulaTable& group = seedGroups.front();
        for (std::size_t j = 0; j < group.size(); ++j) {
            if (!taken.insert(group[j].formula.text()).second)
                continue;
            FormulaRecord child;
            child.formula = group[j].formula;
            child.seedAccuracy = group[j].seedAccuracy;
            children.table.push_back(std::move(child));
            children.seeds.push_back({static_cast<std::uint32_t>(j)});
        }
        return children;
    }
    if (const std::optional<SeedCombinations> combinations =
            SeedCombinations::of(pipeline, seedGroups)) {
        // The table is sized in advance so that each chunk writes only its own indices, and the
        // order is the same with or without a pool.
        children.table.resize(combinations->size());
        children.seeds.resize(combinations->size());
        const auto make = [&](std::size_t begin, std::size_t end) {
            const SeedCombinations local = combinations->forThread();
            // Each chunk decodes its first combination once and then advances, instead of dividing
            // for every index.
            SeedChoice choice = local.choice(begin);
            for (std::size_t n = begin; n < end; ++n, local.advance(choice)) {
                local.fill(children.table[n], choice);
                children.seeds[n] = choice;
            }
        };
        constexpr std::size_t kChunk = 1024;
        if (pool)
            pool->parallelFor(combinations->size(), kChunk, make);
        else
            make(0, combinations->size());
        return children;
    }
    const int k = ChildSeedCount(pipeline, positions);
    if (k == 0)
        return children;
    std::array<int, 5> limits{};
    for (int i = 0; i < positions; ++i) {
        const int limit =
            std::min<int>(k, static_cast<int>(seedGroups[static_cast<std::size_t>(i)].size()));
        if (limit == 0)
            return children;
        limits[static_cast<std::size_t>(i)] = limit;
    }

    // A seed text holds a "-": every combination, the last group fastest, texts compared whole.
    std::unordered_set<std::string> taken;
    SeedChoice choice{};
    // This path steps through seed indices like an odometer, so seeds with equal texts are all
    // tried, and only a child whose whole text was already built is dropped.
    for (;;) {
        std::string text = childText(seedGroups, choice);
        if (taken.insert(text).second) {
            children.table.push_back(makeChild(pipeline, seedGroups, choice, std::move(text)));
            children.seeds.push_back(choice);
        }
        // The last group is incremented; a group that reaches its limit resets to 0 and carries to
        // the previous group, and a carry past the first group ends the enumeration.
        int i = positions - 1;
        while (i >= 0 && ++choice[static_cast<std::size_t>(i)] ==
                             static_cast<std::uint32_t>(limits[static_cast<std::size_t>(i)])) {
            choice[static_cast<std::size_t>(i)] = 0;
            --i;
        }
        if (i < 0)
            break;
    }
    return children;
}

} // namespace zorvane
