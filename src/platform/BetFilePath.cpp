/*
 * Joins the data folder with "Zorvane_", the zero-padded year, month and day, "-", the serial and
 * ".txt".
 */
#include "platform/BetFilePath.h"

#include <cstdio>
#include <string>

namespace zorvane {

std::filesystem::path betFilePath(const std::filesystem::path& dataDir, const DateTime& day,
                                  std::string_view serial) {
    char date[16];
    // The 16-byte buffer holds the eight digits; snprintf cuts any longer output to fit it.
    std::snprintf(date, sizeof date, "%04d%02d%02d", day.year, day.month, day.day);
    return dataDir / ("Zorvane_" + std::string(date) + "-" + std::string(serial) + ".txt");
}

} // namespace zorvane
