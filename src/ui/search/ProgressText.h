#pragma once

// The tip panel's text during a search: the current activity line in red, bold, 楷体 at 13
// points above the finished steps, newest first, in black at 11 points, one paragraph each.

#include "formula/SearchProgress.h"

#include <QString>

namespace zorvane::ui {

QString ProgressRichText(const ProgressLog& log);

} // namespace zorvane::ui
