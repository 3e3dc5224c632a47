/*
 * Maps points and window sizes to the frame's parts: the resize zone, title button or tab under a
 * point, the rectangles each part is drawn in, what a left press does, and the window rectangle a
 * hand resize produces. Every function is pure and reads only its arguments and the constants here
 * and in the header, so the hit tests and the drawing rectangles share one set of numbers.
 * cursorZoneAt produces the zone that cursorShapeFor, edgesOf, pressActionAt and resizedGeometry
 * take in.
 */
#include "ui/frame/ChromeGeometry.h"

#include <algorithm>

namespace zorvane::ui {
namespace {

// With a window 800 wide the strip spans x 642 to 789, ending 10 pixels short of the right edge.
constexpr int kTitleStripOffset = 158; // the strip starts this far left of the right edge
constexpr int kTitleStripWidth = 148;
constexpr int kTitleStripHeight = 19;
// Four buttons at this pitch, starting 2 pixels into the strip, fill offsets 2 to 105 exactly, so
// the close button's hit area begins at offset 106.
constexpr int kTitleButtonPitch = 26;
constexpr int kCloseButtonOffset = 108; // the close picture, from the strip's left
constexpr int kCloseButtonWidth = 39;
constexpr int kTabStripLeft = 5;

} // namespace

CursorZone cursorZoneAt(QPoint at, QSize window) {
    const int x = at.x();
    const int y = at.y();
    const int W = window.width();
    const int H = window.height();
    const int b = kResizeBorder;
    // The left and top bands are b = 7 pixels deep and the right and bottom bands 6, since x < W -
    // 6 and x > W - 7 split at the same pixel. The eight tests are disjoint, so their order does
    // not matter. With W = 800 the right band is x 794 to 799.
    if (x < b && y < b)
        return CursorZone::TopLeft;
    if (x >= b && x < W - 6 && y < b)
        return CursorZone::Top;
    if (x > W - b && y < b)
        return CursorZone::TopRight;
    if (x > W - b && y >= b && y < H - 6)
        return CursorZone::Right;
    if (x > W - b && y > H - b)
        return CursorZone::BottomRight;
    if (x >= b && x < W - 6 && y > H - b)
        return CursorZone::Bottom;
    if (x < b && y > H - b)
        return CursorZone::BottomLeft;
    if (x < b && y >= b && y < H - 6)
        return CursorZone::Left;
    return CursorZone::Inside;
}

// Opposite corners share a diagonal cursor; Inside gives the arrow.
Qt::CursorShape cursorShapeFor(CursorZone zone) {
    switch (zone) {
    case CursorZone::TopLeft:
    case CursorZone::BottomRight:
        return Qt::SizeFDiagCursor;
    case CursorZone::Top:
    case CursorZone::Bottom:
        return Qt::SizeVerCursor;
    case CursorZone::TopRight:
    case CursorZone::BottomLeft:
        return Qt::SizeBDiagCursor;
    case CursorZone::Right:
    case CursorZone::Left:
        return Qt::SizeHorCursor;
    case CursorZone::Inside:
        break;
    }
    return Qt::ArrowCursor;
}

// These are the edges handed to the system resize and to resizedGeometry; Inside gives no edges.
Qt::Edges edgesOf(CursorZone zone) {
    switch (zone) {
    case CursorZone::TopLeft:
        return Qt::TopEdge | Qt::LeftEdge;
    case CursorZone::Top:
        return Qt::TopEdge;
    case CursorZone::TopRight:
        return Qt::TopEdge | Qt::RightEdge;
    case CursorZone::Right:
        return Qt::RightEdge;
    case CursorZone::BottomRight:
        return Qt::BottomEdge | Qt::RightEdge;
    case CursorZone::Bottom:
        return Qt::BottomEdge;
    case CursorZone::BottomLeft:
        return Qt::BottomEdge | Qt::LeftEdge;
    case CursorZone::Left:
        return Qt::LeftEdge;
    case CursorZone::Inside:
        break;
    }
    return {};
}

QRect titleStripRect(int windowWidth) {
    return QRect(windowWidth - kTitleStripOffset, 0, kTitleStripWidth, kTitleStripHeight);
}

// Button 5 is the close picture, 39 wide. The others start 2 + (number - 1) * 26 into the strip
// and are 27 wide, so neighbours overlap by one pixel. With width 800, button 3 starts at 642 + 54
// = 696.
QRect titleButtonRect(int number, int windowWidth) {
    const int X = windowWidth - kTitleStripOffset;
    if (number == kTitleButtonCount)
        return QRect(X + kCloseButtonOffset, 1, kCloseButtonWidth, 18);
    return QRect(X + (number - 1) * kTitleButtonPitch + 2, 1, kTitleButtonPitch + 1, 18);
}

// Only rows 1 to 18 answer. The close area starts 2 pixels before its picture, at offset 106, and
// runs to the strip's end at 148. Offsets 2 to 105 are divided by 26, so offset 60 gives (60 - 2)
// / 26 + 1 = 3. A point left of offset 2 or right of the strip gives 0.
int titleButtonAt(QPoint at, int windowWidth) {
    if (at.y() < 1 || at.y() >= kTitleStripHeight)
        return 0;
    const int offset = at.x() - (windowWidth - kTitleStripOffset);
    if (offset >= kCloseButtonOffset - 2 && offset < kTitleStripWidth)
        return kTitleButtonCount;
    if (offset >= 2 && offset < kCloseButtonOffset - 2)
        return (offset - 2) / kTitleButtonPitch + 1;
    return 0;
}

QRect tabStripRect(int windowWidth) {
    return QRect(2, kTabTop, windowWidth - 4, 56);
}

// Highlights start at x 7, 2 pixels right of the strip's left, and step by 63, which leaves 3
// pixels between the 60-wide highlights. Tab 2 spans x 70 to 129.
QRect tabRect(int number) {
    return QRect(QPoint(kTabStripLeft + 2 + (number - 1) * kTabPitch, kTabTop), kTabHighlightSize);
}

// The bounds are exclusive on all four sides. x = 70 gives (70 - 5) / 63 + 1 = 2. With 3 tabs, x
// must be below 5 + 189 = 194.
int tabAt(QPoint at, int tabCount) {
    if (at.y() <= kTabHitTop || at.y() >= kTabHitBottom)
        return 0;
    if (at.x() <= kTabStripLeft || at.x() >= kTabStripLeft + kTabPitch * tabCount)
        return 0;
    return (at.x() - kTabStripLeft) / kTabPitch + 1;
}

// The hold band lies inside the move band, so it is tested first. A point in neither band, such as
// the left, top or right border, gives Resize when its zone is not Inside. From y 80 down, a body
// point away from the borders gives None.
PressAction pressActionAt(QPoint at, QSize window, CursorZone zone) {
    const int x = at.x();
    const int y = at.y();
    const int W = window.width();
    if (y >= 25 && y < 80 && x > 500 && x < W - kResizeBorder)
        return PressAction::MoveAfterHold;
    if (y >= 8 && y < 80 && x >= 8 && x < W - kResizeBorder)
        return PressAction::Move;
    if (zone != CursorZone::Inside)
        return PressAction::Resize;
    return PressAction::None;
}

// Each moved edge is clamped so that the opposite edge stays put and the size never drops below
// minimum. QRect's right is left + width - 1, hence the plus and minus 1. Example: left 100, right
// 899 and minimum width 600; dragging the left edge by +300 gives min(400, 300) = 300, a width of
// 600.
QRect resizedGeometry(const QRect& start, CursorZone zone, QPoint delta, QSize minimum) {
    const Qt::Edges edges = edgesOf(zone);
    QRect rect = start;
    if (edges & Qt::LeftEdge)
        rect.setLeft(std::min(start.left() + delta.x(), start.right() + 1 - minimum.width()));
    if (edges & Qt::RightEdge)
        rect.setRight(std::max(start.right() + delta.x(), start.left() - 1 + minimum.width()));
    if (edges & Qt::TopEdge)
        rect.setTop(std::min(start.top() + delta.y(), start.bottom() + 1 - minimum.height()));
    if (edges & Qt::BottomEdge)
        rect.setBottom(std::max(start.bottom() + delta.y(), start.top() - 1 + minimum.height()));
    return rect;
}

} // namespace zorvane::ui
