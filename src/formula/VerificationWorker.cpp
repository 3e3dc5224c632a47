/*
 * Packs one formula record into a request block, verifies it in a worker routine that reads the
 * block and overwrites it with a result, and copies the result fields back into the record.
 * WriteVerificationRequest must write in the order the routine reads, and the routine must write
 * its result in the order VerifyThroughWorker reads it. StoreVerificationResult fills the same
 * record fields from an outcome computed in process.
 */
#include "formula/VerificationWorker.h"

namespace zorvane {

void WriteVerificationRequest(MemoryFile& block, const VerificationRequest& request,
                              const FormulaRecord& record) {
    // A slot below 1 is sent as 2, both here and in the repeated slot field.
    const int slot = request.positionSlot < 1 ? 2 : request.positionSlot;
    block.truncate();
    block.writeText(kVerifyMarker);
    block.writeInt(slot);
    block.writeInt(request.startRow);
    // Numbers per bet travel tripled and the routine divides by 3 again, so 5 is sent as 15.
    block.writeInt(request.numbersPerBet * 3);
    block.writeText(record.formula.text());
    block.writeInt(request.tablePosition);
    block.writeInt(0);
    block.writeInt(slot);
    block.writeText(record.note);
    block.writeInt(record.openAttempts);
    block.writeDouble(record.accuracy);
    block.writeInt(record.correctCount);
    block.writeInt(record.wrongCount);
    block.writeInt(record.hitRun);
    block.writeInt(record.missRun);
    block.writeInt(record.maxHitRun);
    block.writeInt(record.maxMissRun);
}

WorkerRoutine MakeVerificationWorker(CompiledHistoryPtr history, PlayType playType,
                                     int chasePeriods) {
    return [history = std::move(history), playType = std::move(playType),
            chasePeriods](MemoryFile& block, const CancelToken& cancel) {
        // A block without the marker gets no result, and the routine returns 0.
        if (!TakeRequest(block, kVerifyMarker))
            return 0;
        const int slot = block.readInt().value_or(0);
        const int startRow = block.readInt().value_or(0);
        const int numbersTimesThree = block.readInt().value_or(0);
        const std::string formula = block.readText().value_or("");
        // These three values are read only to move past them; the routine does not use them.
        block.readInt(); // table position
        block.readInt(); // scheme index
        block.readInt(); // slot again
        const std::string note = block.readText().value_or("");
        // The request is consumed and the block emptied before verifying, so a cancelled walk
        // leaves it without a result.
        block.seekStart();
        block.truncate();

        // Chase periods come from the routine's capture, not from the block.
        const VerifyParams params{startRow, chasePeriods, numbersTimesThree / 3, cancel};
        const VerifyOutcome out = VerifyFormula(*history, formula, playType, slot, params);
        // A stopped walk's counts are partial: no result block, so the call reports failure.
        if (cancel.stopRequested())
            return 0;

        block.seekStart();
        block.writeText(kVerifyMarker);
        block.writeText(note);
        block.writeInt(out.openAttempts);
        block.writeDouble(out.accuracy);
        block.writeInt(out.correctCount);
        block.writeInt(out.wrongCount);
        block.writeInt(out.hitRun);
        block.writeInt(out.missRun);
        block.writeInt(out.maxHitRun);
        block.writeInt(out.maxMissRun);
        return 1;
    };
}

// Copies openAttempts, accuracy and the six counters; unlike VerifyThroughWorker it leaves the
// note alone.
void StoreVerificationResult(FormulaRecord& record, const VerifyOutcome& outcome) {
    record.openAttempts = outcome.openAttempts;
    record.accuracy = outcome.accuracy;
    record.correctCount = outcome.correctCount;
    record.wrongCount = outcome.wrongCount;
    record.hitRun = outcome.hitRun;
    record.missRun = outcome.missRun;
    record.maxHitRun = outcome.maxHitRun;
    record.maxMissRun = outcome.maxMissRun;
}

bool VerifyThroughWorker(const WorkerRoutine& worker, const VerificationRequest& request,
                         FormulaRecord& record, WorkerCallOptions::Launch launch,
                         std::chrono::milliseconds timeout) {
    MemoryFile block;
    WriteVerificationRequest(block, request, record);
    const WorkerCallOutcome outcome =
        WorkerCall(worker, block, {timeout, std::string(kVerifyMarker), launch});
    // A field is overwritten only when its value could be read, so after a failed call with an
    // emptied block the record keeps its old values.
    const auto readInto = [](std::optional<std::int32_t> value, std::int32_t& field) {
        if (value)
            field = *value;
    };
    if (std::optional<std::string> note = block.readText())
        record.note = std::move(*note);
    readInto(block.readInt(), record.openAttempts);
    if (std::optional<double> accuracy = block.readDouble())
        record.accuracy = *accuracy;
    readInto(block.readInt(), record.correctCount);
    readInto(block.readInt(), record.wrongCount);
    readInto(block.readInt(), record.hitRun);
    readInto(block.readInt(), record.missRun);
    readInto(block.readInt(), record.maxHitRun);
    readInto(block.readInt(), record.maxMissRun);
    return outcome.success;
}

} // namespace zorvane
