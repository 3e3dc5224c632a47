#pragma once

// Where every control of the main window goes for a window size: a pure function of the
// window's width and height, whether the single-bet panel is shown and which page is current.
// The window calls LayoutWindow on every resize and hands each page its part of the result;
// nothing here touches a widget, so tests check the figures directly.
//
// Coordinates are pixels relative to the parent (the window, a page or a group box). Sizes the
// layout does not change keep their design values, which are the constants below.

#include <QRect>

namespace zorvane::ui {

inline constexpr int kMinimumWindowWidth = 850;
inline constexpr int kHeaderHeight = 88; // caption strip and navigation tab bar above the pages
inline constexpr int kFooterHeight = 25; // footer text below the pages
inline constexpr int kDrawListWidth = 208;
inline constexpr int kShrinkGroupWidth = 128;
inline constexpr int kTipPanelWidth = 672;
inline constexpr int kTipPanelHeight = 168;
inline constexpr int kSearchGroupHeight = 80;
inline constexpr int kSchemeSettingsGroupHeight = 88;

// The pages of 选择夹_导航 by what they are, not by their place in the tab order: rules such as
// "the single-bet panel shows on the prediction page only" hold wherever a page sits.
enum class PageId { Prediction, Search, SchemeSettings, Trend, HomePage, Forum };

struct LayoutInput {
    int width = 960;                         // W: the window's width
    int height = 639;                        // H: the window's height
    bool shrinkPanelChecked = true;          // 选择框_单式缩水
    PageId currentPage = PageId::Prediction; // of 选择夹_导航
    bool windowVisible = true;               // the 850 minimum applies only to a visible window
};

// Page 0 "预测窗口".
struct PredictionLayout {
    QRect countdownLabel; // 标签_开奖剩余时间
    QRect drawList;       // 超级列表框_Zorvane
    QRect playSettings;   // 分组框_玩法设置
    QRect schemeTabs;     // 高级选择夹_方案_Zorvane
    QRect schemePicture;  // 图片框_方案_Zorvane, on the page
    QRect positionGroup;  // 分组框_预测号码位置, inside the picture box
    QRect report;         // 超级编辑框1, inside the position group
    bool shrinkPanelShown = false;
    QRect shrinkPanel; // 分组框_单式缩水设置 (placed even while hidden)
    // Inside the panel:
    QRect betBox;        // 编辑框_单式投注号码
    QRect betCountLabel; // 透明标签_单式投注数量
    QRect copyButton;    // 按钮_复制投注号码
    QRect shrinkButton;  // 按钮_开始缩水
    QRect killOddEven;   // 分组框_杀奇偶
    QRect killRun;       // 分组框_杀连号
    QRect killSame;      // 分组框_杀叠号
};

// Page 1 "搜索公式".
struct SearchLayout {
    QRect searchGroup;     // 分组框_搜索公式
    int searchButtonsLeft; // 按钮_搜索公式, 按钮_搜索公式2 (inside the group)
    int verifyButtonsLeft; // 按钮_验证公式, 按钮_验证公式2
    QRect formulaList;     // 超级列表框_Zorvane_公式
    QRect hintLabel;       // 标签_公式提示文本
    QRect first100Box;     // 选择框_显示前100条数据
    QRect autoApplyBox;    // 选择框_搜索后自动应用到方案
};

// Page 2 "方案设置".
struct SchemeSettingsLayout {
    QRect settingsGroup; // 分组框_方案设置
    QRect profitList;    // 超级列表框_Zorvane_方案设置
};

// Page "走势图".
struct TrendLayout {
    QRect controls; // the strip of the range selector, the summary and 按钮_导出走势图
    QRect chart;    // 图表_走势图
};

struct WindowLayout {
    int windowWidth = 0; // differs from the input width when the window snapped to 850
    QRect pages;         // 选择夹_导航
    QRect noticeBanner;  // 图片框_复制方案 (its resting place; a notice moves it)
    QRect tipPanel;      // 图片框_提示信息
    PredictionLayout prediction;
    SearchLayout search;
    SchemeSettingsLayout schemeSettings;
    TrendLayout trend;
    QRect browser; // the two web pages
};

WindowLayout LayoutWindow(const LayoutInput& input);

} // namespace zorvane::ui
