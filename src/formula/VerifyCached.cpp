#include "formula/Verify.h"
#include "formula/VerifyWalk.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <span>

namespace zorvane {

using verify_detail::firstHitOfMasks;
using verify_detail::predictDirect;
using verify_detail::setBitCount;
using verify_detail::walk;

namespace {

// Exclusion lists are few (the cold prefixes SLH terms set, and the empty list), so each one
// met gets a small number, its slot, and predictions are found by row and slot directly. Slot 0
// is none, so that tables start as zeros.
using Slot = std::uint8_t;
constexpr Slot kNoSlot = 0;
constexpr Slot kEmptyList = 1;
constexpr std::size_t kExclusionValues = 1024; // a list is a mask of the ten digits
constexpr int kSlotBits = 6;
constexpr std::size_t kSlots = std::size_t{1} << kSlotBits;
// A part's table takes kSlots entries a row: longer windows are verified without the cache.
constexpr int kMostCachedRows = 2048;
constexpr std::size_t kMostTableBytes = std::size_t{64} << 20;

// Rows count from the cache's first row; a row's entries for every slot lie together.
inline std::size_t entryAt(int row, Slot slot) {
    return (static_cast<std::size_t>(row) << kSlotBits) | slot;
}

// One part's prediction at a row for one incoming exclusion list.
struct PartEntry {
    // Bit a - 1, a up to the chase: the prediction holds the position's digit a rows later.
    std::uint32_t hits;
    std::uint16_t mask;
    Slot exclusionOut; // kNoSlot: not made yet
};

// What the parts before position k (k >= 1) give together at a row for one incoming list.
struct LevelEntry {
    std::uint32_t hits;
    std::uint32_t tag; // the stamp of the parts it was made for << 8 | the slot they leave
};
constexpr std::uint32_t kStampBits = ~std::uint32_t{0xFF};

// Stands in for a prediction whose outgoing list found no free slot: the walk goes on with it,
// and its outcome is thrown away.
constexpr PartEntry kNoEntry{0, 0, kEmptyList};
constexpr LevelEntry kNoLevel{0, kEmptyList};

// A table of n entries that read as not made yet, zeroed in one sweep (value-initialising
// the entries stores them member by member).
template <class Entry> std::unique_ptr<Entry[]> zeroed(std::size_t n) {
    auto table = std::make_unique_for_overwrite<Entry[]>(n);
    std::memset(static_cast<void*>(table.get()), 0, n * sizeof(Entry));
    return table;
}

} // namespace

struct PredictionCache::Store {
    Store(int partCount, int first, int last)
        : firstRow(first), lastRow(last), rows(std::max(0, last - first + 1)),
          parts(static_cast<std::size_t>(std::max(0, partCount))) {}

    int firstRow;
    int lastRow;
    int rows;

    // What the tables were made for; another history, digit count or chase starts them afresh.
    const CompiledHistory* history = nullptr;
    int numbersPerBet = 0;
    int chasePeriods = 0;
    std::uint32_t tries = 0; // the hit bits a prediction keeps: those of its chase

    std::array<Slot, kExclusionValues> slotOf{};
    std::vector<ExclusionMask> slotValue;
    // [row * 5 + position - 1][d]: bit a - 1 set when the position's digit a rows later is d.
    std::vector<std::array<std::uint32_t, 10>> digitHits;
    // Each part's entries by row and slot, made when a plan first uses the part.
    std::vector<std::unique_ptr<PartEntry[]>> parts;
    // levels[k]: the parts before position k of the plans with the stamp levelTag[k].
    std::array<std::unique_ptr<LevelEntry[]>, 5> levels;
    std::array<LevelEntry*, 5> levelData{};
    std::array<std::uint32_t, 5> levelTag{};
    std::uint32_t nextStamp = 1;
    std::size_t tableBytes = 0;
    std::array<std::uint16_t, 5> lastParts{};
    int lastCount = -1;
    int lastFirstPosition = 0;
    std::array<PartEntry*, 5> tables{}; // the current plan's parts
    std::size_t entries() const { return static_cast<std::size_t>(rows) << kSlotBits; }

    static std::uint32_t triesOf(int chase) {
        return chase >= kMostChaseOnHits ? ~std::uint32_t{0}
                                         : (std::uint32_t{1} << std::max(chase, 1)) - 1;
    }

    // Every prediction and exclusion list met so far.
    void forget() {
        slotOf.fill(kNoSlot);
        slotValue.assign(2, 0);
        slotOf[0] = kEmptyList; // every walk starts with it
        forgetTables();
    }

    void forgetTables() {
        for (std::unique_ptr<PartEntry[]>& table : parts)
            table.reset();
        for (std::unique_ptr<LevelEntry[]>& level : levels)
            level.reset();
        tableBytes = 0;
        lastCount = -1;
    }

    void bind(const CompiledHistory& source, const VerifyParams& params) {
        history = &source;
        numbersPerBet = params.numbersPerBet;
        chasePeriods = params.chasePeriods;
        tries = triesOf(params.chasePeriods);
        forget();
        digitHits.assign(static_cast<std::size_t>(rows) * 5, {});
        for (int p = 1; p <= 5; ++p) {
            std::array<std::uint32_t, 10> after{};
            for (int r = lastRow; r >= std::max(firstRow, source.firstRow()); --r) {
                digitHits[static_cast<std::size_t>(r - firstRow) * 5 + (p - 1)] = after;
                for (std::uint32_t& bits : after)
                    bits <<= 1;
                after[source.digit(r, p)] |= 1;
            }
        }
    }

    Slot slotFor(ExclusionMask exclusion) {
        if (exclusion >= kExclusionValues)
            return kNoSlot;
        Slot& slot = slotOf[exclusion];
        if (slot == kNoSlot && slotValue.size() < kSlots) {
            slot = static_cast<Slot>(slotValue.size());
            slotValue.push_back(exclusion);
        }
        return slot;
    }

    std::uint32_t hitsOf(int row, int position, unsigned mask) const {
        const std::array<std::uint32_t, 10>& after =
            digitHits[static_cast<std::size_t>(row) * 5 + (position - 1)];
        std::uint32_t hits = 0;
        for (; mask != 0; mask &= mask - 1)
            hits |= after[static_cast<std::size_t>(std::countr_zero(mask))];
        return hits;
    }

    // The part's table, made when first asked for; null for a part number beyond the cache's.
    PartEntry* tableOf(std::size_t part) {
        if (part >= parts.size())
            return nullptr;
        std::unique_ptr<PartEntry[]>& table = parts[part];
        if (!table) {
            table = zeroed<PartEntry>(entries());
            tableBytes += entries() * sizeof(PartEntry);
        }
        return table.get();
    }

    // Each part's table into `tables`, and new stamps for the levels whose parts differ from
    // the last plan's. False for a part number beyond the cache's.
    // `extraTables`: the tables of sibling last parts the caller takes after this.
    bool beginPlan(const PredictionPlan& plan, const std::array<std::uint16_t, 5>& partIds,
                   int extraTables = 0) {
        const int count = plan.positionCount;
        // Within its budget the cache keeps every part's table: many distinct parts (a verify
        // action on any table of formulas) start it afresh now and then.
        if (tableBytes +
                static_cast<std::size_t>(count + extraTables) * entries() * sizeof(PartEntry) >
            kMostTableBytes)
            forgetTables();
        int same = 0; // parts 0..same-1 are the last plan's, so are levels 1..same
        if (count == lastCount && plan.firstPosition == lastFirstPosition)
            while (same < count - 1 && partIds[static_cast<std::size_t>(same)] ==
                                           lastParts[static_cast<std::size_t>(same)])
                ++same;
        for (int i = same; i < count; ++i) {
            PartEntry* const table = tableOf(partIds[static_cast<std::size_t>(i)]);
            if (table == nullptr) {
                lastCount = -1; // `tables` holds parts of neither plan now
                return false;
            }
            tables[static_cast<std::size_t>(i)] = table;
        }
        if (same < count - 1) {
            if (nextStamp + 5 >= (std::uint32_t{1} << 24)) { // wrapping: forget every level
                for (std::unique_ptr<LevelEntry[]>& level : levels)
                    level.reset();
                nextStamp = 1;
                same = 0;
            }
            for (int k = same + 1; k < count; ++k) {
                levelTag[static_cast<std::size_t>(k)] = nextStamp++ << 8;
                std::unique_ptr<LevelEntry[]>& level = levels[static_cast<std::size_t>(k)];
                if (!level) {
                    level = zeroed<LevelEntry>(entries());
                    tableBytes += entries() * sizeof(LevelEntry);
                }
                levelData[static_cast<std::size_t>(k)] = level.get();
            }
            lastParts = partIds;
            lastCount = count;
            lastFirstPosition = plan.firstPosition;
        }
        return true;
    }
};

PredictionCache::PredictionCache(int partCount, int firstRow, int lastRow)
    : m_firstRow(firstRow), m_store(std::make_unique<Store>(partCount, firstRow, lastRow)) {}
PredictionCache::PredictionCache(PredictionCache&&) noexcept = default;
PredictionCache& PredictionCache::operator=(PredictionCache&&) noexcept = default;
PredictionCache::~PredictionCache() = default;

namespace {

using Store = PredictionCache::Store;

// One plan's view of the cache: its parts' tables, and the entries it finds missing made.
// Rows count from the cache's first row.
class CachedPlan {
public:
    CachedPlan(Store& store, const PredictionPlan& plan) : m_store(store), m_plan(plan) {}

    bool failed() const { return m_failed; }
    const PartEntry* table(int i) const { return m_store.tables[static_cast<std::size_t>(i)]; }

    const PartEntry& part(int i, int row, Slot slot) {
        const PartEntry& entry = table(i)[entryAt(row, slot)];
        return entry.exclusionOut != kNoSlot ? entry : fillPart(i, row, slot);
    }

    [[gnu::noinline]] const PartEntry& fillPart(int i, int row, Slot slot) {
        return fillEntry(m_store.tables[static_cast<std::size_t>(i)],
                         *m_plan.parts[static_cast<std::size_t>(i)], m_plan.firstPosition + i, row,
                         slot);
    }

    // The entry of `table`, the table of `part` at `position`, at the row for the slot.
    [[gnu::noinline]] const PartEntry& fillEntry(PartEntry* table, const CompiledSubFormula& part,
                                                 int position, int row, Slot slot) {
        ExclusionMask exclusion = m_store.slotValue[slot];
        const std::uint16_t mask =
            predictDirect(m_store.history->at(m_store.firstRow + row, position), part,
                          m_store.numbersPerBet, exclusion);
        const Slot out = m_store.slotFor(exclusion);
        if (out == kNoSlot) {
            m_failed = true;
            return kNoEntry;
        }
        PartEntry& entry = table[entryAt(row, slot)];
        entry.hits = m_store.hitsOf(row, position, mask) & m_store.tries;
        entry.mask = mask;
        entry.exclusionOut = out;
        return entry;
    }

    // Level k at the row for the incoming slot, made from level k - 1 there, which the plans
    // before with the same parts there mostly left.
    [[gnu::noinline]] const LevelEntry& fillLevel(int k, int row, Slot slot) {
        const std::size_t at = entryAt(row, slot);
        LevelEntry& entry = m_store.levelData[static_cast<std::size_t>(k)][at];
        std::uint32_t hits = ~std::uint32_t{0};
        Slot out = slot;
        if (k >= 2) {
            const LevelEntry& below = m_store.levelData[static_cast<std::size_t>(k - 1)][at];
            if ((below.tag & kStampBits) != m_store.levelTag[static_cast<std::size_t>(k - 1)] &&
                &fillLevel(k - 1, row, slot) == &kNoLevel)
                return kNoLevel;
            hits = below.hits;
            out = static_cast<Slot>(below.tag);
        }
        const PartEntry& part = this->part(k - 1, row, out);
        if (m_failed)
            return kNoLevel;
        entry = {hits & part.hits,
                 m_store.levelTag[static_cast<std::size_t>(k)] | part.exclusionOut};
        return entry;
    }

private:
    Store& m_store;
    const PredictionPlan& m_plan;
    bool m_failed = false;
};

// Counters and runs of closed predictions, taken in a chunk at a time as outcome bits.
// Value-initialise to start from none: left uninitialised, an array of walks costs nothing for
// the entries it does not use.
struct Runs {
    std::int32_t correct, wrong, hitRun, missRun, maxHitRun, maxMissRun;

    static int longest(std::uint64_t bits) {
        int run = 0;
        for (; bits != 0; bits &= bits >> 1)
            ++run;
        return run;
    }

    // `outcomes`: n (0..64) predictions in the order they closed, the latest in bit 0, a set
    // bit for a hit. The oldest continue the runs the chunk before ended with.
    void take(std::uint64_t outcomes, int n) {
        if (n == 0)
            return;
        const std::uint64_t all = n == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << n) - 1;
        const std::uint64_t hits = outcomes & all;
        const std::uint64_t misses = ~outcomes & all;
        const int hitCount = setBitCount(hits);
        correct += hitCount;
        wrong += n - hitCount;
        const int oldest = 64 - n;
        maxHitRun = std::max({maxHitRun, longest(hits), hitRun + std::countl_one(hits << oldest)});
        maxMissRun =
            std::max({maxMissRun, longest(misses), missRun + std::countl_one(misses << oldest)});
        hitRun = misses == 0 ? hitRun + n : std::countr_one(hits);
        missRun = hits == 0 ? missRun + n : std::countr_one(misses);
    }
};

// One walk for chases up to 32 on hit bits: where it is, and the outcomes of the predictions
// it closed that its runs have not taken yet (at most 64).
struct HitWalk {
    int row;
    Slot slot;
    int n;
    std::uint64_t outcomes;
    Runs runs;

    static HitWalk at(int row) {
        HitWalk walk{};
        walk.row = row;
        walk.slot = kEmptyList;
        return walk;
    }

    // Predictions whose whole chase lies before the newest row close, without branches: hits
    // and misses come in no order a branch predictor could learn. A miss moves `chase` rows on,
    // as a hit at the last try does.
    void close(std::uint32_t hits, std::uint32_t lastTry) {
        row += std::countr_zero(hits | lastTry) + 1;
        outcomes = outcomes * 2 + (hits != 0);
        ++n;
    }

    void flush() {
        runs.take(outcomes, n);
        outcomes = 0;
        n = 0;
    }

    // The predictions from the row on to the newest, `last` (none when it is below the row),
    // then the outcome. `rowHits(row, slot)` as for walkOnHits.
    template <class RowHits> VerifyOutcome finish(int last, RowHits&& rowHits) {
        // Near the newest row a prediction closes only on a hit; the first without one stays
        // open. Fewer than 32 rows: their outcomes join the last ones when there is room.
        VerifyOutcome out;
        if (n > 32)
            flush();
        while (row <= last) {
            const std::uint32_t hits =
                row < last ? rowHits(row, slot) & ((std::uint32_t{1} << (last - row)) - 1) : 0;
            if (hits == 0) {
                out.openAttempts = last - row + 1;
                break;
            }
            row += std::countr_zero(hits) + 1;
            outcomes = outcomes * 2 + 1;
            ++n;
        }
        runs.take(outcomes, n);
        out.correctCount = runs.correct;
        out.wrongCount = runs.wrong;
        out.hitRun = runs.hitRun;
        out.missRun = runs.missRun;
        out.maxHitRun = runs.maxHitRun;
        out.maxMissRun = runs.maxMissRun;
        out.accuracy = AccuracyPercent(runs.correct, runs.wrong);
        return out;
    }
};

// The walk for chases up to 32 on hit bits, over rows counted from `base`. `rowHits(row,
// slot)` gives the hit bits (those of the chase) of the prediction made at the row with the
// incoming list `slot` and sets `slot` to the list it leaves.
template <class RowHits>
VerifyOutcome walkOnHits(const VerifyParams& params, int base, int firstRow, int lastRow,
                         RowHits&& rowHits) {
    const int chase = std::max(params.chasePeriods, 1);
    const std::uint32_t lastTry = std::uint32_t{1} << (chase - 1);
    int last = lastRow - base;
    HitWalk walk = HitWalk::at(firstRow - base);
    // Chunks of at most 64 rows, so of at most 64 outcomes; a stop is looked for before each.
    for (const int lastClosing = last - chase; walk.row <= lastClosing;) {
        if (params.cancel.stopRequested()) {
            last = -1; // no open prediction
            break;
        }
        walk.flush();
        const int chunkEnd = std::min(lastClosing, walk.row + 63);
        do
            walk.close(rowHits(walk.row, walk.slot), lastTry);
        while (walk.row <= chunkEnd);
    }
    return walk.finish(last, rowHits);
}

// Up to this many plans that differ in their last part only are walked together, so that the
// reads of one's tables overlap those of the others.
constexpr std::size_t kMostSiblings = 16;

// The walks of plans with the same parts before the last (the first plan's, which the cache
// began), each with its last part's table, in rounds of one closing prediction each, for
// chases up to 32 and at least two positions. The parts before the last together come from
// their level, shared by all of them; a missing level entry is mostly the one below it (shared
// by more plans) and the part before the last, both held: made in place.
void walkSiblings(const VerifyParams& params, int firstRow, int lastRow, Store& store,
                  CachedPlan& cached, std::span<const PredictionPlan> plans,
                  PartEntry* const* lastTables, VerifyOutcome* outcomes) {
    const int top = plans[0].positionCount - 1;
    const int base = store.firstRow;
    LevelEntry* const before = store.levelData[static_cast<std::size_t>(top)];
    const std::uint32_t beforeTag = store.levelTag[static_cast<std::size_t>(top)];
    const LevelEntry* const below =
        top >= 2 ? store.levelData[static_cast<std::size_t>(top - 1)] : nullptr;
    const std::uint32_t belowTag = top >= 2 ? store.levelTag[static_cast<std::size_t>(top - 1)] : 0;
    const PartEntry* const penultimate = cached.table(top - 1);
    const int lastPosition = plans[0].firstPosition + top;
    auto rowHits = [&](std::size_t s, int row, Slot& slot) __attribute__((always_inline)) {
        const std::size_t at = entryAt(row, slot);
        const LevelEntry* shared = &before[at];
        if ((shared->tag & kStampBits) != beforeTag) [[unlikely]] {
            std::uint32_t hits = ~std::uint32_t{0};
            Slot middle = slot;
            bool held = true;
            if (below != nullptr) {
                held = (below[at].tag & kStampBits) == belowTag;
                hits = below[at].hits;
                middle = static_cast<Slot>(below[at].tag);
            }
            const PartEntry& part = penultimate[entryAt(row, middle)];
            if (held && part.exclusionOut != kNoSlot) {
                before[at] = {hits & part.hits, beforeTag | part.exclusionOut};
            } else {
                shared = &cached.fillLevel(top, row, slot);
            }
        }
        const auto middle = static_cast<Slot>(shared->tag);
        const PartEntry* entry = &lastTables[s][entryAt(row, middle)];
        if (entry->exclusionOut == kNoSlot)
            entry = &cached.fillEntry(lastTables[s], *plans[s].parts[static_cast<std::size_t>(top)],
                                      lastPosition, row, middle);
        slot = entry->exclusionOut;
        return shared->hits & entry->hits;
    };
    const int chase = std::max(params.chasePeriods, 1);
    const std::uint32_t lastTry = std::uint32_t{1} << (chase - 1);
    const int last = lastRow - base;
    const int lastClosing = last - chase;
    const std::size_t count = plans.size();
    std::array<HitWalk, kMostSiblings> walks; // only the first `count` are set
    for (std::size_t s = 0; s < count; ++s)
        walks[s] = HitWalk::at(firstRow - base);
    // Rounds in which each walk still closing predictions closes one, so 64 rounds take it at
    // least 64 rows on and leave it at most 64 outcomes; a stop is looked for before each 64.
    // A prediction moves a walk at most `chase` rows on: in the first `sure` rounds every walk
    // closes one.
    const int sure =
        lastClosing >= firstRow - base ? (lastClosing - (firstRow - base)) / chase + 1 : 0;
    bool stopped = false;
    int round = 0;
    for (bool closing = true; closing;) {
        if (params.cancel.stopRequested()) {
            stopped = true;
            break;
        }
        for (std::size_t s = 0; s < count; ++s)
            walks[s].flush();
        const int chunkEnd = round + 64;
        for (; round < std::min(sure, chunkEnd); ++round)
            for (std::size_t s = 0; s < count; ++s)
                walks[s].close(rowHits(s, walks[s].row, walks[s].slot), lastTry);
        for (; round < chunkEnd; ++round) {
            closing = false;
            for (std::size_t s = 0; s < count; ++s) {
                HitWalk& walk = walks[s];
                if (walk.row <= lastClosing) {
                    closing = true;
                    walk.close(rowHits(s, walk.row, walk.slot), lastTry);
                }
            }
            if (!closing)
                break;
        }
    }
    for (std::size_t s = 0; s < count; ++s)
        outcomes[s] = walks[s].finish(stopped ? -1 : last,
                                      [&](int row, Slot& slot) { return rowHits(s, row, slot); });
}

VerifyOutcome verifyThroughCache(const CompiledHistory& history, const PredictionPlan& plan,
                                 const VerifyParams& params, int firstRow, Store& store,
                                 CachedPlan& cached) {
    const int count = plan.positionCount;
    const int base = store.firstRow;
    if (params.chasePeriods > kMostChaseOnHits) {
        // Each position's mask, the list each leaves found through its slot.
        return walk(history, plan, params, [&](int r, ExclusionMask& exclusion, int tries) {
            Slot slot = store.slotOf[exclusion]; // every list the walk carries has one
            const int hit = firstHitOfMasks(history, plan, r, tries, [&](int i) {
                const PartEntry& entry = cached.part(i, r - base, slot);
                slot = entry.exclusionOut;
                return entry.mask;
            });
            exclusion = store.slotValue[slot];
            return hit;
        });
    }
    if (count == 1) {
        const PartEntry* only = cached.table(0);
        return walkOnHits(params, base, firstRow, history.rows(), [&](int row, Slot& slot) {
            const PartEntry* entry = &only[entryAt(row, slot)];
            if (entry->exclusionOut == kNoSlot)
                entry = &cached.fillPart(0, row, slot);
            slot = entry->exclusionOut;
            return entry->hits;
        });
    }
    VerifyOutcome out;
    walkSiblings(params, firstRow, history.rows(), store, cached, {&plan, 1},
                 &store.tables[static_cast<std::size_t>(count - 1)], &out);
    return out;
}

// The first row the plan's verification walks from, into `firstRow`, and the cache's tables
// made ready for the history and parameters; false where the cache does not serve the plan.
bool prepare(Store& store, const CompiledHistory& history, const PredictionPlan& plan,
             const VerifyParams& params, int& firstRow) {
    firstRow = std::max({params.startRow, kFirstVerifiableRow, history.firstRow()});
    const int lastRow = history.rows();
    if (plan.positionCount < 1 || plan.positionCount > 5 || firstRow > lastRow ||
        firstRow < store.firstRow || lastRow != store.lastRow || store.rows > kMostCachedRows)
        return false;
    if (store.history != &history || store.numbersPerBet != params.numbersPerBet ||
        store.chasePeriods != params.chasePeriods)
        store.bind(history, params);
    return true;
}

bool sameBeforeLast(const PredictionPlan& a, const std::array<std::uint16_t, 5>& aIds,
                    const PredictionPlan& b, const std::array<std::uint16_t, 5>& bIds) {
    if (a.positionCount != b.positionCount || a.firstPosition != b.firstPosition)
        return false;
    // The first four part numbers as one word, those from the last on cleared.
    std::uint64_t x = 0;
    std::uint64_t y = 0;
    std::memcpy(&x, aIds.data(), sizeof x);
    std::memcpy(&y, bIds.data(), sizeof y);
    const int before = std::clamp(a.positionCount - 1, 0, 4);
    const std::uint64_t kept =
        before == 4 ? ~std::uint64_t{0} : (std::uint64_t{1} << (16 * before)) - 1;
    return ((x ^ y) & kept) == 0;
}

} // namespace

VerifyOutcome VerifyPlanCached(const CompiledHistory& history, const PredictionPlan& plan,
                               const std::array<std::uint16_t, 5>& partIds,
                               const VerifyParams& params, PredictionCache& cache) {
    Store& store = *cache.m_store;
    int firstRow = 0;
    if (!prepare(store, history, plan, params, firstRow) || !store.beginPlan(plan, partIds))
        return VerifyPlan(history, plan, params);
    CachedPlan cached(store, plan);
    const VerifyOutcome out = verifyThroughCache(history, plan, params, firstRow, store, cached);
    if (!cached.failed())
        return out;
    // More distinct exclusion lists than slots: verified on its own, and the cache starts
    // afresh for the plans after it.
    store.forget();
    return VerifyPlan(history, plan, params);
}

} // namespace zorvane

namespace zorvane {

namespace {

// Siblings: plans that share the parts before their last, walked together. `store` is the
// cache's.
void verifySiblingsCached(const CompiledHistory& history, std::span<const PredictionPlan> plans,
                          std::span<const std::array<std::uint16_t, 5>> partIds,
                          const VerifyParams& params, PredictionCache& cache, Store& store,
                          std::span<VerifyOutcome> outcomes) {
    const PredictionPlan& first = plans[0];
    const int top = first.positionCount - 1;
    int firstRow = 0;
    std::array<PartEntry*, kMostSiblings> lastTables; // the first plans.size() are set
    bool together = plans.size() > 1 && top >= 1 && params.chasePeriods <= kMostChaseOnHits &&
                    prepare(store, history, first, params, firstRow) &&
                    store.beginPlan(first, partIds[0], static_cast<int>(plans.size()) - 1);
    for (std::size_t s = 0; together && s < plans.size(); ++s) {
        lastTables[s] = store.tableOf(partIds[s][static_cast<std::size_t>(top)]);
        together = lastTables[s] != nullptr;
    }
    if (!together) {
        for (std::size_t s = 0; s < plans.size(); ++s)
            outcomes[s] = VerifyPlanCached(history, plans[s], partIds[s], params, cache);
        return;
    }
    CachedPlan cached(store, first);
    walkSiblings(params, firstRow, history.rows(), store, cached, plans, lastTables.data(),
                 outcomes.data());
    if (!cached.failed())
        return;
    store.forget(); // as VerifyPlanCached does
    for (std::size_t s = 0; s < plans.size(); ++s)
        outcomes[s] = VerifyPlan(history, plans[s], params);
}

} // namespace

void VerifyPlansCached(const CompiledHistory& history, std::span<const PredictionPlan> plans,
                       std::span<const std::array<std::uint16_t, 5>> partIds,
                       const VerifyParams& params, PredictionCache& cache,
                       std::span<VerifyOutcome> outcomes) {
    for (std::size_t begin = 0; begin < plans.size();) {
        std::size_t end = begin + 1;
        while (end < plans.size() && end - begin < kMostSiblings &&
               sameBeforeLast(plans[begin], partIds[begin], plans[end], partIds[end]))
            ++end;
        verifySiblingsCached(history, plans.subspan(begin, end - begin),
                             partIds.subspan(begin, end - begin), params, cache, *cache.m_store,
                             outcomes.subspan(begin, end - begin));
        begin = end;
    }
}

} // namespace zorvane
