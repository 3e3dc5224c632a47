#pragma once

// PaintChrome: the drawn frame of the main window (header picture, title, title buttons, tab
// bar, body in the skin colour, footer, border) painted into an off-screen image that the
// window copies in one step. A whole paint also keeps the backgrounds of the title-button
// strip and of the tab strip, so a hover change repaints only that strip from its cached
// background instead of the header. Window thread only.

#include <QImage>
#include <QRect>
#include <QSize>
#include <QStringList>

class QPainter;

namespace zorvane::ui {

struct Skin;

// What the frame shows.
struct ChromeView {
    QSize size; // the window's
    const Skin* skin = nullptr;
    QString title;
    QString footer;
    QStringList tabs;      // captions in page order
    int currentTab = 1;    // 1-based
    int hoveredTab = 0;    // 0 = none
    int hoveredButton = 0; // title button 1..5, 0 = none
    bool buttonPressed = false;
    bool maximised = false;
    bool trayButton = true; // false: title button 3 is drawn faint and does nothing
};

enum class ChromeRegion { Whole, TitleButtons, TabStrip };

QRect chromeRegionRect(ChromeRegion region, QSize window);

class ChromePainter {
public:
    // The region's picture at `dpr` device pixels per pixel. A partial region needs the
    // backgrounds of an earlier whole paint of the same size, skin and ratio (see
    // hasBackgroundsFor); otherwise ask for the whole window.
    QImage paint(ChromeRegion region, const ChromeView& view, qreal dpr);
    bool hasBackgroundsFor(const ChromeView& view, qreal dpr) const;

private:
    void paintWhole(QPainter& painter, QImage& image, const ChromeView& view, qreal dpr);
    void paintTitleButtons(QPainter& painter, const ChromeView& view) const;
    void paintTabs(QPainter& painter, const ChromeView& view) const;
    const QImage& header(const ChromeView& view, qreal dpr);

    QImage m_header; // the skin's picture at the window's width
    const Skin* m_headerSkin = nullptr;
    QImage m_buttonBackground;
    QImage m_tabBackground;
    const Skin* m_backgroundSkin = nullptr;
    QSize m_backgroundSize;
};

} // namespace zorvane::ui
