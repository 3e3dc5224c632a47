/*
 * Checks DrawStore from loading to appending. Draws are entered newest or oldest, and
 * BuildHistoryTables needs at least 30 of them. It publishes the tables once, oldest first, with
 * digit and hot orders. AppendDraw fills an opened pending row and publishes a new snapshot.
 * Readers keep the snapshot they took while later appends share its older rows through SharedRows,
 * which copies only when a change would reach rows another copy still sees. Rejected and
 * concurrent appends must leave the store as if only one valid draw arrived.
 */
#include "draws/DrawStore.h"

#include "draws/HistoryFixtures.h"

#include <gtest/gtest.h>
#include <thread>

using namespace zorvane;
using zorvane::testing::loadAndBuild;
using zorvane::testing::makeDraws;

TEST(DrawStore, BuildNeedsThirtyDrawsAndRunsOnce) {
    DrawStore store;
    std::vector<LoadedDraw> draws = makeDraws(30);
    // Enters 29 of the 30 draws, one short of what the build needs.
    for (std::size_t i = 0; i + 1 < draws.size(); ++i)
        store.enterLoadedDraw(draws[i], DrawStore::Placement::Newest);
    EXPECT_EQ(BuildHistoryTables(store).status, BuildOutcome::Status::NotEnoughDraws);
    // A failed build publishes empty tables, not a partial set.
    EXPECT_EQ(store.tables()->rows(), 0);
    store.enterLoadedDraw(draws.back(), DrawStore::Placement::Newest);
    EXPECT_EQ(BuildHistoryTables(store).status, BuildOutcome::Status::Built);
    // A second build after success does not rebuild.
    EXPECT_EQ(BuildHistoryTables(store).status, BuildOutcome::Status::AlreadyBuilt);
}

TEST(DrawStore, BuildFillsTablesOldestFirst) {
    DrawStore store;
    const std::vector<LoadedDraw> draws = makeDraws(35);
    EnterInitialDraws(store, draws);
    const BuildOutcome outcome = BuildHistoryTables(store);
    ASSERT_EQ(outcome.status, BuildOutcome::Status::Built);
    const TablesSnapshot t = store.tables();
    ASSERT_EQ(t->rows(), 35);
    // Rows are 1-based and oldest first; draw records keep the period without the dash, while
    // digit orders and nextPeriod keep the dashed form.
    EXPECT_EQ(t->draw(1).period, "1211001");
    EXPECT_EQ(t->digitOrders(1).period, "1211-001");
    EXPECT_EQ(t->draw(35).period, "1211035");
    EXPECT_EQ(t->nextPeriod, "1211-036");
    EXPECT_EQ(store.nextPeriod(), "1211-036");
    EXPECT_EQ(store.historyTarget(), 35);

    // Rows 1..9 keep no hot order and a single digit per position; row 10 on have full orders.
    for (int r = 1; r <= 9; ++r) {
        EXPECT_EQ(t->draw(r).hotOrder, "");
        EXPECT_EQ(t->digitOrders(r).orders[0], std::to_string(t->draw(r).digits[0]) + ",");
    }
    for (int r = 10; r <= 35; ++r) {
        EXPECT_EQ(t->draw(r).hotOrder,
                  HotOrder(t->draw(r).digits, t->draw(r - 1).digits, t->draw(r - 2).digits));
        // Ten digits joined by nine commas make 19 characters.
        EXPECT_EQ(t->draw(r).hotOrder.size(), 19u);
    }
    // The list, newest first, carries the hot order in its hidden column.
    const std::vector<HistoryRow> list = store.historyList();
    EXPECT_EQ(list.front().period, "1211-035");
    EXPECT_EQ(list.front().hotOrder, t->draw(35).hotOrder);
    // The list's last entry is the oldest row, which has no hot order.
    EXPECT_EQ(list.back().hotOrder, "");

    // A short history verifies over all rows past the tenth.
    EXPECT_EQ(outcome.defaultStartRow, 10);
    EXPECT_EQ(outcome.verifyPeriods, 25);
    EXPECT_TRUE(outcome.verifyPeriodsChanged);
    EXPECT_EQ(outcome.predictStartPeriod, list[24].period);
}

TEST(DrawStore, LongHistoryVerifiesOverThirtyDraws) {
    DrawStore other;
    EnterInitialDraws(other, makeDraws(100));
    const BuildOutcome outcome = BuildHistoryTables(other);
    // With 100 rows the window is the full 30 periods, the start row is 100 - 30 = 70, and
    // prediction starts at row 71.
    EXPECT_EQ(outcome.verifyPeriods, 30);
    EXPECT_EQ(outcome.defaultStartRow, 70);
    EXPECT_FALSE(outcome.verifyPeriodsChanged);
    EXPECT_EQ(outcome.predictStartPeriod, "1211-071");
}

TEST(DrawStore, BadDigitStopsTheBuildAndPublishesNothing) {
    std::vector<LoadedDraw> draws = makeDraws(40);
    // 12 is not a single digit, so the build stops at this draw.
    draws[20].numbers = "1,2,12,4,5";
    DrawStore store;
    EnterInitialDraws(store, draws);
    const BuildOutcome outcome = BuildHistoryTables(store);
    EXPECT_EQ(outcome.status, BuildOutcome::Status::BadDigit);
    EXPECT_EQ(outcome.badPeriod, draws[20].period);
    // Nothing is published even though the 20 draws before it were valid.
    EXPECT_EQ(store.tables()->rows(), 0);
}

TEST(DrawStore, InitialFillSkipsKnownPeriodsAndEmptyNumbers) {
    DrawStore store;
    // enterLoadedDraw refuses a period already known, empty numbers and fewer than five numbers;
    // Oldest placement puts the draw at the end of the newest-first list.
    EXPECT_TRUE(store.enterLoadedDraw({"1211-001", "1,2,3,4,5", "2020-12-11 00:05:00"},
                                      DrawStore::Placement::Newest));
    EXPECT_FALSE(store.enterLoadedDraw({"1211-001", "5,4,3,2,1", "2020-12-11 00:05:00"},
                                       DrawStore::Placement::Newest));
    EXPECT_FALSE(store.enterLoadedDraw({"1211-002", "", "2020-12-11 00:10:00"},
                                       DrawStore::Placement::Newest));
    EXPECT_FALSE(store.enterLoadedDraw({"1211-003", "1,2,3", "2020-12-11 00:15:00"},
                                       DrawStore::Placement::Newest));
    EXPECT_TRUE(store.enterLoadedDraw({"1210-120", "0,0,0,0,0", "2020-12-11 00:00:00"},
                                      DrawStore::Placement::Oldest));
    const auto list = store.historyList();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].period, "1211-001");
    // List digits are kept as text.
    EXPECT_EQ(list[0].digits[0], "1");
    EXPECT_EQ(list[1].period, "1210-120");
}

TEST(DrawStore, AppendDrawGrowsTheTablesThroughTheSnapshot) {
    DrawStore store;
    loadAndBuild(store, makeDraws(40));
    const TablesSnapshot before = store.tables();

    // AppendDraw only fills an opened pending row, so before openPendingRow it fails.
    EXPECT_FALSE(
        AppendDraw(store, "1211-041", "1,2,3,4,5", "2020-12-11 10:20:00")); // no pending row
    ASSERT_TRUE(store.openPendingRow("1211-041"));
    EXPECT_FALSE(store.openPendingRow("1211-041")); // already pending
    EXPECT_TRUE(store.newestRow()->pending());

    EXPECT_TRUE(AppendDraw(store, "1211-041", "1,2,3,4,5", "2020-12-11 10:20:00"));
    const TablesSnapshot after = store.tables();
    // before was taken ahead of the append and still shows 40 rows.
    EXPECT_EQ(before->rows(), 40); // a reader's snapshot never changes under it
    ASSERT_EQ(after->rows(), 41);
    EXPECT_EQ(after->draw(41).period, "1211041");
    EXPECT_EQ(after->draw(41).digits, (Digits{1, 2, 3, 4, 5}));
    EXPECT_EQ(after->draw(41).hotOrder,
              HotOrder({1, 2, 3, 4, 5}, after->draw(40).digits, after->draw(39).digits));
    EXPECT_EQ(after->digitOrders(41).period, "1211-041");
    // The new row gets full 19-character orders at once, since earlier rows exist.
    EXPECT_EQ(after->digitOrders(41).orders[0].size(), 19u);
    EXPECT_EQ(after->nextPeriod, "1211-042");
    const HistoryRow newest = *store.newestRow();
    EXPECT_EQ(newest.digits[4], "5");
    EXPECT_EQ(newest.drawTime, "2020-12-11 10:20:00");
    EXPECT_EQ(newest.hotOrder, after->draw(41).hotOrder);

    // The period is known once appended, so the same draw again is refused.
    EXPECT_FALSE(AppendDraw(store, "1211-041", "1,2,3,4,5", "2020-12-11 10:20:00")); // known now
}

TEST(DrawStore, AppendedDrawsShareTheOlderRowsAndOldSnapshotsStayAsTheyWere) {
    DrawStore store;
    loadAndBuild(store, makeDraws(40));
    std::vector<TablesSnapshot> snapshots{store.tables()};
    std::vector<const DrawRecord*> firstRows{&snapshots.back()->draw(1)};
    for (int serial = 41; serial <= 100; ++serial) {
        // 1000 + serial keeps three digits after substr(1): 41 becomes "041".
        const std::string period = "1211-" + std::to_string(1000 + serial).substr(1);
        ASSERT_TRUE(store.openPendingRow(period));
        ASSERT_TRUE(AppendDraw(store, period, "1,2,3,4," + std::to_string(serial % 10),
                               "2020-12-11 10:20:00"));
        snapshots.push_back(store.tables());
        // Records row 1's address only when a snapshot holds a different copy of the rows.
        if (firstRows.back() != &snapshots.back()->draw(1))
            firstRows.push_back(&snapshots.back()->draw(1));
    }
    // Rows are copied only when their shared array fills up (its size doubling), not per draw.
    EXPECT_LE(firstRows.size(), 4u);
    // Each snapshot keeps exactly the rows it had, and its newest row matches the same row in the
    // final snapshot, so sharing changed none of them.
    for (std::size_t i = 0; i < snapshots.size(); ++i) {
        ASSERT_EQ(snapshots[i]->rows(), 40 + static_cast<int>(i));
        EXPECT_EQ(snapshots[i]->draw(snapshots[i]->rows()).period,
                  snapshots.back()->draw(snapshots[i]->rows()).period);
    }
    // Serial 100 gives 100 % 10 = 0 as the last digit.
    EXPECT_EQ(snapshots.back()->draw(100).digits, (Digits{1, 2, 3, 4, 0}));
}

TEST(SharedRows, ChangesThroughOneCopyAreNeverSeenByAnother) {
    SharedRows<int> a;
    for (int i = 0; i < 5; ++i)
        a.push_back(i);
    SharedRows<int> b = a;
    b.push_back(5); // in place, behind a's rows
    SharedRows<int> c = a;
    c.push_back(50); // a's end is no longer the array's end: c takes its own rows
    EXPECT_EQ(a.size(), 5u);
    EXPECT_EQ(b.back(), 5);
    EXPECT_EQ(c.back(), 50);
    b[0] = 100; // shared with a: b copies first
    // c already owns its rows after its push_back, so changing them touches neither a nor b.
    for (int& value : c)
        value += 1;
    EXPECT_EQ(a[0], 0);
    EXPECT_EQ(b[0], 100);
    EXPECT_EQ(c[0], 1);
    EXPECT_EQ(std::vector<int>(a.begin(), a.end()), (std::vector<int>{0, 1, 2, 3, 4}));
    // Shrinking a leaves b's six rows, including the ones they shared, unchanged.
    a.resize(2);
    EXPECT_EQ(b.size(), 6u);
    EXPECT_EQ(b[1], 1);
}

TEST(DrawStore, RejectedDrawLeavesNoTraceAndCanArriveLater) {
    DrawStore store;
    loadAndBuild(store, makeDraws(40));
    store.openPendingRow("1211-041");
    // Refused inputs: empty, four and six numbers, a two-digit value, a non-digit and a negative
    // number.
    for (const char* bad : {"", "1,2,3,4", "1,2,3,4,5,6", "1,2,10,4,5", "1,2,x,4,5", "-1,2,3,4,5"})
        EXPECT_FALSE(AppendDraw(store, "1211-041", bad, "2020-12-11 10:20:00")) << bad;
    EXPECT_EQ(store.tables()->rows(), 40);
    EXPECT_TRUE(store.newestRow()->pending());
    // isKnown takes the long form of the period, 20201211041 for 1211-041.
    EXPECT_FALSE(store.isKnown("20201211041"));
    // After the refusals the same pending row still takes a valid draw.
    EXPECT_TRUE(AppendDraw(store, "1211-041", "9,9,9,9,9", "2020-12-11 10:20:00"));
}

TEST(DrawStore, ConcurrentAppendsEnterADrawOnce) {
    DrawStore store;
    loadAndBuild(store, makeDraws(40));
    store.openPendingRow("1211-041");
    std::atomic<int> entered{0};
    std::vector<std::thread> passes;
    // Eight threads race to fill the same pending row; exactly one must succeed and add one row.
    for (int i = 0; i < 8; ++i)
        passes.emplace_back([&] {
            if (AppendDraw(store, "1211-041", "1,2,3,4,5", "2020-12-11 10:20:00"))
                ++entered;
        });
    for (auto& t : passes)
        t.join();
    EXPECT_EQ(entered, 1);
    EXPECT_EQ(store.tables()->rows(), 41);
}
