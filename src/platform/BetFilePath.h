#pragma once

// Where the saved single bets of a draw live: "Zorvane_" + the draw's day as YYYYMMDD + "-" +
// its three-digit serial + ".txt" in the data folder. The bet output writes the file; the
// countdown deletes it when the draw is due.

#include "platform/DateTime.h"

#include <filesystem>
#include <string_view>

namespace zorvane {

std::filesystem::path betFilePath(const std::filesystem::path& dataDir, const DateTime& day,
                                  std::string_view serial);

} // namespace zorvane
