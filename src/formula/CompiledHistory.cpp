/*
 * Builds the tables the formula evaluator reads for each row from the chosen first row to the
 * newest. For every row and position it records the digit, the digits of the next few draws, the
 * sum and difference sequences over up to nine older rows, and the hot and cold orders; regular
 * cells also get their prefix-union masks. The constructor walks the rows oldest to newest and
 * fills each row's draw mask as it goes. Every kColumnTileRows rows, and at the newest row, it
 * passes the finished block to fillColumns, which transposes those masks into per-position
 * columns. It then sets regularFrom by stepping back from the newest row. CompileHistory wraps the
 * result in a shared pointer and compiles default tables when the snapshot is null.
 */
#include "formula/CompiledHistory.h"

#include "platform/SplitText.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace zorvane {
namespace {

// The digits of a ","-separated order text. The tables only hold single digits; any other
// entry would not be a digit the evaluator could offer, so it is skipped.
std::vector<std::uint8_t> orderDigits(std::string_view text) {
    std::vector<std::uint8_t> digits;
    // An entry is kept only when it is a single digit character, and at most ten digits are kept;
    // "3,12,7" gives 3 then 7.
    for (const std::string_view entry : SplitList(text, ','))
        if (entry.size() == 1 && entry[0] >= '0' && entry[0] <= '9' && digits.size() < 10)
            digits.push_back(static_cast<std::uint8_t>(entry[0] - '0'));
    return digits;
}

} // namespace

CompiledHistory::CompiledHistory(const HistoryTables& tables, int firstRow)
    : m_rows(tables.rows()), m_firstRow(std::clamp(firstRow, 1, m_rows + 1)) {
    const std::size_t count = static_cast<std::size_t>(m_rows - m_firstRow + 1);
    m_cells.resize(count * 5);
    m_drawMasks.resize(count);
    // Rounded up to whole 16-byte vectors, so a column starts where a vector may.
    m_columnStride = (count + kColumnPadding + 7) / 8 * 8;
    m_columns.assign(m_columnStride * 5 * kColumnCount, 0);
    // A cell reads older rows back to row 1 and up to kAheadDraws newer rows, so rows before
    // m_firstRow are read from the tables but never stored.
    for (int r = m_firstRow; r <= m_rows; ++r) {
        const std::vector<std::uint8_t> hot = orderDigits(tables.draw(r).hotOrder);
        DrawMask& drawMask = m_drawMasks[static_cast<std::size_t>(r - m_firstRow)];
        for (int p = 1; p <= 5; ++p) {
            RowPosition& cell = m_cells[static_cast<std::size_t>((r - m_firstRow) * 5 + (p - 1))];
            const auto d = [&](int row) {
                // The % 10 keeps every digit in 0..9, so it is always a valid bit index in the
                // 10-bit and 11-bit fields.
                return static_cast<int>(tables.draw(row).digits[static_cast<std::size_t>(p - 1)] %
                                        10);
            };
            cell.digit = static_cast<std::uint8_t>(d(r));
            // Field a - 1 starts at bit 11(a - 1). If row r + 1 has digit 4 and row r + 2 has
            // digit 0, bits 4 and 11 are set. Rows past the newest leave their fields zero.
            for (int a = 1; a <= RowPosition::kAheadDraws && r + a <= m_rows; ++a)
                cell.ahead |= std::uint64_t{1} << (RowPosition::kAheadBits * (a - 1) + d(r + a));
            // Position p's digit sets a bit in the 10-bit field at 10(p - 1); position 3 with
            // digit 7 sets bit 27.
            drawMask |= DrawMask{1} << (kFieldBits * (p - 1) + cell.digit);
            // Row 4 has only 3 older rows, so it gets lookBack 3 and k runs 1..3.
            cell.lookBack = static_cast<std::uint8_t>(std::min(9, r - 1));
            for (int k = 1; k <= cell.lookBack; ++k) {
                const int older = d(r - k);
                const int newer = d(r - k + 1);
                cell.sequence[RowPosition::kSums + k - 1] =
                    static_cast<std::uint8_t>((older + newer) % 10);
                // The reversed copies are right-aligned: sum(1) sits at 17 and sum(k) at 18 - k.
                // The last n entries ending at 17 are therefore sum(n), ..., sum(1), even when
                // lookBack is below 9.
                cell.sequence[RowPosition::kSumsReversed + 9 - k] =
                    static_cast<std::uint8_t>((older + newer) % 10);
                cell.sequence[RowPosition::kNewerMinusOlder + k - 1] =
                    static_cast<std::uint8_t>((newer + 10 - older) % 10);
                cell.sequence[RowPosition::kOlderMinusNewerReversed + 9 - k] =
                    static_cast<std::uint8_t>((older + 10 - newer) % 10);
            }
            cell.hotLength = static_cast<std::uint8_t>(hot.size());
            std::uint16_t hotMask = 0;
            for (std::size_t i = 0; i < hot.size(); ++i) {
                cell.sequence[RowPosition::kHot + i] = hot[i];
                cell.sequence[RowPosition::kHotReversed + i] = hot[hot.size() - 1 - i];
                // 0x3FF sets all ten bits, so ten entries whose mask is 0x3FF hold each digit
                // exactly once.
                hotMask = static_cast<std::uint16_t>(hotMask | (1u << hot[i]));
            }
            // Only regular cells get prefix unions; in every other cell prefixUnions stays all
            // zero, and so do its columns.
            cell.regular = hot.size() == 10 && hotMask == 0x3FF && cell.lookBack == 9;
            if (cell.regular) {
                // runs of prefix unions over `count` digits of the sequence from `from`
                const auto run = [&](int at, int from, int count) {
                    std::uint16_t mask = 0;
                    for (int i = 0; i < count; ++i) {
                        mask = static_cast<std::uint16_t>(
                            mask | (1u << cell.sequence[static_cast<std::size_t>(from + i)]));
                        cell.prefixUnions[static_cast<std::size_t>(at + i)] = mask;
                    }
                };
                run(RowPosition::kSumsForward, RowPosition::kSums, 9);
                run(RowPosition::kNewerMinusOlderForward, RowPosition::kNewerMinusOlder, 9);
                // Run n reads the last n reversed entries and stores n masks at base + n(n - 1)/2.
                // For n = 3 it reads sequence 15..17 (sum(3), sum(2), sum(1)) and writes masks
                // 21..23. Run 9 ends at 62, just before kOlderMinusNewerBackward.
                for (int n = 1; n <= 9; ++n) {
                    run(RowPosition::backwardRun(RowPosition::kSumsBackward, n),
                        RowPosition::kSumsReversed + 9 - n, n);
                    run(RowPosition::backwardRun(RowPosition::kOlderMinusNewerBackward, n),
                        RowPosition::kOlderMinusNewerReversed + 9 - n, n);
                }
                // The tail run starts at the hot order's second entry, so it holds 9 masks.
                run(RowPosition::kHotTail, RowPosition::kHot + 1, 9);
                run(RowPosition::kHotBackward, RowPosition::kHotReversed, 10);
                run(RowPosition::kHotForward, RowPosition::kHot, 10);
            }
            const std::vector<std::uint8_t> cold =
                orderDigits(tables.digitOrders(r).orders[static_cast<std::size_t>(p - 1)]);
            std::uint16_t mask = 0;
            // coldPrefix[0] stays 0. Past the end of the cold order the mask stops growing, so the
            // cold order {7} gives bit 7 in entries 1..9.
            for (std::size_t n = 1; n < cell.coldPrefix.size(); ++n) {
                if (n <= cold.size())
                    mask = static_cast<std::uint16_t>(mask | (1u << cold[n - 1]));
                cell.coldPrefix[n] = mask;
            }
        }
        // The columns take the rows in tiles, while their cells are still in the cache.
        const auto done = static_cast<std::size_t>(r - m_firstRow + 1);
        if (done % kColumnTileRows == 0 || r == m_rows)
            fillColumns((done - 1) / kColumnTileRows * kColumnTileRows, done);
    }
    // The search starts past the newest row and steps back while all five cells of the previous
    // row are regular. It never goes below m_firstRow, and it stays at rows() + 1 when the newest
    // row is not regular.
    m_regularFrom = m_rows + 1;
    while (m_regularFrom > m_firstRow &&
           std::all_of(&at(m_regularFrom - 1, 1), &at(m_regularFrom - 1, 1) + 5,
                       [](const RowPosition& cell) { return cell.regular; }))
        --m_regularFrom;
}

// The tile rows are filled in column order: prefixUnions first, then coldPrefix[0..9], then the
// digit bit. This matches kColdPrefixColumn and kDigitBitColumn. Only entries from 0 to to - from
// are written and copied.
void CompiledHistory::fillColumns(std::size_t from, std::size_t to) {
    // Transposed through a tile: writing each cell's values straight across the columns would
    // touch a page per column for every row.
    std::array<std::array<std::uint16_t, kColumnTileRows>, kColumnCount> tile;
    for (std::size_t p = 0; p < 5; ++p) {
        for (std::size_t i = from; i < to; ++i) {
            const RowPosition& cell = m_cells[i * 5 + p];
            std::size_t k = 0;
            for (const std::uint16_t prefix : cell.prefixUnions)
                tile[k++][i - from] = prefix;
            for (const std::uint16_t prefix : cell.coldPrefix)
                tile[k++][i - from] = prefix;
            tile[k][i - from] = static_cast<std::uint16_t>(1u << cell.digit);
        }
        // Position p owns kColumnCount consecutive columns of m_columnStride values each, and row
        // index i sits at offset i within every column.
        std::uint16_t* column = m_columns.data() + p * kColumnCount * m_columnStride + from;
        for (std::size_t k = 0; k < kColumnCount; ++k, column += m_columnStride)
            std::memcpy(column, tile[k].data(), (to - from) * sizeof(std::uint16_t));
    }
}

CompiledHistoryPtr CompileHistory(const TablesSnapshot& tables, int firstRow) {
    // Without a snapshot the result is compiled from default HistoryTables, and firstRow is not
    // used.
    if (!tables)
        return std::make_shared<const CompiledHistory>(HistoryTables{});
    return std::make_shared<const CompiledHistory>(*tables, firstRow);
}

} // namespace zorvane
