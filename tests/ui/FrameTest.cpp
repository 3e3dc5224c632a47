// The drawn frame: hit testing and cursor zones at the documented figures, the mouse on tabs,
// title buttons, header and edges, the skins of 换肤, the page keys and what assistive
// technology sees.

#include "UiTestSupport.h"
#include "ui/frame/ChromeGeometry.h"
#include "ui/frame/ChromeWidget.h"
#include "ui/skins/Skin.h"

#include <QAccessible>
#include <QMenu>
#include <QSignalSpy>
#include <QTabWidget>

using namespace zorvane;
using namespace zorvane::ui;
using namespace zorvane::ui::test;

// Lets `CursorZone` serve as a QTest data column, so `cursorZones` can `QFETCH` it.
Q_DECLARE_METATYPE(zorvane::ui::CursorZone)

namespace {

// Every hit-test figure below comes from this size. For example, the title strip starts at 1048 −
// 158 = 890 and the bottom band at 639 − 6 = 633. Changing the size means changing the tables.
const QSize kStartSize(1048, 639); // the start size with the single-bet panel

// A shown window of the start size, its frame, and its page container.
struct ShownWindow {
    UiFixture fixture;
    ChromeWidget* chrome;
    QTabWidget* pages;
    // Each test builds its own fixture and window. It waits until the window is exposed, so grabs
    // and synthetic mouse events reach a mapped window.
    ShownWindow() {
        fixture.window().resize(kStartSize);
        fixture.window().move(100, 100);
        fixture.window().show();
        QVERIFY2(QTest::qWaitForWindowExposed(&fixture.window()), "window shown");
        chrome = fixture.window().chrome();
        pages = fixture.control<QTabWidget>(QStringLiteral("选择夹_导航"));
    }
};

// Collects the text of every checked skin action. Comparing the result with a one-item list proves
// exactly one item is checked.
QStringList checkedSkins(const ChromeWidget& chrome) {
    QStringList checked;
    for (const QAction* action : chrome.skinMenu()->actions())
        if (action->isChecked())
            checked.append(action->text());
    return checked;
}

} // namespace

class FrameTest : public QObject {
    Q_OBJECT
private slots:
    // The rows follow `titleStripRect(1048)` = (890, 0, 148, 19), which spans x 890–1037 and y
    // 0–18. The tab rows follow `tabRect(2)` = (70, 28, 60, 55).
    void titleButtonsAndTabsAtWidth1048_data() {
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("tab");
        // X = W - 158 = 890; the close picture is drawn from x = 998.
        QTest::newRow("close") << QPoint(1000, 10) << 5 << 0;
        QTest::newRow("button 2") << QPoint(920, 10) << 2 << 0;
        QTest::newRow("button 1") << QPoint(900, 10) << 1 << 0;
        QTest::newRow("button 4 picture") << QPoint(990, 10) << 4 << 0;
        // x 891 is inside the strip, yet the row expects no button there: the strip has space to
        // the left of button 1.
        QTest::newRow("left of the strip") << QPoint(891, 10) << 0 << 0;
        QTest::newRow("right of the strip") << QPoint(1040, 10) << 0 << 0;
        // The strip is 19 rows tall (y 0–18), so y 19 is already outside it.
        QTest::newRow("below the strip") << QPoint(1000, 19) << 0 << 0;
        QTest::newRow("tab 1") << QPoint(36, 50) << 0 << 1;
        QTest::newRow("tab 2 drawn from 70") << QPoint(70, 50) << 0 << 2;
        QTest::newRow("tab 5") << QPoint(319, 50) << 0 << 5;
        // Tab 5 is expected to reach x 319, so x 320 belongs to no tab.
        QTest::newRow("right of the tabs") << QPoint(320, 50) << 0 << 0;
        // y 30 lies inside the drawn tab rect, which starts at 28, yet the row expects no tab. The
        // tab hit area is therefore shorter than the drawn tab.
        QTest::newRow("above the tabs") << QPoint(36, 30) << 0 << 0;
        QTest::newRow("below the tabs") << QPoint(36, 85) << 0 << 0;
    }
    void titleButtonsAndTabsAtWidth1048() {
        QFETCH(QPoint, at);
        QFETCH(int, button);
        QFETCH(int, tab);
        // Both hit tests run on the same point, so each row fixes the button answer and the tab
        // answer for that point.
        QCOMPARE(titleButtonAt(at, kStartSize.width()), button);
        QCOMPARE(tabAt(at, 5), tab);
        if (button)
            QVERIFY(titleButtonRect(button, kStartSize.width()).contains(at));
        if (tab)
            QVERIFY(tabRect(tab).adjusted(-2, 0, 2, 0).contains(at.x(), 40));
    }

    void drawnPlacesAtWidth1048() {
        // Close ends at x 1036, one pixel inside the strip's right edge at 1037. The tab strip
        // keeps a 2 px margin on each side: 2 + 1044 = 1046 = 1048 − 2.
        QCOMPARE(titleButtonRect(5, 1048), QRect(998, 1, 39, 18));
        QCOMPARE(titleButtonRect(2, 1048), QRect(918, 1, 27, 18));
        QCOMPARE(titleStripRect(1048), QRect(890, 0, 148, 19));
        QCOMPARE(tabRect(2), QRect(70, 28, 60, 55));
        QCOMPARE(tabStripRect(1048), QRect(2, 28, 1044, 56));
    }

    void cursorZones_data() {
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<CursorZone>("zone");
        QTest::addColumn<int>("shape");
        // The top-left and bottom-right corners share the diagonal running one way, while
        // top-right and bottom-left use the other.
        const int diagonal = Qt::SizeFDiagCursor;
        QTest::newRow("top-left") << QPoint(3, 3) << CursorZone::TopLeft << diagonal;
        QTest::newRow("top") << QPoint(7, 3) << CursorZone::Top << int(Qt::SizeVerCursor);
        // Taken with "top-right" at x 1042, this row puts the right-hand corner zone at 6 px wide.
        QTest::newRow("top, last") << QPoint(1041, 6) << CursorZone::Top << int(Qt::SizeVerCursor);
        QTest::newRow("top-right")
            << QPoint(1042, 3) << CursorZone::TopRight << int(Qt::SizeBDiagCursor);
        QTest::newRow("right") << QPoint(1045, 300) << CursorZone::Right << int(Qt::SizeHorCursor);
        QTest::newRow("bottom-right") << QPoint(1045, 636) << CursorZone::BottomRight << diagonal;
        // Bottom starts at y 633 and y 632 is inside, so the bottom band is 6 rows. Top covers y
        // 0–6, so the top band is 7 rows. Likewise the left band is 7 px (x 0–6).
        QTest::newRow("bottom") << QPoint(500, 633) << CursorZone::Bottom << int(Qt::SizeVerCursor);
        QTest::newRow("bottom-left")
            << QPoint(3, 636) << CursorZone::BottomLeft << int(Qt::SizeBDiagCursor);
        QTest::newRow("left") << QPoint(6, 7) << CursorZone::Left << int(Qt::SizeHorCursor);
        QTest::newRow("inside") << QPoint(7, 7) << CursorZone::Inside << int(Qt::ArrowCursor);
        QTest::newRow("inside, bottom")
            << QPoint(500, 632) << CursorZone::Inside << int(Qt::ArrowCursor);
    }
    void cursorZones() {
        QFETCH(QPoint, at);
        QFETCH(CursorZone, zone);
        QFETCH(int, shape);
        QCOMPARE(cursorZoneAt(at, kStartSize), zone);
        QCOMPARE(int(cursorShapeFor(zone)), shape);
    }

    // Pressing at (700, 50) in the band below the title waits for a hold before moving. Pressing
    // at (300, 15) in the title row moves at once. Pressing in the body does nothing.
    void pressActionsAndHandResizing() {
        QCOMPARE(pressActionAt({700, 50}, kStartSize, CursorZone::Inside),
                 PressAction::MoveAfterHold);
        QCOMPARE(pressActionAt({300, 15}, kStartSize, CursorZone::Inside), PressAction::Move);
        QCOMPARE(pressActionAt({3, 3}, kStartSize, CursorZone::TopLeft), PressAction::Resize);
        QCOMPARE(pressActionAt({500, 300}, kStartSize, CursorZone::Inside), PressAction::None);
        const QRect start(100, 100, 1048, 639);
        // Dragging the top-left corner by (−20, −10) moves the origin to (80, 90) and grows the
        // window to 1068 × 649, keeping the bottom-right corner fixed.
        QCOMPARE(resizedGeometry(start, CursorZone::TopLeft, {-20, -10}, {850, 400}),
                 QRect(80, 90, 1068, 649));
        // Never below the minimum; the opposite edge stays.
        QCOMPARE(resizedGeometry(start, CursorZone::Right, {-500, 0}, {850, 400}),
                 QRect(100, 100, 850, 639));
        // Dragging the top edge by +400 would leave 239 px, so the height is clamped to 400. The
        // bottom edge stays at 100 + 639 = 739, which puts y at 739 − 400 = 339.
        QCOMPARE(resizedGeometry(start, CursorZone::Top, {0, 400}, {850, 400}),
                 QRect(100, 339, 1048, 400));
    }

    // Counts whole and partial paints. Hovering a button and then a tab must raise only the
    // partial count. The frame drawn from its caches must then equal a forced whole repaint pixel
    // for pixel.
    void hoverRepaintsOnlyTheStripFromItsCache() {
        ShownWindow shown;
        ChromeWidget& chrome = *shown.chrome;
        QTRY_VERIFY(chrome.wholePaints() > 0);
        const int whole = chrome.wholePaints();
        const int partial = chrome.partialPaints();
        QTest::mouseMove(&chrome, QPoint(1000, 10));
        QTRY_COMPARE(chrome.hoveredButton(), 5);
        QTRY_VERIFY(chrome.partialPaints() > partial);
        QTest::mouseMove(&chrome, QPoint(100, 50));
        QTRY_COMPARE(chrome.hoveredButton(), 0);
        QTRY_COMPARE(chrome.hoveredTab(), 2);
        // Moving from the close button to a tab calls for at least two more partial paints: one
        // clears the button hover and one shows the tab hover.
        QTRY_VERIFY(chrome.partialPaints() > partial + 1);
        QCOMPARE(chrome.wholePaints(), whole);
        // Hover gone again: the strips painted from their caches equal a whole paint.
        QTest::mouseMove(&chrome, QPoint(500, 300));
        QTRY_COMPARE(chrome.hoveredTab(), 0);
        const QImage fromCaches = chrome.grab().toImage();
        // Selecting the current skin again forces a whole repaint without changing any colours, so
        // the two grabs can be compared.
        chrome.SelectSkin(chrome.skinIndex());
        const QImage repainted = chrome.grab().toImage();
        QVERIFY(chrome.wholePaints() > whole);
        QCOMPARE(fromCaches, repainted);
        // A hovered button and the resize cursor: the button wins inside its picture.
        QTest::mouseMove(&chrome, QPoint(1000, 3));
        QTRY_COMPARE(chrome.hoveredButton(), 5);
        QCOMPARE(chrome.cursor().shape(), Qt::ArrowCursor);
        QTest::mouseMove(&chrome, QPoint(3, 3));
        QTRY_COMPARE(chrome.cursorZone(), CursorZone::TopLeft);
        QCOMPARE(chrome.cursor().shape(), Qt::SizeFDiagCursor);
    }

    void clickingTabsSwitchesPages() {
        ShownWindow shown;
        ChromeWidget& chrome = *shown.chrome;
        // Chrome tabs count from 1 and pages from 0, so tab 3 shows page index 2. The click also
        // clears the tab hover.
        QCOMPARE(chrome.tabs().size(), shown.pages->count());
        QCOMPARE(chrome.currentTab(), 1);
        QTest::mouseMove(&chrome, tabRect(3).center());
        QTest::mouseClick(&chrome, Qt::LeftButton, {}, tabRect(3).center());
        QCOMPARE(shown.pages->currentIndex(), 2);
        QCOMPARE(chrome.currentTab(), 3);
        QCOMPARE(chrome.hoveredTab(), 0);
        // The current tab again: nothing changes, nothing moves.
        const QPoint before = shown.fixture.window().pos();
        // The press lands in the header, which can move the window, so the test checks that the
        // position does not change.
        QTest::mouseClick(&chrome, Qt::LeftButton, {}, tabRect(3).center());
        QCOMPARE(shown.pages->currentIndex(), 2);
        QCOMPARE(shown.fixture.window().pos(), before);
        // The window's own page changes move the highlight too.
        shown.fixture.window().SelectPage(1);
        QCOMPARE(chrome.currentTab(), 1);
    }

    void draggingTheHeaderMovesTheWindow() {
        ShownWindow shown;
        MainWindow& window = shown.fixture.window();
        ChromeWidget& chrome = *shown.chrome;
        const QPoint start = window.pos();
        // (300, 15) is in the title row, where a press moves at once. The window follows the
        // pointer's (40, 20) step.
        QTest::mousePress(&chrome, Qt::LeftButton, {}, QPoint(300, 15));
        QTest::mouseMove(&chrome, QPoint(340, 35));
        QTest::mouseRelease(&chrome, Qt::LeftButton, {}, QPoint(340, 35));
        QTRY_COMPARE(window.pos(), start + QPoint(40, 20));
    }

    void headerBandClickOpensTheBannerAndHoldingMoves() {
        ShownWindow shown;
        MainWindow& window = shown.fixture.window();
        ChromeWidget& chrome = *shown.chrome;
        QSignalSpy banner(&chrome, &ChromeWidget::bannerClicked);
        const QPoint start = window.pos();
        QTest::mousePress(&chrome, Qt::LeftButton, {}, QPoint(700, 50));
        // A release after 50 ms counts as a click: the banner signal fires and the window does not
        // move.
        QTest::mouseRelease(&chrome, Qt::LeftButton, {}, QPoint(700, 50), 50);
        QCOMPARE(banner.count(), 1);
        QCOMPARE(window.pos(), start);

        QTest::mousePress(&chrome, Qt::LeftButton, {}, QPoint(700, 50));
        // After a 400 ms hold, the same press moves the window by the pointer's (3, 1) step and
        // does not raise the banner.
        QTest::qWait(400);
        QTest::mouseMove(&chrome, QPoint(703, 51));
        QTest::mouseRelease(&chrome, Qt::LeftButton, {}, QPoint(703, 51));
        QCOMPARE(banner.count(), 1);
        QTRY_COMPARE(window.pos(), start + QPoint(3, 1));
    }

    void draggingACornerResizesTheWindow() {
        ShownWindow shown;
        MainWindow& window = shown.fixture.window();
        ChromeWidget& chrome = *shown.chrome;
        const QRect start = window.geometry();
        QTest::mouseMove(&chrome, QPoint(3, 3));
        QTest::mousePress(&chrome, Qt::LeftButton, {}, QPoint(3, 3));
        // The window's corner follows the pointer: in window coordinates it stays at (3, 3)
        // once the window has moved, so move by global steps.
        QTest::mouseMove(&chrome, QPoint(-17, -7));
        QTest::mouseRelease(&chrome, Qt::LeftButton, {}, QPoint(-17, -7));
        QTRY_COMPARE(window.geometry(), start.adjusted(-20, -10, 0, 0));
        // After the resize the window is 1068 × 649. The page container is 8 px narrower and 113
        // px shorter than the window: 1060 × 536.
        QCOMPARE(shown.pages->geometry().size(), QSize(1060, 536));
    }

    void titleButtonsMaximiseAndClose() {
        ShownWindow shown;
        MainWindow& window = shown.fixture.window();
        ChromeWidget& chrome = *shown.chrome;
        QSignalSpy close(&chrome, &ChromeWidget::closeRequested);
        QSignalSpy tray(&chrome, &ChromeWidget::hideToTrayRequested);
        auto click = [&](int button) {
            const QPoint at = titleButtonRect(button, chrome.width()).center();
            QTest::mouseMove(&chrome, at);
            QTest::mouseClick(&chrome, Qt::LeftButton, {}, at);
        };
        // Button 4 maximises and is then named 还原. Restoring uses `activateTitleButton`, because
        // the maximised size depends on the platform and a pointer position cannot be planned.
        click(4);
        QTRY_VERIFY(window.isMaximized());
        QCOMPARE(chrome.titleButtonName(4), QStringLiteral("还原"));
        chrome.activateTitleButton(4); // the maximised size is the platform's: no mouse here
        QTRY_VERIFY(!window.isMaximized());
        QTRY_COMPARE(chrome.size(), kStartSize);
        // Button 3 asks for the tray only where there is one (offscreen has none).
        click(3);
        QCOMPARE(tray.count(), 0);
        // With no tray, button 3 does nothing. Once the tray button is offered, the same click
        // emits the tray request once.
        chrome.setTrayButtonOffered(true);
        click(3);
        QCOMPARE(tray.count(), 1);
        // Pressed on close but released elsewhere: no close.
        const QPoint closeAt = titleButtonRect(5, chrome.width()).center();
        QTest::mouseMove(&chrome, closeAt);
        QTest::mousePress(&chrome, Qt::LeftButton, {}, closeAt);
        // A press on close with the release elsewhere does nothing. Only a full click on close
        // emits `closeRequested`.
        QTest::mouseRelease(&chrome, Qt::LeftButton, {}, QPoint(500, 300));
        QCOMPARE(close.count(), 0);
        click(5);
        QCOMPARE(close.count(), 1);
    }

    void skinMenuChecksExactlyOneItem() {
        ShownWindow shown;
        ChromeWidget& chrome = *shown.chrome;
        QMenu* menu = chrome.titleMenu();
        QVERIFY(menu->actions().contains(chrome.skinMenu()->menuAction()));
        QStringList names;
        for (const QAction* action : chrome.skinMenu()->actions())
            names.append(action->text());
        // The menu order matches the skin indices used by `kSkinFiles`. The first start has the
        // sixth skin, 蓝色经典, checked.
        QCOMPARE(names, (QStringList{QStringLiteral("爱情宣言"), QStringLiteral("万里长城"),
                                     QStringLiteral("幸福之路"), QStringLiteral("美丽黄昏"),
                                     QStringLiteral("绿色经典"), QStringLiteral("蓝色经典")}));
        QCOMPARE(checkedSkins(chrome), QStringList{QStringLiteral("蓝色经典")});

        chrome.skinMenu()->actions().at(4)->trigger();
        QCOMPARE(checkedSkins(chrome), QStringList{QStringLiteral("绿色经典")});
        QCOMPARE(chrome.bodyColour(), QColor(4, 38, 47, 250));
        // The body below the pages: the skin colour at alpha 250 over black.
        const QColor body = chrome.grab().toImage().pixelColor(600, 627);
        // Alpha 250 over black scales each channel by 250/255. So 38 gives 37.25 → 37 and 47 gives
        // 46.08 → 46, with 1 allowed either way for rounding.
        QVERIFY2(std::abs(body.red() - 4) <= 1 && std::abs(body.green() - 37) <= 1 &&
                     std::abs(body.blue() - 46) <= 1,
                 qPrintable(body.name()));
        chrome.skinMenu()->actions().at(0)->trigger();
        QCOMPARE(checkedSkins(chrome), QStringList{QStringLiteral("爱情宣言")});
        // Every start has 蓝色经典 again.
        UiFixture next;
        QCOMPARE(checkedSkins(*next.window().chrome()), QStringList{QStringLiteral("蓝色经典")});
    }

    void keysSwitchPagesAndOpenTheMenu() {
        ShownWindow shown;
        MainWindow& window = shown.fixture.window();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QWidget* focus = shown.fixture.control<QWidget>(QStringLiteral("超级列表框_Zorvane"));
        focus->setFocus();
        const int last = shown.pages->count() - 1;
        // Ctrl+Tab moves forward one page. Ctrl+Shift+Backtab moves back one and wraps from the
        // first page to the last. Each later key goes to the current focus widget, because a page
        // change can move focus.
        QTest::keyClick(focus, Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(shown.pages->currentIndex(), 1);
        QCOMPARE(window.chrome()->currentTab(), 2);
        QTest::keyClick(window.focusWidget(), Qt::Key_Backtab,
                        Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(shown.pages->currentIndex(), 0);
        QTest::keyClick(window.focusWidget(), Qt::Key_Backtab,
                        Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(shown.pages->currentIndex(), last);
        // Ctrl plus a digit picks a page directly: Ctrl+3 gives index 2 and Ctrl+1 gives index 0.
        QTest::keyClick(window.focusWidget(), Qt::Key_3, Qt::ControlModifier);
        QCOMPARE(shown.pages->currentIndex(), 2);
        QTest::keyClick(window.focusWidget(), Qt::Key_1, Qt::ControlModifier);
        QCOMPARE(shown.pages->currentIndex(), 0);
        QTest::keyClick(window.focusWidget(), Qt::Key_F10);
        QTRY_VERIFY(window.chrome()->titleMenu()->isVisible());
        window.chrome()->titleMenu()->hide();
    }

    void assistiveTechnologySeesTabsAndButtons() {
        ShownWindow shown;
        ChromeWidget& chrome = *shown.chrome;
        QAccessibleInterface* frame = QAccessible::queryAccessibleInterface(&chrome);
        QVERIFY(frame);
        // The frame has six children: child 0 is the tab list and children 1–5 are the title
        // buttons in drawn order. Only button 2, the menu, has the menu-button role.
        QCOMPARE(frame->childCount(), 6);
        QAccessibleInterface* list = frame->child(0);
        QCOMPARE(list->role(), QAccessible::PageTabList);
        QCOMPARE(list->text(QAccessible::Name), QStringLiteral("导航"));
        QCOMPARE(list->childCount(), shown.pages->count());
        for (int i = 0; i < list->childCount(); ++i) {
            QAccessibleInterface* tab = list->child(i);
            QCOMPARE(tab->role(), QAccessible::PageTab);
            QCOMPARE(tab->text(QAccessible::Name), shown.pages->tabText(i));
            // At start only the first tab is reported as selected.
            QCOMPARE(tab->state().selected, i == 0);
            QCOMPARE(list->indexOfChild(tab), i);
            QCOMPARE(tab->parent(), list);
        }
        const QStringList buttons{QStringLiteral("消息"), QStringLiteral("菜单"),
                                  QStringLiteral("隐藏到托盘"), QStringLiteral("最大化"),
                                  QStringLiteral("关闭")};
        for (int n = 1; n <= kTitleButtonCount; ++n) {
            QAccessibleInterface* button = frame->child(n);
            QCOMPARE(button->text(QAccessible::Name), buttons[n - 1]);
            QCOMPARE(button->role(), n == 2 ? QAccessible::ButtonMenu : QAccessible::PushButton);
        }
        // Pressing the third tab through its action shows the third page.
        QAccessibleInterface* third = list->child(2);
        // Pressing the tab through its accessible action switches pages just as a click does. The
        // selection moves from tab 1 to tab 3.
        third->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(shown.pages->currentIndex(), 2);
        QVERIFY(third->state().selected);
        QVERIFY(!list->child(0)->state().selected);
        const QRect on = third->rect();
        // `childAt` at the centre of the tab's reported rect returns that same tab, so the
        // reported rects agree with hit testing.
        QCOMPARE(frame->childAt(on.center().x(), on.center().y()), third);
    }
};

// `FrameTest` is declared in this `.cpp` file with `Q_OBJECT`, so the generated moc file must be
// included here. `QTEST_MAIN` creates the application and runs each private slot.
QTEST_MAIN(FrameTest)
#include "FrameTest.moc"
