#pragma once

// The verification worker: one formula verified for one position slot through a WorkerCall, its
// request and result travelling as marker-led blocks, with the call's time-out and cancellation.
// It serves a verification handed to a thread of its own. A search does not use it: its
// verifications run on its own pool over immutable inputs and the search's cancel token, so the
// seed stage calls VerifyPlan directly and stores the same fields (StoreVerificationResult).
//
// Request: marker, position slot (below 1 sent as 2), start row, numbers per bet x 3, formula,
// 1-based table position, scheme index 0, slot again, note, openAttempts, accuracy,
// correctCount, wrongCount, hitRun, missRun, maxHitRun, maxMissRun.
// Result: marker, note, openAttempts, accuracy, correctCount, wrongCount, hitRun, missRun,
// maxHitRun, maxMissRun.

#include "formula/CompiledFormula.h"
#include "formula/CompiledHistory.h"
#include "formula/FormulaRecord.h"
#include "formula/PlayType.h"
#include "formula/Verify.h"
#include "platform/WorkerCall.h"

#include <chrono>

namespace zorvane {

inline constexpr std::string_view kVerifyMarker = "Quillet_OK";
inline constexpr std::chrono::milliseconds kVerifyTimeout{20000};

struct VerificationRequest {
    int positionSlot = 0;
    int startRow = 0;
    int numbersPerBet = 0;
    int tablePosition = 0;
};

// Writes the request block for `record`.
void WriteVerificationRequest(MemoryFile& block, const VerificationRequest& request,
                              const FormulaRecord& record);

// The worker routine: verifies with `chasePeriods` and the play type over `history`. It stops
// the walk when its CancelToken reports a stop (the call timed out) and then writes no result
// block.
WorkerRoutine MakeVerificationWorker(CompiledHistoryPtr history, PlayType playType,
                                     int chasePeriods);

// The result values 2-9 of a verification (openAttempts, accuracy, the counters and runs) into
// `record`, as a caller stores them; the note travels back unchanged. The seed stage of a search
// verifies in process and stores its outcomes through this, so both ways fill records alike.
void StoreVerificationResult(FormulaRecord& record, const VerifyOutcome& outcome);

// Calls the worker for `record` and stores result values 1-9 into it (note, openAttempts,
// accuracy, the counters and runs). After a failed call the fields read from the emptied block
// keep their old values. Returns the call's success.
bool VerifyThroughWorker(const WorkerRoutine& worker, const VerificationRequest& request,
                         FormulaRecord& record,
                         WorkerCallOptions::Launch launch = WorkerCallOptions::Launch::NewThread,
                         std::chrono::milliseconds timeout = kVerifyTimeout);

} // namespace zorvane
