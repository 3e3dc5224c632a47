/*
 * Makes the frame's pictures by driving the shown window with QTest pointer moves and short waits,
 * grabbing it, and cropping or stitching the grabs into sheets that go out through the caller's
 * `save`. `windowImage` and `crop` are shared by every shot, and `moveAway` clears any hover
 * first. Each shot puts back what it changed: the default skin, the pointer off the frame, or the
 * menus hidden. So the shots can run one after another on the same window in any order.
 * `shootFrameAtRatio2` paints a hand-built view with `ChromePainter` instead of grabbing the
 * window.
 */
#include "FrameShots.h"

#include "ui/MainWindow.h"
#include "ui/frame/ChromeGeometry.h"
#include "ui/frame/ChromePainter.h"
#include "ui/frame/ChromeWidget.h"
#include "ui/skins/Skin.h"

#include <QMenu>
#include <QPainter>
#include <QTest>

namespace zorvane::ui {
namespace {

// File suffixes by skin index. `shootSkins` reads entry `i` for each `i` below `skins().size()`,
// so this list must keep the same order and at least as many entries as `skins()`.
const char* const kSkinFiles[] = {"love", "great-wall", "road", "dusk", "green", "blue"};

QImage windowImage(MainWindow& window) {
    return window.grab().toImage();
}

// A part of a grabbed image, in window coordinates (the image may have more pixels).
QImage crop(const QImage& image, const QRect& rect) {
    // Window coordinates become image pixels by scaling with the ratio. At ratio 2 the rect (0, 0,
    // 100, 50) copies pixels (0, 0, 200, 100). `toAlignedRect` rounds outward when a fractional
    // ratio such as 1.5 gives non-whole pixels.
    const qreal dpr = image.devicePixelRatio();
    QImage part = image.copy(
        QRectF(QPointF(rect.topLeft()) * dpr, QSizeF(rect.size()) * dpr).toAlignedRect());
    part.setDevicePixelRatio(dpr);
    return part;
}

// The pointer leaves the frame, so no hover is left over from the previous shot.
void moveAway(ChromeWidget& chrome) {
    // Ten pixels above the bottom edge, in the middle, is inside the body: away from the title
    // strip and the tabs, and clear of the resize bands.
    QTest::mouseMove(&chrome, QPoint(chrome.width() / 2, chrome.height() - 10));
    QTest::qWait(20);
}

} // namespace

void shootSkins(MainWindow& window, const SaveShot& save) {
    ChromeWidget& chrome = *window.chrome();
    moveAway(chrome);
    const int count = static_cast<int>(skins().size());
    // The sheet stacks one band per skin, `kBand` logical pixels tall. With six skins that is 600
    // logical rows, multiplied by the window's ratio to get the image size.
    constexpr int kBand = 100; // the header and a little of the body
    const qreal dpr = window.devicePixelRatioF();
    QImage headers((QSizeF(window.width(), kBand * count) * dpr).toSize(), QImage::Format_RGB32);
    headers.setDevicePixelRatio(dpr);
    QPainter painter(&headers);
    for (int i = 0; i < count; ++i) {
        chrome.SelectSkin(i);
        // Lets the repaint for the new skin land before the grab.
        QTest::qWait(50);
        const QImage shot = windowImage(window);
        save(shot,
             QStringLiteral("20-skin-%1-%2").arg(i + 1).arg(QString::fromLatin1(kSkinFiles[i])));
        painter.drawImage(QPoint(0, i * kBand), crop(shot, QRect(0, 0, window.width(), kBand)));
    }
    painter.end();
    save(headers, QStringLiteral("20-skins-headers"));
    // Puts the default skin back, so later shots see the window as it starts.
    chrome.SelectSkin(defaultSkinIndex());
}

void shootTitleButtons(MainWindow& window, const SaveShot& save) {
    // One picture: the strip at rest, then each button hovered, then each pressed, 4x.
    ChromeWidget& chrome = *window.chrome();
    const int W = chrome.width();
    // Widened by 6 px on each side and 6 px below, so the shot shows the frame around the buttons
    // as well as the strip.
    const QRect strip = titleStripRect(W).adjusted(-6, 0, 6, 6);
    constexpr int kScale = 4;
    // One row at rest, one per hovered button and one per pressed button. With five title buttons
    // that is 1 + 5 + 5 = 11.
    QImage sheet(strip.width() * kScale, strip.height() * kScale * 11, QImage::Format_RGB32);
    QPainter painter(&sheet);
    int row = 0;
    auto capture = [&] {
        QTest::qWait(30);
        const QImage part = crop(windowImage(window), strip);
        // The target rect is `kScale` times the strip, so `drawImage` enlarges the crop 4x
        // whatever the window's ratio is.
        painter.drawImage(
            QRect(0, row * strip.height() * kScale, sheet.width(), strip.height() * kScale), part);
        ++row;
    };
    moveAway(chrome);
    capture();
    for (int n = 1; n <= kTitleButtonCount; ++n) {
        QTest::mouseMove(&chrome, titleButtonRect(n, W).center());
        capture();
    }
    for (int n = 1; n <= kTitleButtonCount; ++n) {
        QTest::mouseMove(&chrome, titleButtonRect(n, W).center());
        // The pointer is moved onto the button before the press, so the button shows its pressed
        // look together with its hover.
        QTest::mousePress(&chrome, Qt::LeftButton, {}, titleButtonRect(n, W).center());
        capture();
        // Released away from the button: no action.
        QTest::mouseRelease(&chrome, Qt::LeftButton, {}, QPoint(W / 2, chrome.height() - 10));
    }
    painter.end();
    save(sheet, QStringLiteral("21-title-buttons-rest-hover-pressed"));
    moveAway(chrome);
}

void shootTabHover(MainWindow& window, const SaveShot& save) {
    ChromeWidget& chrome = *window.chrome();
    QTest::mouseMove(&chrome, tabRect(3).center());
    QTest::qWait(30);
    save(crop(windowImage(window), QRect(0, 0, chrome.width(), 96)),
         QStringLiteral("22-tab-hover"));
    moveAway(chrome);
}

void shootTitleMenu(MainWindow& window, const SaveShot& save) {
    ChromeWidget& chrome = *window.chrome();
    // Button 2 opens the title menu. The menus are separate top-level windows, so the window grab
    // below does not contain them.
    chrome.activateTitleButton(2);
    QTest::qWait(100);
    QMenu* menu = chrome.titleMenu();
    QMenu* skinMenu = chrome.skinMenu();
    menu->setActiveAction(skinMenu->menuAction());
    // Highlights the 换肤 item and opens its submenu at the top-right corner of that item's row.
    skinMenu->popup(menu->mapToGlobal(menu->actionGeometry(skinMenu->menuAction()).topRight()));
    QTest::qWait(200);
    QImage shot = windowImage(window);
    QPainter painter(&shot);
    // Each menu's grab is drawn over the window shot at its screen position mapped into window
    // coordinates.
    painter.drawPixmap(window.mapFromGlobal(menu->pos()), menu->grab());
    painter.drawPixmap(window.mapFromGlobal(skinMenu->pos()), skinMenu->grab());
    painter.end();
    save(shot, QStringLiteral("23-title-menu-skins"));
    skinMenu->hide();
    menu->hide();
}

void shootFrameAtRatio2(MainWindow& window, const SaveShot& save) {
    ChromeWidget& chrome = *window.chrome();
    // Built by hand, not read from the widget, so the hover and current-tab values are fixed. It
    // is painted at ratio 2 whatever the screen's ratio is.
    ChromeView view;
    view.size = QSize(chrome.width(), 200);
    view.skin = &skins()[static_cast<std::size_t>(chrome.skinIndex())];
    view.title = window.chrome()->accessibleName();
    view.footer = QStringLiteral("数据仅供参考，理性投注");
    view.tabs = chrome.tabs();
    view.currentTab = 1;
    view.hoveredTab = 2;
    view.hoveredButton = 5;
    ChromePainter painter;
    save(painter.paint(ChromeRegion::Whole, view, 2.0), QStringLiteral("24-frame-at-ratio-2"));
}

} // namespace zorvane::ui
