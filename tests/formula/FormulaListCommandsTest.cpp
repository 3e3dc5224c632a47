/*
 * Tests the formula list commands on a table and on list rows made by FillFormulaList. Adding a
 * formula puts the new row first. Deleting renumbers the remaining rows. Verifying a selected row
 * writes its results back to both the record and the row. Commands take a row index, and the row's
 * position picks the record.
 */
#include "formula/FormulaListCommands.h"

#include "formula/FormulaFixtures.h"

#include <gtest/gtest.h>

namespace zorvane {
namespace {

// Cycles through five texts and appends "+LH" from index 5 on, so up to ten records stay distinct;
// for example, index 3 gives "SQW/3+QCZ/4+RH".
FormulaTable tableOf(int count) {
    FormulaTable table(static_cast<std::size_t>(count));
    const char* texts[] = {"QHZ/3+RH", "QCZ*5+LH", "SLH2+QHZ/7+RH", "SQW/3+QCZ/4+RH",
                           "QHZ*2+QCZ/6"};
    for (int i = 0; i < count; ++i)
        table[static_cast<std::size_t>(i)].formula =
            texts[i % 5] + std::string(i >= 5 ? "+LH" : "");
    return table;
}

TEST(FormulaListCommands, AddPutsTheNewRowFirstWithTheNewPosition) {
    FormulaTable table = tableOf(120);
    std::vector<FormulaListRow> rows = FillFormulaList(table, {});
    // The returned value is the new 1-based position, 121 after 120 records. Empty text is
    // refused, and the table does not grow.
    EXPECT_EQ(AddFormula(table, rows, "QHZ/5"), 121);
    EXPECT_EQ(rows.front().position, 121);
    EXPECT_EQ(rows.front().formula, "QHZ/5");
    EXPECT_EQ(table.back().formula, "QHZ/5");
    EXPECT_FALSE(AddFormula(table, rows, ""));
    EXPECT_EQ(table.size(), 121u);
}

TEST(FormulaListCommands, DeleteRenumbersAndVerifyFindsTheMovedRecord) {
    const TablesSnapshot tables = testing::sampleTables();
    const CompiledHistory history(*tables);
    FormulaTable table = tableOf(10);
    std::vector<FormulaListRow> rows = FillFormulaList(table, {});
    // Removing record 3 moves the records behind it up, so the nine rows show positions 1 to 9
    // again.
    ASSERT_TRUE(DeleteFormula(table, rows, 2)); // the row showing position 3
    ASSERT_EQ(table.size(), 9u);
    std::vector<int> positions;
    for (const FormulaListRow& row : rows)
        positions.push_back(row.position);
    EXPECT_EQ(positions, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(rows[2].formula, "SQW/3+QCZ/4+RH"); // formerly at 4, now shows 3

    const VerifyOneSettings settings{*PlayTypeFromItem("前三"), 330, 2, 5};
    ASSERT_TRUE(VerifySelectedFormula(table, rows, 2, history, settings));
    // The expected outcome comes straight from VerifyFormula with the same settings. The command
    // must store this count in both the table and the row, and the row's accuracy is formatted
    // with PercentText.
    const VerifyOutcome expected =
        VerifyFormula(history, "SQW/3+QCZ/4+RH", settings.playType, 0, {330, 2, 5});
    EXPECT_EQ(table[2].correctCount, expected.correctCount);
    EXPECT_EQ(rows[2].correctCount, expected.correctCount);
    EXPECT_EQ(rows[2].accuracy, PercentText(expected.accuracy));

    EXPECT_FALSE(DeleteFormula(table, rows, std::nullopt));
    EXPECT_FALSE(DeleteFormula(table, rows, 99));
    // With nine records, position 50 names nothing, so both commands return false and the table
    // keeps nine records.
    rows[0].position = 50; // a row naming no record: nothing happens
    EXPECT_FALSE(DeleteFormula(table, rows, 0));
    EXPECT_FALSE(VerifySelectedFormula(table, rows, 0, history, settings));
    EXPECT_EQ(table.size(), 9u);
}

} // namespace
} // namespace zorvane
