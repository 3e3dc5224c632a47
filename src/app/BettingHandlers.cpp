/*
 * Saves the shrink-panel checkbox to the settings file and returns the window width widened or
 * narrowed by kShrinkPanelWidth.
 */
#include "app/BettingHandlers.h"

#include "app/Startup.h"

namespace zorvane {

int ShrinkPanelClicked(SettingsFile& settings, bool checked, int windowWidth) {
    settings.WriteSetting(settings::kCheckSection, "单式缩水注数", settings::checkValue(checked));
    return windowWidth + (checked ? kShrinkPanelWidth : -kShrinkPanelWidth);
}

} // namespace zorvane
