#pragma once

// Where everything of the trend chart goes: a pure function of the number of draw rows and the
// width of the view, so the chart lays itself out once per table or resize and paints only the
// rows in sight. Tests check the figures directly.
//
// The chart has three bands stacked top to bottom: the header (position names over the digits
// 0-9), the draw rows (which scroll) and the four summary rows (which stay at the bottom, as
// the header stays at the top). Across, the period and draw columns stay at the left while the
// fifty digit columns (one block of ten per position) may scroll when the view is narrow.
// Pixels are logical (device-independent) pixels.

namespace zorvane::ui {

inline constexpr int kTrendPeriodWidth = 64;
inline constexpr int kTrendDrawWidth = 52;
inline constexpr int kTrendMinCellWidth = 16;
inline constexpr int kTrendRowHeight = 20;
inline constexpr int kTrendHeaderLineHeight = 22;
inline constexpr int kTrendSummaryRows = 4;
inline constexpr int kTrendColumns = 50; // five positions of ten digits

// The draw rows [first, end) that touch the visible band.
struct TrendRowSpan {
    int first = 0;
    int end = 0;
    friend bool operator==(const TrendRowSpan&, const TrendRowSpan&) = default;
};

struct TrendChartGeometry {
    int rows = 0;
    int periodWidth = kTrendPeriodWidth;
    int drawWidth = kTrendDrawWidth;
    int cellWidth = kTrendMinCellWidth;
    int rowHeight = kTrendRowHeight;
    int headerHeight = 2 * kTrendHeaderLineHeight;
    int footerHeight = kTrendSummaryRows * kTrendRowHeight;

    int frozenWidth() const { return periodWidth + drawWidth; }
    int contentWidth() const { return frozenWidth() + kTrendColumns * cellWidth; }
    int bodyHeight() const { return rows * rowHeight; }
    // The left edge of a digit column, counted from the left edge of the digit area.
    int columnLeft(int position, int digit) const { return (position * 10 + digit) * cellWidth; }
    // The rows seen through a band of `bandHeight` pixels scrolled down by `scrollY`.
    TrendRowSpan visibleRows(int scrollY, int bandHeight) const;
};

// The geometry for `rows` draw rows in a view `viewWidth` wide: the digit columns share the
// width (never narrower than kTrendMinCellWidth, then the digit area scrolls), and what is left
// after whole columns widens the period and draw columns so the chart fills the view.
TrendChartGeometry LayOutTrendChart(int rows, int viewWidth);

} // namespace zorvane::ui
