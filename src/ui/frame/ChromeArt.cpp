/*
 * Paints the frame's art with QPainter: the program icon as a shaded ball crossed by a band of
 * five dots, the strip of title-button glyphs, and the hover or pressed highlights for title
 * buttons and tabs. Each painter function saves and restores the painter, so pen, brush, clip and
 * opacity changes never leak to the caller. Geometry uses fixed pixel offsets from the given area,
 * except for the icon, which scales with its width.
 */
#include "ui/frame/ChromeArt.h"

#include "ui/frame/ChromeGeometry.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QRadialGradient>

namespace zorvane::ui {
namespace {

// Distance in pixels between the left edges of adjacent title buttons. The last button's centre is
// computed separately.
constexpr double kButtonPitch = 26;

// Near-opaque white with round caps and joins. The width defaults to 1.3 pixels, and thicker pens
// are used for the minimise and close glyphs.
QPen glyphPen(double width = 1.3) {
    return QPen(QColor(255, 255, 255, 235), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

} // namespace

void paintProgramIcon(QPainter& p, const QRectF& area) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // `s` is one sixteenth of the width, and every measure below is a multiple of it. At 32 px, s
    // is 2 and the ball is inset 1 px on each side; only the width sets the scale.
    const double s = area.width() / 16;
    const QRectF ball = area.adjusted(0.5 * s, 0.5 * s, -0.5 * s, -0.5 * s);
    // Centring the gradient up and to the left of the ball, with a radius of 0.75 of its width,
    // puts the bright spot near the top-left.
    QRadialGradient fill(ball.left() + ball.width() * 0.35, ball.top() + ball.height() * 0.3,
                         ball.width() * 0.75);
    fill.setColorAt(0, QColor(255, 214, 102));
    fill.setColorAt(0.55, QColor(242, 140, 40));
    fill.setColorAt(1, QColor(196, 58, 24));
    p.setPen(QPen(QColor(120, 30, 10, 200), 0.8 * s));
    p.setBrush(fill);
    p.drawEllipse(ball);
    // Five digits of a draw as five dots on a white band.
    const QRectF band(ball.left() + 2 * s, ball.center().y() - 2.4 * s, ball.width() - 4 * s,
                      4.8 * s);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 235));
    p.drawRoundedRect(band, 2.4 * s, 2.4 * s);
    p.setBrush(QColor(190, 40, 30));
    // Dot i sits at (i + 0.5) / 5 of the band's width, so the first dot is at one tenth and the
    // third is at the middle.
    for (int i = 0; i < 5; ++i)
        p.drawEllipse(QPointF(band.left() + band.width() * (i + 0.5) / 5, band.center().y()),
                      0.85 * s, 0.85 * s);
    p.restore();
}

QIcon programIcon() {
    QIcon icon;
    // Each size is painted fresh rather than scaled, so QIcon can choose the nearest size for each
    // use.
    for (const int size : {16, 24, 32, 48, 64, 128}) {
        QPixmap pixmap(size, size);
        // The fill comes first because a new QPixmap's contents are undefined.
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        paintProgramIcon(painter, QRectF(0, 0, size, size));
        // The painter is ended before the pixmap is added, so the pixmap is no longer being
        // painted on.
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

void paintTitleButtonStrip(QPainter& p, const QRectF& area, bool maximised, bool trayButton) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // A dark tab hanging from the top edge keeps the glyphs readable on any header.
    QPainterPath back;
    // The plate extends 4 px above the area, and the clip cuts off its rounded top corners, so it
    // looks hung from the top edge. Clipping is turned off again before the glyphs.
    const QRectF plate = area.adjusted(2, -4, -1, 0);
    back.addRoundedRect(plate, 5, 5);
    p.setPen(QPen(QColor(255, 255, 255, 38), 1));
    p.setBrush(QColor(0, 0, 0, 70));
    p.setClipRect(area);
    p.drawPath(back);
    p.setClipping(false);

    const double cy = area.top() + 9;
    // Button n is centred at (n - 1) * 26 + 2 + 13.5 from the left, so button 3 is at 67.5. The
    // last button uses its own offset, 108 + 19.5 = 127.5.
    auto centreOf = [&](int number) {
        if (number == kTitleButtonCount)
            return area.left() + 108 + 19.5;
        return area.left() + (number - 1) * kButtonPitch + 2 + 13.5;
    };
    p.setBrush(Qt::NoBrush);
    p.setPen(glyphPen());
    // 1: speech bubble.
    {
        const double cx = centreOf(1);
        QPainterPath bubble;
        bubble.addRoundedRect(QRectF(cx - 6, cy - 5, 12, 8), 2.5, 2.5);
        QPainterPath tail;
        tail.moveTo(cx - 3, cy + 2.5);
        tail.lineTo(cx - 4, cy + 6);
        tail.lineTo(cx + 0.5, cy + 2.5);
        p.drawPath(bubble.united(tail));
        // The bubble's inner line uses a thinner pen, and the default pen is restored for the next
        // glyph.
        p.setPen(glyphPen(1.0));
        p.drawLine(QPointF(cx - 3, cy - 1.5), QPointF(cx + 3, cy - 1.5));
        p.setPen(glyphPen());
    }
    // 2: drop-down arrow.
    {
        const double cx = centreOf(2);
        QPainterPath arrow;
        arrow.moveTo(cx - 4.5, cy - 2);
        arrow.lineTo(cx + 4.5, cy - 2);
        arrow.lineTo(cx, cy + 3);
        arrow.closeSubpath();
        // The arrow is filled rather than stroked, so brush and pen are swapped and then put back.
        p.setBrush(QColor(255, 255, 255, 235));
        p.setPen(Qt::NoPen);
        p.drawPath(arrow);
        p.setBrush(Qt::NoBrush);
        p.setPen(glyphPen());
    }
    // 3: minimise (to the tray).
    {
        const double cx = centreOf(3);
        p.save();
        // Without the tray button, the minimise glyph is drawn at 35% opacity. The save and
        // restore keep that opacity from reaching later glyphs.
        if (!trayButton)
            p.setOpacity(0.35);
        p.setPen(glyphPen(1.6));
        p.drawLine(QPointF(cx - 4.5, cy + 3), QPointF(cx + 4.5, cy + 3));
        p.restore();
    }
    // 4: maximise, or restore while maximised.
    {
        const double cx = centreOf(4);
        // When maximised, it draws a front window and the outline of a second one behind it;
        // otherwise it draws one window with a title-bar line.
        if (maximised) {
            p.drawRect(QRectF(cx - 4.5, cy - 2, 7, 6.5));
            QPainterPath behind;
            behind.moveTo(cx - 2, cy - 2);
            behind.lineTo(cx - 2, cy - 4.5);
            behind.lineTo(cx + 5, cy - 4.5);
            behind.lineTo(cx + 5, cy + 2);
            behind.lineTo(cx + 2.5, cy + 2);
            p.drawPath(behind);
        } else {
            p.drawRect(QRectF(cx - 4.5, cy - 4, 9, 8));
            p.drawLine(QPointF(cx - 4.5, cy - 2.6), QPointF(cx + 4.5, cy - 2.6));
        }
    }
    // 5: close.
    {
        const double cx = centreOf(5);
        p.setPen(glyphPen(1.5));
        p.drawLine(QPointF(cx - 4, cy - 4), QPointF(cx + 4, cy + 4));
        p.drawLine(QPointF(cx + 4, cy - 4), QPointF(cx - 4, cy + 4));
    }
    p.restore();
}

void paintTitleButtonHighlight(QPainter& p, const QRectF& area, int number, bool pressed) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = area.adjusted(1.5, 1, -1.5, -0.5);
    QLinearGradient fill(box.topLeft(), box.bottomLeft());
    // The last button, close, gets a red fill, darker when pressed. The others get translucent
    // white, which turns dark at the top when pressed.
    if (number == kTitleButtonCount) {
        fill.setColorAt(0, pressed ? QColor(168, 20, 30) : QColor(240, 72, 72));
        fill.setColorAt(1, pressed ? QColor(128, 10, 20) : QColor(200, 28, 40));
    } else if (pressed) {
        fill.setColorAt(0, QColor(0, 0, 0, 90));
        fill.setColorAt(1, QColor(255, 255, 255, 30));
    } else {
        fill.setColorAt(0, QColor(255, 255, 255, 80));
        fill.setColorAt(1, QColor(255, 255, 255, 30));
    }
    p.setPen(QPen(QColor(255, 255, 255, pressed ? 50 : 90), 1));
    p.setBrush(fill);
    p.drawRoundedRect(box, 3, 3);
    p.restore();
}

void paintTabHighlight(QPainter& p, const QRectF& area, bool current) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset puts the 1 px pen on whole pixels.
    const QRectF box = area.adjusted(0.5, 0.5, -0.5, -0.5);
    QLinearGradient fill(box.topLeft(), box.bottomLeft());
    fill.setColorAt(0, QColor(255, 255, 255, current ? 92 : 46));
    fill.setColorAt(0.5, QColor(255, 255, 255, current ? 46 : 22));
    fill.setColorAt(1, QColor(255, 255, 255, current ? 70 : 30));
    p.setPen(QPen(QColor(255, 255, 255, current ? 150 : 70), 1));
    p.setBrush(fill);
    p.drawRoundedRect(box, 6, 6);
    if (current) {
        // A bright rim along the lower edge marks the page on show.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 214, 102, 230));
        // The rim is inset 16 px from each side, 2 px high and 2.5 px above the bottom edge.
        p.drawRoundedRect(QRectF(box.left() + 16, box.bottom() - 2.5, box.width() - 32, 2), 1, 1);
    }
    p.restore();
}

} // namespace zorvane::ui
