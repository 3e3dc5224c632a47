#pragma once

// Loading a history file into the draw data as the initial load would: the draws enter the
// list newest first, then the tables are built. Used by the command line and the window's
// import.

#include "app/AppState.h"
#include "draws/HistoryFile.h"
#include "platform/Result.h"

#include <filesystem>

namespace zorvane {

// Owner thread. Fails with a readable message for a bad file, too few draws (fewer than 30), tables
// that are already built, or a digit outside 0-9 (the message the program shows for it).
Result<BuildOutcome> ImportHistory(AppState& state, const std::filesystem::path& path);
// The same for draws already read (oldest first); `source` names them in the messages.
Result<BuildOutcome> ImportDraws(AppState& state, const std::vector<LoadedDraw>& draws,
                                 const std::string& source);

// Applies the verification window a build sets (VerifyPeriods, DefaultStartRow). Owner thread.
void ApplyBuildOutcome(AppState& state, const BuildOutcome& outcome);

} // namespace zorvane
