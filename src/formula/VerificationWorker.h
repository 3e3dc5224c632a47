#pragma once

// The verification worker of the second search pipeline: one formula verified for one position
// slot through a WorkerCall, its request and result travelling as marker-led blocks.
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
#include "platform/WorkerCall.h"

#include <chrono>
#include <memory>
#include <unordered_map>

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

// Formulas compiled ahead, by text, that a worker may use instead of compiling the text it
// receives (a search compiles its generated formulas once).
using CompiledFormulas = std::unordered_map<std::string, CompiledFormula>;

// The worker routine: verifies with `chasePeriods` and the play type over `history`. It stops
// the walk when its CancelToken reports a stop (the call timed out) and then writes no result
// block.
WorkerRoutine MakeVerificationWorker(CompiledHistoryPtr history, PlayType playType,
                                     int chasePeriods,
                                     std::shared_ptr<const CompiledFormulas> precompiled = nullptr);

// Calls the worker for `record` and stores result values 1-9 into it (note, openAttempts,
// accuracy, the counters and runs). After a failed call the fields read from the emptied block
// keep their old values. Returns the call's success.
bool VerifyThroughWorker(const WorkerRoutine& worker, const VerificationRequest& request,
                         FormulaRecord& record,
                         WorkerCallOptions::Launch launch = WorkerCallOptions::Launch::NewThread,
                         std::chrono::milliseconds timeout = kVerifyTimeout);

} // namespace zorvane
