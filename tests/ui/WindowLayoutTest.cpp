// LayoutWindow against the documented figures: the start size with and without the single-bet
// panel, the 850 snap, the panel's visibility on other pages, and the trend page.

#include "ui/layout/WindowLayout.h"

#include <QTest>

using namespace zorvane::ui;

class WindowLayoutTest : public QObject {
    Q_OBJECT
private slots:
    void startSizeWithPanel() {
        // The arguments are width 1048, height 639, single-bet panel on, the prediction page
        // current and the window shown; the tests below vary one of them at a time.
        const WindowLayout layout = LayoutWindow({1048, 639, true, PageId::Prediction, true});
        QCOMPARE(layout.windowWidth, 1048);
        // The page area keeps 4 pixels clear on each side and starts at y 88: 1048 − 8 = 1040 wide
        // and 639 − 88 − 25 = 526 high.
        QCOMPARE(layout.pages, QRect(4, 88, 1040, 526));
        const PredictionLayout& page = layout.prediction;
        QCOMPARE(page.drawList, QRect(6, 32, 208, 364));
        // Play settings sit 8 pixels below the draw list's bottom, at 32 + 364 + 8 = 404.
        QCOMPARE(page.playSettings.topLeft(), QPoint(6, 32 + 364 + 8));
        QCOMPARE(page.schemeTabs, QRect(220, 8, 682, 508));
        QVERIFY(page.shrinkPanelShown);
        // The panel starts 3 pixels right of the scheme tabs, at 220 + 682 + 3 = 905, the same x
        // the search-page test expects.
        QCOMPARE(page.shrinkPanel, QRect(220 + 682 + 3, 24, 128, 493));
        QCOMPARE(page.betBox.height(), 229);
        // Controls inside the panel use the panel's own coordinates, and the three kill boxes step
        // down 48 pixels apiece (349, 397, 445).
        QCOMPARE(page.betCountLabel.top(), 297);
        QCOMPARE(page.copyButton.top(), 317);
        QCOMPARE(page.shrinkButton.top(), 317);
        QCOMPARE(page.killOddEven.top(), 349);
        QCOMPARE(page.killRun.top(), 397);
        QCOMPARE(page.killSame.top(), 445);
        // Nothing inside the panel reaches past its bottom edge.
        QVERIFY(page.killSame.bottom() < page.shrinkPanel.height());
        QVERIFY(page.betBox.top() > 0);
        QCOMPARE(page.schemePicture, QRect(221, 32, 680, 483));
        QCOMPARE(page.positionGroup, QRect(4, 5, 673, 476));
        QCOMPARE(page.report, QRect(5, 25, 661, 446));
        // The tip panel is centred across the window width: (1048 − 672) / 2 = 188.
        QCOMPARE(layout.tipPanel, QRect((1048 - 672) / 2, 224, 672, 168));
        QCOMPARE(layout.noticeBanner.topLeft(), QPoint(272, 240));
    }

    void panelOff() {
        const WindowLayout layout = LayoutWindow({960, 639, false, PageId::Prediction, true});
        // Without the panel, the scheme tabs are 728 wide in a 960-pixel window.
        QCOMPARE(layout.prediction.schemeTabs.width(), 728);
        QVERIFY(!layout.prediction.shrinkPanelShown);
    }

    void narrowWindowSnapsTo850WhenVisible() {
        // A shown window narrower than 850 widens to 850; a width of 849 with the panel off snaps
        // as well, so its page area is 850 − 8 = 842 wide.
        QCOMPARE(LayoutWindow({700, 639, true, PageId::Prediction, true}).windowWidth, 850);
        QCOMPARE(LayoutWindow({849, 639, false, PageId::Prediction, true}).pages.width(), 842);
        // Hidden (in the tray), the window may be narrower.
        QCOMPARE(LayoutWindow({700, 639, true, PageId::Prediction, false}).windowWidth, 700);
        // A width of exactly 850 is kept as given.
        QCOMPARE(LayoutWindow({850, 639, true, PageId::Prediction, true}).windowWidth, 850);
    }

    void panelPlacedButHiddenOnOtherPages() {
        const WindowLayout onSearch = LayoutWindow({1048, 639, true, PageId::Search, true});
        QVERIFY(!onSearch.prediction.shrinkPanelShown);
        // The panel keeps the prediction-page geometry even while it is hidden.
        QCOMPARE(onSearch.prediction.shrinkPanel, QRect(905, 24, 128, 493));
        QVERIFY(
            LayoutWindow({1048, 639, true, PageId::Prediction, true}).prediction.shrinkPanelShown);
    }

    void searchAndSettingsPages() {
        const WindowLayout layout = LayoutWindow({1048, 639, true, PageId::Search, true});
        // NW × NH is the page area of the 1048 × 639 window, and G is the group width with 8
        // pixels clear on each side.
        const int NW = 1040;
        const int NH = 526;
        const int G = NW - 16;
        QCOMPARE(layout.search.searchGroup, QRect(8, 6, G, 80));
        // The button columns are measured back from the group width, by 88 and 172 pixels.
        QCOMPARE(layout.search.searchButtonsLeft, G - 88);
        QCOMPARE(layout.search.verifyButtonsLeft, G - 172);
        QCOMPARE(layout.search.formulaList, QRect(8, 95, G, NH - 126));
        QCOMPARE(layout.search.hintLabel.topLeft(), QPoint(8, NH - 24));
        QCOMPARE(layout.search.first100Box.topLeft(), QPoint(NW - 398, NH - 24));
        QCOMPARE(layout.search.autoApplyBox.topLeft(), QPoint(NW - 184, NH - 24));
        QCOMPARE(layout.schemeSettings.settingsGroup.width(), G);
        QCOMPARE(layout.schemeSettings.profitList.height(), NH - 112);
        // The profit list starts 15 pixels below the bottom of the settings group.
        QCOMPARE(layout.schemeSettings.profitList.top(),
                 layout.schemeSettings.settingsGroup.height() + 15);
        QCOMPARE(layout.browser, QRect(0, 0, NW, NH));
    }

    void trendPageAndPageRulesByIdentity() {
        // The single-bet panel belongs to the prediction page, wherever the tabs put the others.
        for (PageId page : {PageId::Search, PageId::SchemeSettings, PageId::Trend, PageId::HomePage,
                            PageId::Forum})
            QVERIFY(!LayoutWindow({1048, 639, true, page, true}).prediction.shrinkPanelShown);
        const WindowLayout layout = LayoutWindow({1048, 639, true, PageId::Trend, true});
        QCOMPARE(layout.trend.controls, QRect(8, 6, 1024, 26));
        // The chart fills the page below the controls, 8 pixels clear of its bottom edge.
        QCOMPARE(layout.trend.chart, QRect(4, 38, 1032, 480));
        // QRect::bottom() is top + height − 1, so 38 + 480 = 518 = 526 − 8.
        QCOMPARE(layout.trend.chart.bottom() + 1, layout.pages.height() - 8);
    }
};

QTEST_APPLESS_MAIN(WindowLayoutTest)
#include "WindowLayoutTest.moc"
