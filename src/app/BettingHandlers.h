#pragma once

// Handlers of the single-bet panel that touch the settings file or the window size, for the
// window to call. The bet generation itself is betting/SingleBets.h.

#include "app/Settings.h"

namespace zorvane {

// 选择框_单式缩水 clicked: stores "单式缩水注数" ("真" or "假") and returns the new window width,
// 88 pixels wider when the panel is shown, 88 narrower when it is hidden.
int ShrinkPanelClicked(SettingsFile& settings, bool checked, int windowWidth);

} // namespace zorvane
