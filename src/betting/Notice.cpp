/*
 * Builds the banner requests and keeps the banner's state: show takes the text, the colour when
 * one is given, and the timer period; timerFired hides the banner and stops the timer.
 */
#include "betting/Notice.h"

#include <utility>

namespace zorvane {

Notice ShowNotice(std::string text) {
    return Notice{std::move(text), std::nullopt, kNoticeMillis};
}

Notice CopyBetsNotice(bool copied) {
    if (copied)
        return Notice{std::string(kCopySucceeded), Rgb{255, 0, 0}, kCopyNoticeMillis};
    return Notice{std::string(kCopyFailed), Rgb{0, 0, 255}, kCopyNoticeMillis};
}

NoticeRect NoticePlacement(int windowWidth, int windowHeight) {
    // An 800 x 600 window gives left 8, top 300, width 784, height 40.
    return NoticeRect{8, windowHeight / 2, windowWidth - 16, 40};
}

void NoticeBanner::show(const Notice& notice) {
    m_text = notice.text;
    // With no colour, the previous one stays, so a ShowNotice after a failed copy stays blue.
    if (notice.colour)
        m_colour = *notice.colour;
    m_visible = true;
    m_timerMillis = notice.periodMillis;
}

void NoticeBanner::timerFired() {
    m_visible = false;
    m_timerMillis = 0;
}

} // namespace zorvane
