/*
 * Paints six decorative window-header backgrounds with QPainter. Each starts with a vertical
 * gradient, adds glows, paths and scattered details, and ends with the shared veil, gloss and edge
 * line of finish. Scatter is a fixed-seed generator, so each painter places its details the same
 * way on every repaint. X positions are mostly fractions of the width, so a scene stretches with
 * the window, while heights are fixed pixel values not offset by area.top(). Later shapes cover
 * earlier ones, so drawing order sets the layering.
 */
#include "ui/skins/HeaderArt.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>
#include <cstdint>

namespace zorvane::ui {
namespace {

// The same scattering on every paint: positions come from a fixed seed.
class Scatter {
public:
    explicit Scatter(std::uint32_t seed) : m_state(seed) {}
    double next() { // in [0, 1)
        // Unsigned arithmetic wraps modulo 2^32, which gives a linear congruential step.
        m_state = m_state * 1664525u + 1013904223u;
        // The top 24 bits divided by 2^24 fall in [0, 1); a state of 0x80000000 gives 0x800000 /
        // 2^24 = 0.5.
        return (m_state >> 8) / double(1u << 24);
    }
    // Uniform in [low, high); each call uses one step, so the order of calls fixes every later
    // value.
    double between(double low, double high) { return low + (high - low) * next(); }

private:
    std::uint32_t m_state;
};

void fillVertical(QPainter& p, const QRectF& area, const QGradientStops& stops) {
    // Runs from the area's top to its bottom, so the stop positions are fractions of its height.
    QLinearGradient gradient(area.topLeft(), area.bottomLeft());
    gradient.setStops(stops);
    p.fillRect(area, gradient);
}

void glow(QPainter& p, QPointF centre, double radius, QColor colour) {
    QRadialGradient gradient(centre, radius);
    // The colour fades to the same colour at alpha 0 at the radius. Pen and brush are left
    // changed, so callers set their own before drawing more.
    gradient.setColorAt(0, colour);
    colour.setAlpha(0);
    gradient.setColorAt(1, colour);
    p.setPen(Qt::NoPen);
    p.setBrush(gradient);
    p.drawEllipse(centre, radius, radius);
}

// A darker veil over the left part, where the title and the tab captions are, and a thin
// light line along the header's lower edge.
void finish(QPainter& p, const QRectF& area, QColor edge) {
    // Black at alpha 70 at the left edge fades to clear at 55% of the width.
    QLinearGradient veil(area.topLeft(), QPointF(area.left() + area.width() * 0.55, area.top()));
    veil.setColorAt(0, QColor(0, 0, 0, 70));
    veil.setColorAt(1, QColor(0, 0, 0, 0));
    p.fillRect(area, veil);
    // A white sheen at alpha 26 fades out over the top 26 pixels.
    QLinearGradient gloss(area.topLeft(), QPointF(area.left(), area.top() + 26));
    gloss.setColorAt(0, QColor(255, 255, 255, 26));
    gloss.setColorAt(1, QColor(255, 255, 255, 0));
    p.fillRect(QRectF(area.left(), area.top(), area.width(), 26), gloss);
    // A one-pixel line in the given colour on the area's bottom row.
    p.fillRect(QRectF(area.left(), area.bottom() - 1, area.width(), 1), edge);
}

QPainterPath heart(QPointF centre, double size) {
    const double s = size / 2;
    QPainterPath path;
    // The tip is at centre.y + s; two mirrored cubics meet at the notch at centre.y - 0.55s. Size
    // 34 gives a tip 17 below the centre and a notch 9.35 above it.
    path.moveTo(centre.x(), centre.y() + s);
    path.cubicTo(centre.x() - s * 1.9, centre.y() - s * 0.1, centre.x() - s * 0.8,
                 centre.y() - s * 1.5, centre.x(), centre.y() - s * 0.55);
    path.cubicTo(centre.x() + s * 0.8, centre.y() - s * 1.5, centre.x() + s * 1.9,
                 centre.y() - s * 0.1, centre.x(), centre.y() + s);
    return path;
}

// A ridge line across [left, right]: a smooth walk of heights around `base`.
QPainterPath ridge(const QRectF& area, double left, double right, double base, double swing,
                   std::uint32_t seed, bool closed = true) {
    Scatter scatter(seed);
    QPainterPath path;
    // Fourteen segments through fifteen random heights, each within ±swing of base.
    const int steps = 14;
    QPointF previous(left, base + scatter.between(-swing, swing));
    path.moveTo(previous);
    for (int i = 1; i <= steps; ++i) {
        const QPointF point(left + (right - left) * i / steps,
                            base + scatter.between(-swing, swing));
        const double mid = (previous.x() + point.x()) / 2;
        // Both control points sit at the middle x with the end heights, so the curve is flat at
        // each point and stays between the two heights.
        path.cubicTo(QPointF(mid, previous.y()), QPointF(mid, point.y()), point);
        previous = point;
    }
    if (closed) {
        // A closed ridge is filled down to the area's bottom as a hill shape.
        path.lineTo(right, area.bottom());
        path.lineTo(left, area.bottom());
        path.closeSubpath();
    }
    return path;
}

} // namespace

void paintBlueHeader(QPainter& p, const QRectF& area) {
    const double W = area.width();
    fillVertical(p, area,
                 {{0, QColor(16, 74, 128)}, {0.6, QColor(8, 46, 86)}, {1, QColor(4, 30, 58)}});
    // The centre is 20 pixels above the top, so only the lower part of this glow shows.
    glow(p, QPointF(W * 0.78, -20), 300, QColor(80, 160, 235, 150));
    glow(p, QPointF(W * 0.55, 110), 180, QColor(30, 110, 200, 90));

    // Flowing light lines across the right half.
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < 6; ++i) {
        QPainterPath line;
        // The six lines start at y0 = 70, 64, ... 40; alpha falls from 120 to 45, and only the
        // first line is 1.6 pixels wide.
        const double y0 = 70 - i * 6;
        line.moveTo(W * 0.38, y0 + 20);
        // Each line ends 10 pixels past the right edge, at a height of 8 + 9i.
        line.cubicTo(W * 0.55, y0 - 40 + i * 4, W * 0.75, y0 + 50 - i * 5, W + 10, 8 + i * 9);
        QColor colour(140, 210, 255, 120 - i * 15);
        p.setPen(QPen(colour, i == 0 ? 1.6 : 1.0));
        p.drawPath(line);
    }
    // Points of light.
    Scatter scatter(7);
    p.setPen(Qt::NoPen);
    // Each point takes four values in turn (x, y, radius, alpha); changing this order moves every
    // point.
    for (int i = 0; i < 38; ++i) {
        const QPointF at(scatter.between(W * 0.45, W), scatter.between(4, 82));
        const double r = scatter.between(0.6, 1.8);
        // A halo three times the radius around a bright core of 0.6 times the radius.
        glow(p, at, r * 3, QColor(170, 225, 255, int(scatter.between(60, 160))));
        p.setBrush(QColor(230, 246, 255, 220));
        p.drawEllipse(at, r * 0.6, r * 0.6);
    }
    finish(p, area, QColor(110, 185, 255, 110));
}

void paintGreenHeader(QPainter& p, const QRectF& area) {
    const double W = area.width();
    fillVertical(p, area,
                 {{0, QColor(18, 104, 100)}, {0.7, QColor(9, 66, 72)}, {1, QColor(5, 46, 56)}});
    glow(p, QPointF(W * 0.82, 10), 260, QColor(90, 210, 160, 120));

    // Soft waves along the bottom.
    for (int i = 0; i < 3; ++i) {
        QPainterPath wave;
        // The three waves rest at heights 62, 70 and 78.
        const double base = 62 + i * 8;
        wave.moveTo(-40, area.bottom());
        wave.lineTo(-40, base);
        // One cubic per 80 pixels, from 40 pixels left of the area to 40 past the right, so the
        // wave's ends stay out of view.
        for (double x = -40; x <= W + 40; x += 80) {
            wave.cubicTo(x + 20, base - 10 + i * 2, x + 40, base + 8, x + 80, base);
        }
        wave.lineTo(W + 40, area.bottom());
        wave.closeSubpath();
        p.setPen(Qt::NoPen);
        // Alpha 26, 36 and 46; where waves overlap, the colour builds up.
        p.setBrush(QColor(120, 230, 200, 26 + i * 10));
        p.drawPath(wave);
    }
    // Leaves.
    Scatter scatter(11);
    for (int i = 0; i < 9; ++i) {
        const QPointF at(scatter.between(W * 0.5, W - 30), scatter.between(18, 70));
        const double length = scatter.between(14, 30);
        // The translate and rotate let each leaf be drawn along the x axis from its own origin;
        // restore undoes them for the next leaf.
        p.save();
        p.translate(at);
        p.rotate(scatter.between(-70, 40));
        QPainterPath leaf;
        leaf.moveTo(0, 0);
        leaf.cubicTo(length * 0.3, -length * 0.35, length * 0.75, -length * 0.3, length, 0);
        leaf.cubicTo(length * 0.75, length * 0.3, length * 0.3, length * 0.35, 0, 0);
        QLinearGradient fill(0, 0, length, 0);
        fill.setColorAt(0, QColor(150, 235, 140, 150));
        fill.setColorAt(1, QColor(60, 180, 120, 60));
        p.setBrush(fill);
        p.setPen(Qt::NoPen);
        p.drawPath(leaf);
        p.setPen(QPen(QColor(220, 255, 220, 110), 0.8));
        // The vein runs along the leaf's axis, slightly inside both tips.
        p.drawLine(QPointF(1, 0), QPointF(length - 2, 0));
        p.restore();
    }
    finish(p, area, QColor(130, 230, 200, 110));
}

void paintDuskHeader(QPainter& p, const QRectF& area) {
    const double W = area.width();
    fillVertical(p, area,
                 {{0, QColor(46, 12, 52)},
                  {0.45, QColor(122, 30, 76)},
                  {0.78, QColor(224, 110, 66)},
                  {1, QColor(240, 150, 80)}});
    const QPointF sun(W * 0.72, 70);
    glow(p, sun, 120, QColor(255, 190, 110, 150));
    QRadialGradient disc(sun, 24);
    disc.setColorAt(0, QColor(255, 240, 190));
    disc.setColorAt(1, QColor(255, 170, 80));
    p.setBrush(disc);
    p.setPen(Qt::NoPen);
    p.drawEllipse(sun, 24, 24);

    // Far hills, then the water with the sun's reflection.
    p.setBrush(QColor(92, 26, 62, 220));
    // The hills are drawn after the sun, about its height, so they hide roughly the lower half of
    // the disc.
    p.drawPath(ridge(area, -10, W + 10, 68, 5, 3));
    QLinearGradient water(0, 74, 0, area.bottom());
    water.setColorAt(0, QColor(70, 16, 50));
    water.setColorAt(1, QColor(40, 8, 34));
    // The water covers everything from y 74 down, including the hills' lower part.
    p.fillRect(QRectF(area.left(), 74, W, area.bottom() - 74), water);
    Scatter scatter(5);
    for (int i = 0; i < 9; ++i) {
        const double y = 76 + i * 1.4;
        // Nine strips under the sun get narrower (a half-width of 28 falling to 10.4) and fainter
        // (alpha 170 falling to 58), each with ±20% jitter.
        const double half = (28 - i * 2.2) * scatter.between(0.8, 1.2);
        p.fillRect(QRectF(sun.x() - half, y, half * 2, 0.9), QColor(255, 200, 120, 170 - i * 14));
    }
    // Birds.
    p.setPen(QPen(QColor(50, 10, 40, 200), 1.2, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < 5; ++i) {
        // The birds use the same generator after the strips, so their places depend on the strips
        // having drawn first.
        const QPointF at(scatter.between(W * 0.5, W * 0.9), scatter.between(24, 50));
        const double s = scatter.between(3, 6);
        QPainterPath bird;
        bird.moveTo(at.x() - s, at.y() - s * 0.4);
        bird.quadTo(at.x() - s * 0.4, at.y() - s * 0.6, at.x(), at.y());
        bird.quadTo(at.x() + s * 0.4, at.y() - s * 0.6, at.x() + s, at.y() - s * 0.4);
        p.drawPath(bird);
    }
    finish(p, area, QColor(255, 190, 130, 110));
}

void paintRoadHeader(QPainter& p, const QRectF& area) {
    const double W = area.width();
    fillVertical(p, area,
                 {{0, QColor(58, 58, 62)}, {0.6, QColor(40, 40, 44)}, {1, QColor(26, 26, 28)}});
    const QPointF horizon(W * 0.8, 50);
    glow(p, horizon, 220, QColor(230, 190, 120, 110));
    // A wide soft glow, then a small bright one at the same point, make the light at the road's
    // end.
    glow(p, horizon, 40, QColor(255, 230, 180, 160));

    p.setPen(Qt::NoPen);
    p.setBrush(QColor(70, 70, 74));
    // The lighter, higher ridge is drawn first; the darker, lower one covers its foot.
    p.drawPath(ridge(area, -10, W + 10, 52, 6, 21));
    p.setBrush(QColor(48, 48, 52));
    p.drawPath(ridge(area, -10, W + 10, 62, 5, 22));

    // The road, from the lower edge to the glow on the horizon, and its centre line.
    const double near = W * 0.7;
    QPainterPath road;
    // The edges start one pixel below the bottom and narrow to 3 pixels at the horizon point.
    road.moveTo(near - W * 0.11, area.bottom() + 1);
    road.cubicTo(near - W * 0.06, 72, horizon.x() - 14, 58, horizon.x() - 1.5, horizon.y() + 2);
    road.lineTo(horizon.x() + 1.5, horizon.y() + 2);
    road.cubicTo(horizon.x() - 4, 58, near + W * 0.05, 72, near + W * 0.11, area.bottom() + 1);
    road.closeSubpath();
    // Dark at the bottom edge, turning light where the road meets the glow.
    QLinearGradient tarmac(0, area.bottom(), 0, horizon.y());
    tarmac.setColorAt(0, QColor(96, 94, 90));
    tarmac.setColorAt(1, QColor(226, 204, 160));
    p.setBrush(tarmac);
    p.drawPath(road);
    QPainterPath centre;
    centre.moveTo(near, area.bottom() + 1);
    centre.cubicTo(near + 2, 72, horizon.x() - 9, 58, horizon.x(), horizon.y() + 2);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 236, 180, 210), 1.4, Qt::DashLine));
    p.drawPath(centre);
    // Trees along the way.
    Scatter scatter(9);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 7; ++i) {
        const double x = scatter.between(W * 0.42, W * 0.96);
        // Trees within 10% of the width from 0.74W are skipped so none sits on the road; a skipped
        // tree uses only its x value, so fewer than seven may appear.
        if (std::abs(x - W * 0.74) < W * 0.1)
            continue;
        const double h = scatter.between(8, 16);
        const double y = 64 + scatter.between(0, 12);
        p.setBrush(QColor(28, 30, 30, 230));
        // An upright ellipse for the crown, with a short trunk below it.
        p.drawEllipse(QPointF(x, y - h * 0.6), h * 0.35, h * 0.55);
        p.fillRect(QRectF(x - 0.6, y - h * 0.2, 1.2, h * 0.3), QColor(28, 30, 30));
    }
    finish(p, area, QColor(230, 210, 170, 100));
}

void paintGreatWallHeader(QPainter& p, const QRectF& area) {
    const double W = area.width();
    fillVertical(p, area,
                 {{0, QColor(44, 12, 12)},
                  {0.45, QColor(126, 42, 24)},
                  {0.72, QColor(208, 110, 48)},
                  {1, QColor(160, 70, 32)}});
    const QPointF sun(W * 0.9, 50);
    glow(p, sun, 170, QColor(255, 180, 100, 130));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 226, 170, 230));
    p.drawEllipse(sun, 13, 13);
    p.setBrush(QColor(132, 56, 38, 230));
    p.drawPath(ridge(area, -10, W + 10, 46, 9, 31));
    p.setBrush(QColor(88, 32, 24));
    p.drawPath(ridge(area, -10, W + 10, 58, 7, 32));

    // The front ridge with the wall running along its crest.
    QPainterPath crest;
    crest.moveTo(W * 0.4, area.bottom() + 2);
    crest.cubicTo(W * 0.48, 66, W * 0.55, 40, W * 0.63, 44);
    crest.cubicTo(W * 0.7, 48, W * 0.75, 30, W * 0.84, 36);
    crest.cubicTo(W * 0.92, 41, W * 0.96, 56, W + 10, 58);
    QPainterPath front = crest;
    front.lineTo(W + 10, area.bottom() + 2);
    front.closeSubpath();
    QLinearGradient hill(0, 30, 0, area.bottom());
    hill.setColorAt(0, QColor(58, 20, 14));
    hill.setColorAt(1, QColor(26, 8, 6));
    p.setBrush(hill);
    p.drawPath(front);

    // The wall sits 2 pixels below the crest; a dark 6-pixel stroke under a lighter 3.6-pixel
    // stroke shifted up by 1 leaves a dark edge below it.
    QPainterPath wall = crest.translated(0, 2);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(70, 30, 20), 6, Qt::SolidLine, Qt::FlatCap));
    p.drawPath(wall);
    p.setPen(QPen(QColor(214, 150, 100), 3.6, Qt::SolidLine, Qt::FlatCap));
    p.drawPath(wall.translated(0, -1));
    // Battlements along the top of the wall.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(226, 166, 116));
    const double length = wall.length();
    // One merlon every 5.5 pixels along the wall, starting 3 pixels in; percentAtLength turns the
    // distance into the fraction that pointAtPercent takes.
    for (double d = 3; d < length; d += 5.5) {
        const QPointF at = wall.pointAtPercent(wall.percentAtLength(d));
        p.drawRect(QRectF(at.x() - 1.3, at.y() - 5.6, 2.6, 2.8));
    }
    // Watchtowers.
    for (const double share : {0.2, 0.47, 0.68, 0.88}) {
        const QPointF at = wall.pointAtPercent(share);
        p.setBrush(QColor(206, 140, 92));
        p.drawRect(QRectF(at.x() - 6, at.y() - 14, 12, 12));
        p.setBrush(QColor(70, 26, 18));
        p.drawRoundedRect(QRectF(at.x() - 1.6, at.y() - 10, 3.2, 5), 1.4, 1.4);
        QPainterPath roof;
        roof.moveTo(at.x() - 8.5, at.y() - 13.5);
        // Two curves meet at the peak 20 pixels above the wall point, giving a roof with a curved
        // rise.
        roof.quadTo(at.x(), at.y() - 16, at.x(), at.y() - 20);
        roof.quadTo(at.x(), at.y() - 16, at.x() + 8.5, at.y() - 13.5);
        roof.closeSubpath();
        p.setBrush(QColor(120, 46, 28));
        p.drawPath(roof);
    }
    finish(p, area, QColor(240, 160, 100, 110));
}

void paintLoveHeader(QPainter& p, const QRectF& area) {
    const double W = area.width();
    fillVertical(p, area,
                 {{0, QColor(112, 18, 42)}, {0.6, QColor(74, 10, 28)}, {1, QColor(44, 6, 16)}});
    glow(p, QPointF(W * 0.76, 44), 240, QColor(255, 90, 130, 110));

    // Soft out-of-focus lights.
    Scatter scatter(17);
    // Each light takes four values in turn (x, y, radius, alpha), so the heart positions further
    // on depend on this count.
    for (int i = 0; i < 22; ++i) {
        const QPointF at(scatter.between(W * 0.4, W), scatter.between(0, 88));
        const double r = scatter.between(4, 16);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 170, 190, int(scatter.between(14, 40))));
        p.drawEllipse(at, r, r);
    }
    // A ribbon of light and the hearts.
    QPainterPath ribbon;
    ribbon.moveTo(W * 0.42, 78);
    ribbon.cubicTo(W * 0.58, 30, W * 0.7, 90, W * 0.86, 36);
    ribbon.cubicTo(W * 0.92, 18, W * 0.97, 26, W + 10, 14);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 200, 215, 110), 1.4));
    p.drawPath(ribbon);
    // A wide faint stroke over the thin one gives the ribbon a halo.
    p.setPen(QPen(QColor(255, 200, 215, 50), 4));
    p.drawPath(ribbon);

    const QPointF big(W * 0.8, 52);
    glow(p, big, 46, QColor(255, 120, 150, 120));
    // The fill runs top to bottom over ±20 pixels around the heart's centre, which covers its
    // 34-pixel height.
    QLinearGradient fill(big.x(), big.y() - 20, big.x(), big.y() + 20);
    fill.setColorAt(0, QColor(255, 120, 150));
    fill.setColorAt(1, QColor(200, 20, 60));
    p.setBrush(fill);
    p.setPen(QPen(QColor(255, 220, 230, 200), 1.2));
    p.drawPath(heart(big, 34));
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 6; ++i) {
        const QPointF at(scatter.between(W * 0.5, W * 0.97), scatter.between(22, 76));
        // Small hearts within 30 pixels of the big one horizontally are skipped so they do not
        // overlap it; a skipped heart has used only x and y.
        if (std::abs(at.x() - big.x()) < 30)
            continue;
        p.setBrush(QColor(255, 150, 175, int(scatter.between(120, 220))));
        p.drawPath(heart(at, scatter.between(7, 14)));
    }
    // Runs last so the veil and edge line lie over the whole scene.
    finish(p, area, QColor(255, 170, 190, 110));
}

} // namespace zorvane::ui
