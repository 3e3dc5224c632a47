#pragma once

// Where the drawn frame's parts are and what the mouse is over: pure functions of a point and
// the window's size, so tests check them against the documented figures without a window.
//
// The mouse follows the drawing: a tab answers over the 63-pixel slot it is drawn in and a
// title button over the 26-pixel slot of its picture (the close button over its 39-pixel
// picture), so the highlight always appears under the pointer.

#include <QPoint>
#include <QRect>
#include <QSize>

namespace zorvane::ui {

inline constexpr int kTitleButtonCount = 5;
inline constexpr int kTabPitch = 63; // drawn distance between tabs
inline constexpr QSize kTabHighlightSize{60, 55};
inline constexpr QSize kTabPictureSize{34, 30};
inline constexpr int kTabTop = 28;    // top of the tab highlights
inline constexpr int kTabHitTop = 30; // tabs answer for 30 < y < 85
inline constexpr int kTabHitBottom = 85;
inline constexpr int kResizeBorder = 7;
inline constexpr int kWindowCornerRadius = 4; // of the window's rounded shape

// The cursor zone: 0 inside, then clockwise from the top-left corner.
enum class CursorZone {
    Inside = 0,
    TopLeft = 1,
    Top = 2,
    TopRight = 3,
    Right = 4,
    BottomRight = 5,
    Bottom = 6,
    BottomLeft = 7,
    Left = 8,
};

CursorZone cursorZoneAt(QPoint at, QSize window);
Qt::CursorShape cursorShapeFor(CursorZone zone);
Qt::Edges edgesOf(CursorZone zone);

// Title buttons, 1-based: 1 message, 2 menu, 3 hide to tray, 4 maximise, 5 close.
QRect titleStripRect(int windowWidth);              // the partially repainted area (148 x 19)
QRect titleButtonRect(int number, int windowWidth); // the button's hover picture
int titleButtonAt(QPoint at, int windowWidth);      // 0 when over none

// Tabs, 1-based in page order.
QRect tabStripRect(int windowWidth); // the partially repainted area (W - 4 x 56)
QRect tabRect(int number);           // the tab's highlight
int tabAt(QPoint at, int tabCount);  // 0 when over none

// What a left press on the chrome (not over a title button or a tab) does.
enum class PressAction {
    None,
    MoveAfterHold, // the header band right of the tabs: a short click opens the banner address
    Move,
    Resize,
};
PressAction pressActionAt(QPoint at, QSize window, CursorZone zone);

// The window's geometry after dragging `zone` by `delta` from `start`, no smaller than
// `minimum`; the opposite edges stay where they were.
QRect resizedGeometry(const QRect& start, CursorZone zone, QPoint delta, QSize minimum);

} // namespace zorvane::ui
