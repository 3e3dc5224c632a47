#include "formula/Verify.h"
#include "formula/VerifyWalk.h"

#include <algorithm>
#include <bit>

namespace zorvane {

using verify_detail::firstHitOfMasks;
using verify_detail::predictDirect;
using verify_detail::walk;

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

} // namespace zorvane
