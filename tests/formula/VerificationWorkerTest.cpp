/*
 * Checks that verifying a formula record through the worker routine stores the same results that
 * VerifyFormula and the in-process store give. Each call writes a request block holding the
 * formula text first and the slot next; the worker verifies it against the compiled history, and
 * the result is written back into the record while note and assignedScheme stay as they were. A
 * cancel token that has already stopped makes the worker verify nothing and leaves an empty block.
 */
#include "formula/VerificationWorker.h"

#include "formula/FormulaFixtures.h"
#include "formula/Verify.h"

#include <gtest/gtest.h>

namespace zorvane {
namespace {

TEST(VerificationWorker, ReturnsTheWalkThroughTheBlock) {
    const TablesSnapshot tables = testing::sampleTables();
    const auto history = CompileHistory(tables);
    const PlayType fiveStars = *PlayTypeFromItem("五星");
    const WorkerRoutine worker = MakeVerificationWorker(history, fiveStars, 1);

    FormulaRecord record;
    record.formula = "SLH2+QHZ*7+LH";
    record.note = "kept";
    record.assignedScheme = "方案2";
    ASSERT_TRUE(VerifyThroughWorker(worker, {3, 330, 5, 1}, record));
    // The request lists slot, start row, digits per bet and chase, while VerifyParams takes start
    // row, chase and digits per bet, so {3, 330, 5, 1} matches slot 3 with {330, 1, 5}.
    const VerifyOutcome expected =
        VerifyFormula(*history, record.formula.text(), fiveStars, 3, {330, 1, 5});
    EXPECT_DOUBLE_EQ(record.accuracy, expected.accuracy);
    EXPECT_EQ(record.correctCount, expected.correctCount);
    EXPECT_EQ(record.wrongCount, expected.wrongCount);
    EXPECT_EQ(record.missRun, expected.missRun);
    EXPECT_EQ(record.openAttempts, expected.openAttempts);
    EXPECT_EQ(record.maxMissRun, expected.maxMissRun);
    EXPECT_EQ(record.note, "kept");
    EXPECT_EQ(record.assignedScheme, "方案2"); // not part of the result block

    // Slot 0 or below is sent as 2.
    MemoryFile block;
    WriteVerificationRequest(block, {0, 330, 5, 1}, record);
    block.seekStart();
    // Reads past the formula text written first, so the next integer read is the slot that was
    // sent.
    block.readText();
    EXPECT_EQ(block.readInt(), 2);
    FormulaRecord viaZero = record;
    // A slot of -1 takes the same path as 0, here run on the calling thread, and verifies as slot
    // 2.
    ASSERT_TRUE(VerifyThroughWorker(worker, {-1, 330, 5, 1}, viaZero,
                                    WorkerCallOptions::Launch::CallingThread));
    EXPECT_EQ(viaZero.correctCount,
              VerifyFormula(*history, record.formula.text(), fiveStars, 2, {330, 1, 5}).correctCount);
}

TEST(VerificationWorker, InProcessStoreFillsTheRecordAsTheWorkerDoes) {
    // The seed stage of a search verifies in process; its records must equal those the worker
    // path gives, note and assignedScheme included.
    const TablesSnapshot tables = testing::sampleTables();
    const auto history = CompileHistory(tables, 330);
    const PlayType backThree = *PlayTypeFromItem("后三");
    const WorkerRoutine worker = MakeVerificationWorker(history, backThree, 1);
    // "xyz" names no code, and each slot from 1 to 3 of the three positions is tried, so both odd
    // text and every single slot are covered.
    for (const char* text : {"SLH2+QHZ*7+LH", "QCZ/4+SQW*6+RH", "SLH9", "xyz"}) {
        for (int slot = 1; slot <= 3; ++slot) {
            FormulaRecord viaWorker;
            viaWorker.formula = text;
            viaWorker.note = "n";
            viaWorker.assignedScheme = "方案1";
            viaWorker.seedAccuracy = 12.5;
            // Copied before the worker call, so both paths start from the same note, scheme and
            // seedAccuracy.
            FormulaRecord inProcess = viaWorker;
            ASSERT_TRUE(VerifyThroughWorker(worker, {slot, 330, 4, 1}, viaWorker,
                                            WorkerCallOptions::Launch::CallingThread));
            const CompiledFormula formula(text);
            StoreVerificationResult(
                inProcess, VerifyPlan(*history, MakePlan(formula, backThree, slot), {330, 1, 4}));
            EXPECT_EQ(inProcess, viaWorker) << text << " slot " << slot;
        }
    }
}

// A timed-out call stops the worker's walk: with the stop already requested it verifies no
// row and leaves no result block behind.
TEST(VerificationWorker, AStopEndsTheWalkWithoutAResult) {
    const auto history = CompileHistory(testing::sampleTables());
    const PlayType fiveStars = *PlayTypeFromItem("五星");
    std::stop_source stop;
    stop.request_stop();
    const CancelToken stopped(stop.get_token());
    VerifyParams params{330, 1, 5};
    // The same verification without the token finds hits, so the zero that follows comes from the
    // stop and not from the formula.
    EXPECT_GT(VerifyFormula(*history, "SLH2+QHZ*7+LH", fiveStars, 3, params).correctCount, 0);
    params.cancel = stopped;
    EXPECT_EQ(VerifyFormula(*history, "SLH2+QHZ*7+LH", fiveStars, 3, params).correctCount, 0);

    FormulaRecord record;
    record.formula = "SLH2+QHZ*7+LH";
    MemoryFile block;
    WriteVerificationRequest(block, {3, 330, 5, 1}, record);
    // With the stop already requested, the worker returns 0 before any row is verified.
    EXPECT_EQ(MakeVerificationWorker(history, fiveStars, 1)(block, stopped), 0);
    block.seekStart();
    EXPECT_FALSE(block.readText()); // emptied once the parameters were taken
}

} // namespace
} // namespace zorvane
