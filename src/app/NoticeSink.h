#pragma once

// Where the app layer sends a notice the user must see that no handler returns: a settings
// write that failed, for now. The window shows it in its notice banner; the command line
// prints its text to stderr. Called on the thread that met the problem (the owner thread for
// settings writes).

#include "betting/Notice.h"

#include <functional>
#include <string>

namespace zorvane {

using NoticeSink = std::function<void(const Notice& notice)>;

// The notice of a failed settings write; the program goes on with the values it holds.
Notice SettingsNotSavedNotice(const std::string& error);

} // namespace zorvane
