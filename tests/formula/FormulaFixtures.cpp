/*
 * Builds history-table snapshots for the formula tests. tablesFromDigits turns digit rows into
 * draw records and per-position order rows. syntheticTables feeds it generated draws, and
 * tablesWithOrders copies its result and then overwrites every order. sampleTables loads the
 * bundled history file into a store and returns the store's tables. Each function hands back a
 * shared snapshot that the test does not build again.
 */
#include "formula/FormulaFixtures.h"

#include "draws/DigitOrder.h"
#include "draws/HistoryFile.h"
#include "draws/SyntheticDraws.h"

#include <stdexcept>

namespace zorvane::testing {

TablesSnapshot tablesFromDigits(const std::vector<Digits>& rows) {
    auto tables = std::make_shared<HistoryTables>();
    const int n = static_cast<int>(rows.size());
    for (int i = 1; i <= n; ++i) {
        // Records are numbered from 1, so the first row becomes draw "p1" with order row "d1".
        DrawRecord draw{"p" + std::to_string(i), rows[static_cast<std::size_t>(i - 1)], {}};
        PositionDigitRow orders{"d" + std::to_string(i), {}};
        // Until the tenth row there is too little history, so each position's order is only its
        // own digit and a comma; for example, digit 7 gives "7,".
        for (std::size_t m = 0; m < 5; ++m)
            orders.orders[m] = std::to_string(draw.digits[m]) + ",";
        // From the tenth row on, the hot order uses this row and the two before it. Each
        // position's cold order uses a window of the last ten digits at that position, newest
        // first. For i = 10 the window runs from rows[9] down to rows[0].
        if (i >= 10) {
            draw.hotOrder = HotOrder(draw.digits, rows[static_cast<std::size_t>(i - 2)],
                                     rows[static_cast<std::size_t>(i - 3)]);
            for (std::size_t m = 0; m < 5; ++m) {
                std::array<std::uint8_t, 10> window{};
                for (int k = 0; k < 10; ++k)
                    window[static_cast<std::size_t>(k)] =
                        rows[static_cast<std::size_t>(i - 1 - k)][m];
                orders.orders[m] = ColdOrder(draw.digits, window);
            }
        }
        tables->drawHistory.push_back(std::move(draw));
        tables->positionDigitTable.push_back(std::move(orders));
    }
    return tables;
}

TablesSnapshot syntheticTables(int rows, std::uint64_t seed) {
    const std::int64_t start = TimeUtil::ToUnixSeconds({2020, 12, 11, 0, 0, 0});
    // The rows are taken in order from draws generated over forty days after a fixed start, each
    // parsed into digits.
    std::vector<LoadedDraw> draws = SyntheticDrawsBetween(seed, start, start + 40 * 86400);
    std::vector<Digits> digits;
    for (int i = 0; i < rows; ++i)
        digits.push_back(*ParseDrawNumbers(draws[static_cast<std::size_t>(i)].numbers));
    return tablesFromDigits(digits);
}

TablesSnapshot tablesWithOrders(const std::vector<Digits>& rows, const std::string& hotOrder,
                                const std::string& coldOrder) {
    // The snapshot from tablesFromDigits is copied, so the digits and row names stay as computed;
    // only the orders are replaced.
    auto tables = std::make_shared<HistoryTables>(*tablesFromDigits(rows));
    for (DrawRecord& draw : tables->drawHistory)
        draw.hotOrder = hotOrder;
    for (PositionDigitRow& row : tables->positionDigitTable)
        row.orders.fill(coldOrder);
    return tables;
}

TablesSnapshot sampleTables() {
    DrawStore store;
    // A load failure becomes a runtime_error carrying the loader's message. The draws must be
    // entered before BuildHistoryTables runs, because the tables are built from the store.
    Result<std::vector<LoadedDraw>> draws =
        LoadHistoryFile(SAMPLE_HISTORY, DateTime{2026, 12, 11, 0, 0, 0});
    if (!draws)
        throw std::runtime_error(draws.error());
    EnterInitialDraws(store, draws.value());
    BuildHistoryTables(store);
    return store.tables();
}

} // namespace zorvane::testing
