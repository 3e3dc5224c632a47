/*
 * Renders the frame into an off-screen image in window coordinates. A whole paint draws the cached
 * header, the body fill and the border, then saves both strips' backgrounds before drawing the
 * icon, title, footer, title buttons and tabs over them. A partial paint of the title-button or
 * tab strip starts from that strip's saved background and redraws only its buttons or tabs, so
 * hover changes skip the header. The header is cached separately, keyed on skin, width and ratio.
 * The backgrounds match only the skin, size and ratio of the last whole paint; otherwise paint
 * falls back to a whole paint.
 */
#include "ui/frame/ChromePainter.h"

#include "ui/frame/ChromeArt.h"
#include "ui/frame/ChromeGeometry.h"
#include "ui/skins/Skin.h"

#include <QFontMetricsF>
#include <QPainter>

namespace zorvane::ui {
namespace {

// This is the header band's height; the body fill starts below it.
constexpr int kHeaderHeight = 88;
// The body colour is blended at this alpha over the black fill of blankImage.
constexpr int kBodyAlpha = 250;
const QColor kBorder(50, 50, 50);

QFont chromeFont(int pixelSize, QFont::Weight weight = QFont::Normal) {
    QFont font(QStringLiteral("Noto Sans CJK SC"));
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    return font;
}

// White text with a soft shadow, so it reads on the bright parts of a header too.
void drawShadowedText(QPainter& p, const QRectF& box, int flags, const QString& text) {
    p.setPen(QColor(0, 0, 0, 140));
    p.drawText(box.translated(1, 1), flags, text);
    p.setPen(Qt::white);
    p.drawText(box, flags, text);
}

// The image has the region's size in device pixels, so 800 x 600 at ratio 1.5 gives 1200 x 900. It
// is filled black so the translucent body always has the same colour beneath it.
QImage blankImage(QSize size, qreal dpr) {
    QImage image((QSizeF(size) * dpr).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::black);
    return image;
}

// Copies a window-coordinate rectangle out of a device-pixel image. toAlignedRect rounds outward,
// so at fractional ratios the copy covers every device pixel the rectangle touches.
QImage cut(const QImage& image, const QRect& rect, qreal dpr) {
    QImage part = image.copy(
        QRectF(QPointF(rect.topLeft()) * dpr, QSizeF(rect.size()) * dpr).toAlignedRect());
    part.setDevicePixelRatio(dpr);
    return part;
}

} // namespace

// The two strips reuse the rectangles that the hit tests and repaint requests use; Whole covers
// the entire window.
QRect chromeRegionRect(ChromeRegion region, QSize window) {
    switch (region) {
    case ChromeRegion::TitleButtons:
        return titleStripRect(window.width());
    case ChromeRegion::TabStrip:
        return tabStripRect(window.width());
    case ChromeRegion::Whole:
        break;
    }
    return QRect(QPoint(0, 0), window);
}

// The skin is compared by pointer. A null button background means no whole paint has happened yet.
bool ChromePainter::hasBackgroundsFor(const ChromeView& view, qreal dpr) const {
    return !m_buttonBackground.isNull() && m_backgroundSkin == view.skin &&
           m_backgroundSize == view.size && m_buttonBackground.devicePixelRatio() == dpr;
}

QImage ChromePainter::paint(ChromeRegion region, const ChromeView& view, qreal dpr) {
    // A partial paint has nothing to start from without matching backgrounds, so it is widened to
    // the whole window.
    if (region != ChromeRegion::Whole && !hasBackgroundsFor(view, dpr))
        region = ChromeRegion::Whole;
    const QRect rect = chromeRegionRect(region, view.size);
    QImage image = blankImage(rect.size(), dpr);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                           QPainter::SmoothPixmapTransform);
    // Translating by the region's top-left lets every helper draw in window coordinates; the
    // background drawn at rect.topLeft() therefore lands at the image's origin.
    painter.translate(-rect.topLeft());
    switch (region) {
    case ChromeRegion::Whole:
        paintWhole(painter, image, view, dpr);
        paintTitleButtons(painter, view);
        paintTabs(painter, view);
        break;
    case ChromeRegion::TitleButtons:
        painter.drawImage(rect.topLeft(), m_buttonBackground);
        paintTitleButtons(painter, view);
        break;
    case ChromeRegion::TabStrip:
        painter.drawImage(rect.topLeft(), m_tabBackground);
        paintTabs(painter, view);
        break;
    }
    return image;
}

const QImage& ChromePainter::header(const ChromeView& view, qreal dpr) {
    const QSize size(view.size.width(), kHeaderHeight);
    // The header is rebuilt only when the skin, the ratio or the width changes. With no skin it
    // stays black.
    if (m_headerSkin != view.skin || m_header.isNull() || m_header.devicePixelRatio() != dpr ||
        m_header.deviceIndependentSize() != QSizeF(size)) {
        m_header = blankImage(size, dpr);
        QPainter painter(&m_header);
        painter.setRenderHint(QPainter::Antialiasing);
        if (view.skin)
            view.skin->paintHeader(painter, QRectF(QPointF(0, 0), QSizeF(size)));
        m_headerSkin = view.skin;
    }
    return m_header;
}

void ChromePainter::paintWhole(QPainter& p, QImage& image, const ChromeView& view, qreal dpr) {
    const int W = view.size.width();
    const int H = view.size.height();
    p.drawImage(QPoint(0, 0), header(view, dpr));
    QColor body = view.skin ? view.skin->colour : QColor(Qt::black);
    body.setAlpha(kBodyAlpha);
    p.fillRect(QRect(-1, kHeaderHeight, W + 1, H - kHeaderHeight), body);
    // The border follows the window's rounded shape (square while maximised).
    p.setPen(kBorder);
    p.setBrush(Qt::NoBrush);
    // Maximised, the border is a crisp 1-pixel square drawn without antialiasing. Otherwise the
    // half-pixel offset centres the 1-pixel pen on the outermost pixel row and column.
    if (view.maximised) {
        p.setRenderHint(QPainter::Antialiasing, false);
        p.drawRect(QRect(0, 0, W - 1, H - 1));
    } else {
        p.drawRoundedRect(QRectF(0.5, 0.5, W - 1, H - 1), kWindowCornerRadius, kWindowCornerRadius);
    }

    // The backgrounds of the two strips, before the buttons and tabs are drawn over them.
    p.end();
    m_buttonBackground = cut(image, titleStripRect(W), dpr);
    m_tabBackground = cut(image, tabStripRect(W), dpr);
    m_backgroundSkin = view.skin;
    m_backgroundSize = view.size;
    // Reopening the painter drops the earlier render hints, so they are set again.
    p.begin(&image);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                     QPainter::SmoothPixmapTransform);

    paintProgramIcon(p, QRectF(6, 6, 16, 16));
    p.setFont(chromeFont(13, QFont::DemiBold));
    drawShadowedText(p, QRectF(26, 4, W - 200, 20), Qt::AlignLeft | Qt::AlignVCenter, view.title);
    p.setFont(chromeFont(13));
    p.setPen(QColor(255, 255, 255, 210));
    p.drawText(QRectF(6, H - 21, W - 12, 18), Qt::AlignLeft | Qt::AlignVCenter, view.footer);
}

void ChromePainter::paintTitleButtons(QPainter& p, const ChromeView& view) const {
    const int W = view.size.width();
    // A hovered button 3 gets no highlight while the tray button is not offered; the strip then
    // draws it faint.
    const bool offered = view.hoveredButton != 3 || view.trayButton;
    if (view.hoveredButton >= 1 && view.hoveredButton <= kTitleButtonCount && offered)
        paintTitleButtonHighlight(p, titleButtonRect(view.hoveredButton, W), view.hoveredButton,
                                  view.buttonPressed);
    // The highlight is drawn first so the glyphs lie over it. The strip is drawn one pixel below
    // its repaint rectangle.
    paintTitleButtonStrip(p, QRectF(titleStripRect(W).translated(0, 1)), view.maximised,
                          view.trayButton);
}

void ChromePainter::paintTabs(QPainter& p, const ChromeView& view) const {
    // Clipping keeps tabs that reach past the window's width out of the rest of the frame.
    p.save();
    p.setClipRect(tabStripRect(view.size.width()));
    for (int n = 1; n <= view.tabs.size(); ++n) {
        const QRect slot = tabRect(n);
        // The current tab's highlight wins over hover.
        if (n == view.currentTab)
            paintTabHighlight(p, slot, true);
        else if (n == view.hoveredTab)
            paintTabHighlight(p, slot, false);
        // The 34-wide picture is centred in the 60-wide slot: (60 - 34) / 2 = 13.
        paintTabPicture(p, QRectF(QPointF(slot.left() + 13, 35), QSizeF(kTabPictureSize)),
                        view.tabs[n - 1]);
        // A caption wider than its tab is drawn smaller rather than into the next one.
        const QString& caption = view.tabs[n - 1];
        QFont font = chromeFont(12);
        const QRectF captionBox(slot.left(), 64, slot.width(), 15);
        // The font shrinks one pixel at a time while the caption is wider than the box less 2, and
        // stops at 9 pixels. A caption too wide at 12 and 11 but fitting at 10 is drawn at 10; one
        // that never fits is drawn at 9.
        for (int size = 12;
             size > 9 && QFontMetricsF(font).horizontalAdvance(caption) > captionBox.width() - 2;
             --size)
            font.setPixelSize(size - 1);
        p.setFont(font);
        drawShadowedText(p, captionBox, Qt::AlignHCenter | Qt::AlignVCenter, caption);
    }
    p.restore();
}

} // namespace zorvane::ui
