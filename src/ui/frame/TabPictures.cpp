// The tab pictures: one line drawing per page, white with a warm accent, in a 34 x 30 box.

#include "ui/frame/ChromeArt.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <functional>
#include <map>

namespace zorvane::ui {
namespace {

// The warm accent shared by the pictures: the glowing point, the magnifier ring and handle, the
// gear hub, the door, the second bubble and the chart line.
const QColor kAccent(255, 204, 92);

// White at alpha 240 with round caps and joins; the width is in design-box units, so it grows with
// the painter's scale.
QPen line(double width = 1.8) {
    return QPen(QColor(255, 255, 255, 240), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// All pictures are drawn in a 34 x 30 design box; the painter is scaled to the real one.
void predictionPicture(QPainter& p) {
    // A screen with a rising line and the next point glowing.
    p.setPen(line());
    p.setBrush(QColor(255, 255, 255, 30));
    // The screen ends at y 22, where the stand at 158 begins; the foot at 157 sits at y 26.
    p.drawRoundedRect(QRectF(4, 3, 26, 19), 2.5, 2.5);
    p.drawLine(QPointF(13, 26), QPointF(21, 26));
    p.drawLine(QPointF(17, 22), QPointF(17, 26));
    QPainterPath trend;
    trend.moveTo(8, 18);
    trend.lineTo(13, 13);
    trend.lineTo(17, 15);
    trend.lineTo(24, 8);
    // The brush is cleared before the open trend path, otherwise the translucent fill from 155
    // would fill the area under the line.
    p.setBrush(Qt::NoBrush);
    p.setPen(line(1.6));
    p.drawPath(trend);
    p.setPen(Qt::NoPen);
    p.setBrush(kAccent);
    // The glowing dot sits on the trend's last point, (24, 8).
    p.drawEllipse(QPointF(24, 8), 2.6, 2.6);
}

void searchPicture(QPainter& p) {
    // A sheet of formula lines under a magnifier.
    p.setPen(line(1.4));
    p.setBrush(QColor(255, 255, 255, 30));
    p.drawRoundedRect(QRectF(4, 3, 18, 23), 2, 2);
    // Four rows 4.5 apart at y 8, 12.5, 17 and 21.5; odd rows stop at x 15 and even rows at x 18,
    // so the lengths alternate.
    for (int i = 0; i < 4; ++i)
        p.drawLine(QPointF(8, 8 + i * 4.5), QPointF(i % 2 ? 15 : 18, 8 + i * 4.5));
    p.setPen(line(2.2));
    p.setBrush(QColor(255, 204, 92, 70));
    p.drawEllipse(QPointF(22, 16), 6, 6);
    p.setPen(QPen(kAccent, 3, Qt::SolidLine, Qt::RoundCap));
    // The handle starts about 6.4 from the lens centre (a step of 4.5 on each axis), just outside
    // the ring of radius 6.
    p.drawLine(QPointF(26.5, 20.5), QPointF(31, 25));
}

void settingsPicture(QPainter& p) {
    // A gear with eight teeth.
    const QPointF centre(17, 15);
    QPainterPath gear;
    const int teeth = 8;
    // Sixteen chords, each 22.5 degrees wide: even steps at radius 11.5 form tooth tips and odd
    // steps at 8.5 form gaps, and joining each chord to the previous one draws the radial flanks;
    // for example, i = 1 spans 11.25 to 33.75 degrees at 8.5.
    for (int i = 0; i < teeth * 2; ++i) {
        const double angle = M_PI * i / teeth;
        const double inner = i % 2 ? 8.5 : 11.5;
        const double a0 = angle - M_PI / teeth / 2;
        const double a1 = angle + M_PI / teeth / 2;
        const QPointF from(centre.x() + inner * std::cos(a0), centre.y() + inner * std::sin(a0));
        const QPointF to(centre.x() + inner * std::cos(a1), centre.y() + inner * std::sin(a1));
        if (i == 0)
            gear.moveTo(from);
        else
            gear.lineTo(from);
        gear.lineTo(to);
    }
    // Closing draws the last flank, from the end of i = 15 (348.75 degrees, radius 8.5) back to
    // the first point (-11.25 degrees, radius 11.5).
    gear.closeSubpath();
    p.setPen(line(1.5));
    p.setBrush(QColor(255, 255, 255, 40));
    p.drawPath(gear);
    p.setBrush(kAccent);
    p.setPen(Qt::NoPen);
    p.drawEllipse(centre, 3.8, 3.8);
}

void homePicture(QPainter& p) {
    QPainterPath roof;
    roof.moveTo(4, 15);
    roof.lineTo(17, 4);
    roof.lineTo(30, 15);
    p.setPen(line(2));
    p.setBrush(Qt::NoBrush);
    // The roof is drawn without a brush as two strokes; the walls start at y 13, below the eaves
    // at 15, so they overlap the roof.
    p.drawPath(roof);
    p.setPen(line(1.6));
    p.setBrush(QColor(255, 255, 255, 30));
    p.drawRect(QRectF(8, 13, 18, 13));
    p.setPen(Qt::NoPen);
    p.setBrush(kAccent);
    // The door is 5 wide and centred on x 17; its bottom at 26 is flush with the wall's.
    p.drawRoundedRect(QRectF(14.5, 18, 5, 8), 1, 1);
}

void forumPicture(QPainter& p) {
    // Two speech bubbles.
    p.setPen(line(1.5));
    p.setBrush(QColor(255, 255, 255, 40));
    QPainterPath first;
    first.addRoundedRect(QRectF(3, 4, 19, 13), 4, 4);
    first.moveTo(7, 17);
    first.lineTo(6, 22);
    first.lineTo(12, 17);
    // simplified() merges the rounded box and the tail triangle into one outline, so their joint
    // is not stroked.
    p.drawPath(first.simplified());
    // The second bubble is painted after the first with a nearly opaque fill, so it covers the
    // first bubble's lower right corner.
    p.setBrush(QColor(255, 204, 92, 200));
    QPainterPath second;
    second.addRoundedRect(QRectF(13, 11, 18, 12), 4, 4);
    second.moveTo(26, 23);
    second.lineTo(28, 27);
    second.lineTo(22, 23);
    p.drawPath(second.simplified());
}

void chartPicture(QPainter& p) {
    // Axes and a zigzag of draws.
    p.setPen(line(1.6));
    p.setBrush(Qt::NoBrush);
    p.drawLine(QPointF(5, 4), QPointF(5, 26));
    p.drawLine(QPointF(5, 26), QPointF(31, 26));
    const QPointF points[] = {{9, 19}, {14, 10}, {19, 16}, {24, 7}, {29, 13}};
    p.setPen(QPen(kAccent, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(points, 5);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    for (const QPointF& point : points)
        p.drawEllipse(point, 1.8, 1.8);
}

// The fallback for any caption the map does not name.
void sheetPicture(QPainter& p) {
    p.setPen(line(1.5));
    p.setBrush(QColor(255, 255, 255, 30));
    p.drawRoundedRect(QRectF(8, 3, 18, 24), 2, 2);
    for (int i = 0; i < 3; ++i)
        p.drawLine(QPointF(12, 10 + i * 5), QPointF(22, 10 + i * 5));
}

} // namespace

// Picks the picture by exact caption; the map is built on the first call and shared afterwards.
void paintTabPicture(QPainter& p, const QRectF& area, const QString& caption) {
    static const std::map<QString, std::function<void(QPainter&)>> pictures{
        {QStringLiteral("预测窗口"), predictionPicture},
        {QStringLiteral("搜索公式"), searchPicture},
        {QStringLiteral("方案设置"), settingsPicture},
        {QStringLiteral("Marnoq主页"), homePicture},
        {QStringLiteral("经验交流"), forumPicture},
        {QStringLiteral("走势图"), chartPicture},
    };
    // save and restore keep the hint, translation and scale out of the caller's painter.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(area.topLeft());
    // The x and y scales are independent; a 68 x 60 area doubles both, so a 1.8 pen draws 3.6 px
    // wide, while unequal ratios stretch the picture.
    p.scale(area.width() / 34, area.height() / 30);
    const auto found = pictures.find(caption);
    (found != pictures.end() ? found->second : sheetPicture)(p);
    p.restore();
}

} // namespace zorvane::ui
