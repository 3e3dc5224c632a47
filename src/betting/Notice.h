#pragma once

// The one-line notice banner across the window: the copy button reports its result in it, and
// other handlers show their notices there (ShowNotice). The core only decides what the banner
// shows and for how long; the window owns the picture box, the label and the timer, and asks
// NoticeBanner what to do when it shows a notice or the timer fires.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zorvane {

struct Rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

inline constexpr std::string_view kCopySucceeded = "方案复制成功";
inline constexpr std::string_view kCopyFailed = "失败：方案未复制！！！";
inline constexpr int kCopyNoticeMillis = 2000;
inline constexpr int kNoticeMillis = 5000;

// A request to show the banner.
struct Notice {
    std::string text;
    std::optional<Rgb> colour; // none = the label keeps its colour
    int periodMillis = kNoticeMillis;
    friend bool operator==(const Notice&, const Notice&) = default;
};

// A one-line notice of another handler ("注意：修改追码期数请重新搜索公式。" ...): shown for 5 seconds.
Notice ShowNotice(std::string text);
// The copy button's report: success in red, failure (clipboard not opened) in blue, 2 seconds.
Notice CopyBetsNotice(bool copied);

struct NoticeRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const NoticeRect&, const NoticeRect&) = default;
};

// Where the banner goes when a notice is shown: left 8, half the window's height down, the
// window's width less 16, 40 high.
NoticeRect NoticePlacement(int windowWidth, int windowHeight);

// The banner's two states. Showing while shown replaces the text and restarts the timer with
// the new period, so the banner disappears one period after the last notice.
class NoticeBanner {
public:
    void show(const Notice& notice);
    // The timer fired: hide the banner and stop the timer.
    void timerFired();

    bool visible() const { return m_visible; }
    const std::string& text() const { return m_text; }
    const Rgb& colour() const { return m_colour; }
    // The timer's period; 0 = stopped.
    int timerMillis() const { return m_timerMillis; }

private:
    bool m_visible = false;
    std::string m_text = std::string(kCopySucceeded);
    Rgb m_colour{255, 0, 0};
    int m_timerMillis = 0;
};

} // namespace zorvane
