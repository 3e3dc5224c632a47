/*
 * Cuts the UTF-8 balloon title and text to their GBK byte limits, then turns each into a QString.
 */
#include "ui/tray/BalloonText.h"

#include "platform/Gbk.h"
#include "ui/QtText.h"

namespace zorvane::ui {

BalloonText cutBalloonText(std::string_view title, std::string_view text) {
    return {toQString(gbk::truncateToBytes(title, kBalloonTitleBytes)),
            toQString(gbk::truncateToBytes(text, kBalloonTextBytes))};
}

} // namespace zorvane::ui
