#pragma once

// The frame's fixed pictures, drawn by code at the sizes the frame places them (so they stay
// sharp at any device pixel ratio): the program icon (16 x 16), the title-button strip
// (148 x 19), the buttons' hover and pressed pictures (27 x 18, the close button 39 x 18),
// the tab highlights (60 x 55) and the tab pictures (34 x 30).

#include <QIcon>
#include <QRectF>
#include <QString>

class QPainter;

namespace zorvane::ui {

void paintProgramIcon(QPainter& painter, const QRectF& area);
// The program icon at the usual icon sizes, for the window and the tray.
QIcon programIcon();

// The five glyphs on their strip; `maximised` draws button 4 as "restore", `trayButton` false
// draws button 3 faint (there is no notification area to hide into).
void paintTitleButtonStrip(QPainter& painter, const QRectF& area, bool maximised,
                           bool trayButton = true);
void paintTitleButtonHighlight(QPainter& painter, const QRectF& area, int number, bool pressed);

void paintTabHighlight(QPainter& painter, const QRectF& area, bool current);
// The picture of the page with this caption; a page the frame has no picture for gets a
// plain sheet.
void paintTabPicture(QPainter& painter, const QRectF& area, const QString& caption);

} // namespace zorvane::ui
