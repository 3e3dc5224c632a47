/*
 * Computes each control's rectangle for a window size. LayoutWindow clamps the width, derives the
 * page area NW = width − 8 and NH = height − 113 (kHeaderHeight plus kFooterHeight), and passes
 * these to one helper per page that fills its part of WindowLayout.
 */
#include "ui/layout/WindowLayout.h"

namespace zorvane::ui {
namespace {

// Design sizes of controls the layout moves but does not resize.
constexpr int kNoticeBannerWidth = 500;
constexpr int kNoticeBannerHeight = 40;
constexpr int kPlaySettingsWidth = 211;
constexpr int kPlaySettingsHeight = 112;
constexpr int kPanelInnerLeft = 6;
// Leaves 6 px on each side inside the panel: 128 − 12 = 116.
constexpr int kPanelInnerWidth = kShrinkGroupWidth - 12;
constexpr int kPanelButtonWidth = 56;
constexpr int kPanelButtonHeight = 26;
constexpr int kKillGroupHeight = 44;
constexpr int kCheckBoxWidth = 170;
constexpr int kBottomRowHeight = 20;
constexpr int kTrendControlsHeight = 26;

void layOutPrediction(const LayoutInput& input, int pagesHeight, PredictionLayout& page) {
    const int W = input.width;
    const int NH = pagesHeight;
    page.countdownLabel = QRect(8, 8, kDrawListWidth, 20);
    // With the default height of 639, NH is 526, so the list is 364 tall, its bottom is 395 and
    // the play settings start at y 404.
    page.drawList = QRect(6, 32, kDrawListWidth, NH - 162);
    page.playSettings =
        QRect(6, page.drawList.bottom() + 1 + 8, kPlaySettingsWidth, kPlaySettingsHeight);

    // The tab strip's place as the previous layout left it: left and top never change.
    const int tabLeft = kDrawListWidth + 12;
    const int tabTop = 8;
    int tabWidth = 0;
    if (input.shrinkPanelChecked) {
        // At the default width of 960, the scheme tabs are 960 − 208 − 128 − 30 = 594 wide, and
        // the panel starts at 220 + 594 + 3 = 817.
        tabWidth = W - kDrawListWidth - kShrinkGroupWidth - 30;
        const int P = NH - 33;
        page.shrinkPanel = QRect(tabLeft + tabWidth + 3, tabTop + 16, kShrinkGroupWidth, P);
        // The panel is placed whenever it is checked, but it is shown only while the prediction
        // page is current.
        page.shrinkPanelShown = input.currentPage == PageId::Prediction;
        // Rows inside the panel count from Y: with P = 493, Y is 297, the bet box is 229 tall at y
        // 64, and the three kill groups sit at 349, 397 and 445, the last one ending at 489,
        // inside P.
        const int Y = P - 196;
        const int betTop = Y - (P - 264) - 4;
        page.betBox = QRect(kPanelInnerLeft, betTop, kPanelInnerWidth, P - 264);
        page.betCountLabel = QRect(kPanelInnerLeft, Y, kPanelInnerWidth, 18);
        page.copyButton = QRect(kPanelInnerLeft, Y + 20, kPanelButtonWidth, kPanelButtonHeight);
        page.shrinkButton = QRect(kShrinkGroupWidth - kPanelInnerLeft - kPanelButtonWidth, Y + 20,
                                  kPanelButtonWidth, kPanelButtonHeight);
        page.killOddEven = QRect(kPanelInnerLeft, Y + 52, kPanelInnerWidth, kKillGroupHeight);
        page.killRun = QRect(kPanelInnerLeft, Y + 100, kPanelInnerWidth, kKillGroupHeight);
        page.killSame = QRect(kPanelInnerLeft, Y + 148, kPanelInnerWidth, kKillGroupHeight);
    } else {
        tabWidth = W - kDrawListWidth - 24;
        // When unchecked, the panel and its inner rectangles are not set here, and the tabs take
        // the panel's width as well.
        page.shrinkPanelShown = false;
    }
    // Each rectangle is relative to the one before it: the picture box is inset 1 px at the sides
    // and 24 px at the top of the tabs, the position group sits inside the picture, and the report
    // sits inside the group.
    page.schemeTabs = QRect(tabLeft, tabTop, tabWidth, NH - 18);
    page.schemePicture = QRect(page.schemeTabs.left() + 1, page.schemeTabs.top() + 24,
                               page.schemeTabs.width() - 2, page.schemeTabs.height() - 25);
    page.positionGroup =
        QRect(4, 5, page.schemePicture.width() - 7, page.schemePicture.height() - 7);
    page.report = QRect(5, 25, page.positionGroup.width() - 12, page.positionGroup.height() - 30);
}

void layOutSearch(int NW, int NH, SearchLayout& page) {
    const int G = NW - 16;
    page.searchGroup = QRect(8, 6, G, kSearchGroupHeight);
    // Both lefts are measured inside the group, from its width G.
    page.searchButtonsLeft = G - 88;
    page.verifyButtonsLeft = G - 172;
    page.formulaList = QRect(page.searchGroup.left(), kSearchGroupHeight + 15, G, NH - 126);
    // The bottom row lies at NH − 24, and the hint label runs up to 16 px before the first check
    // box at NW − 398.
    page.hintLabel = QRect(8, NH - 24, NW - 398 - 16, kBottomRowHeight);
    page.first100Box = QRect(NW - 398, NH - 24, kCheckBoxWidth, kBottomRowHeight);
    page.autoApplyBox = QRect(NW - 184, NH - 24, kCheckBoxWidth, kBottomRowHeight);
}

} // namespace

WindowLayout LayoutWindow(const LayoutInput& given) {
    LayoutInput input = given;
    // A hidden window keeps its narrower width; windowWidth reports the value actually used.
    if (input.width < kMinimumWindowWidth && input.windowVisible)
        input.width = kMinimumWindowWidth;

    WindowLayout layout;
    layout.windowWidth = input.width;
    const int NW = input.width - 8;
    const int NH = input.height - 113;
    layout.noticeBanner = QRect(272, 240, kNoticeBannerWidth, kNoticeBannerHeight);
    layout.pages = QRect(4, kHeaderHeight, NW, NH);
    // The tip panel is centred horizontally, for example (960 − 672) / 2 = 144; its y and the
    // banner's y are fixed.
    layout.tipPanel =
        QRect((input.width - kTipPanelWidth) / 2, 224, kTipPanelWidth, kTipPanelHeight);

    layOutPrediction(input, NH, layout.prediction);
    layOutSearch(NW, NH, layout.search);
    layout.schemeSettings.settingsGroup = QRect(8, 6, NW - 16, kSchemeSettingsGroupHeight);
    layout.schemeSettings.profitList = QRect(8, kSchemeSettingsGroupHeight + 15, NW - 16, NH - 112);
    layout.trend.controls = QRect(8, 6, NW - 16, kTrendControlsHeight);
    layout.trend.chart =
        QRect(4, 6 + kTrendControlsHeight + 6, NW - 8, NH - kTrendControlsHeight - 20);
    layout.browser = QRect(0, 0, NW, NH);
    return layout;
}

} // namespace zorvane::ui
