/*
 * Turns a scroll position into a span of rows and a view width into column widths.
 */
#include "ui/trend/TrendChartGeometry.h"

#include <algorithm>

namespace zorvane::ui {

TrendRowSpan TrendChartGeometry::visibleRows(int scrollY, int bandHeight) const {
    if (rows <= 0 || bandHeight <= 0)
        return {};
    const int first = std::clamp(scrollY / rowHeight, 0, rows);
    // Rounds up so a partly seen row counts: scrollY 30 and band 45 give (30+45+19)/20 = 4, so
    // rows 1 to 3.
    const int end = std::clamp((scrollY + bandHeight + rowHeight - 1) / rowHeight, first, rows);
    return {first, end};
}

TrendChartGeometry LayOutTrendChart(int rows, int viewWidth) {
    TrendChartGeometry geometry;
    geometry.rows = std::max(rows, 0);
    const int available = viewWidth - geometry.frozenWidth();
    geometry.cellWidth = std::max(kTrendMinCellWidth, available / kTrendColumns);
    const int spare = std::max(0, available - kTrendColumns * geometry.cellWidth);
    // An odd spare pixel goes to the period column: spare 7 gives period +4 and draw +3.
    geometry.periodWidth += spare - spare / 2;
    geometry.drawWidth += spare / 2;
    return geometry;
}

} // namespace zorvane::ui
