/*
 * Serves as the main window's frameless chrome: it makes the window frameless and gives it its
 * icon and rounded mask, and it draws the frame from the ChromeView kept in m_view. Setters and
 * mouse handlers change m_view, then ask for either a whole repaint or one strip's repaint;
 * paintEvent brings the cached m_frame up to date through ChromePainter and copies the damaged
 * rectangle to the screen. Hover tracks the zone, button and tab under the pointer. A press
 * highlights a button, switches tabs, or starts a move or resize, preferring the system's own and
 * otherwise dragging by hand; a release triggers buttons and short banner clicks.
 */
#include "ui/frame/ChromeWidget.h"

#include "ui/frame/ChromeAccessible.h"
#include "ui/frame/ChromeArt.h"
#include "ui/layout/WindowLayout.h"
#include "ui/skins/Skin.h"

#include <QActionGroup>
#include <QApplication>
#include <QBitmap>
#include <QDesktopServices>
#include <QHelpEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcut>
#include <QTimer>
#include <QToolTip>
#include <QWindow>

namespace zorvane::ui {
namespace {

constexpr int kHoldMillis = 300;        // a press in the header band longer than this moves
constexpr int kMinimumHandHeight = 400; // when resizing by hand

} // namespace

ChromeWidget::ChromeWidget(QWidget* window) : QWidget(window) {
    setObjectName(QStringLiteral("窗口外框"));
    installChromeAccessibility();
    window->setWindowFlag(Qt::FramelessWindowHint);
    window->setWindowIcon(programIcon());
    window->installEventFilter(this);
    // Mouse tracking delivers moves with no button held, which hover needs. buildMenus must run
    // before SelectSkin, which checks the skin's action. lower() places the chrome under the
    // window's other children, so they are drawn over it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    m_holdTimer = new QTimer(this);
    m_holdTimer->setSingleShot(true);
    m_holdTimer->setInterval(kHoldMillis);
    connect(m_holdTimer, &QTimer::timeout, this, &ChromeWidget::holdExpired);
    buildMenus();
    addShortcuts();
    SelectSkin(defaultSkinIndex());
    lower();
}

ChromeWidget::~ChromeWidget() = default;

void ChromeWidget::buildMenus() {
    m_titleMenu = new QMenu(this);
    m_titleMenu->setObjectName(QStringLiteral("标题菜单"));
    m_skinMenu = m_titleMenu->addMenu(QStringLiteral("换肤"));
    m_skinMenu->setObjectName(QStringLiteral("换肤"));
    m_skinActions = new QActionGroup(this);
    m_skinActions->setExclusive(true);
    // Action i corresponds to skin i. SelectSkin relies on this order to check an action by index,
    // and the exclusive group unchecks the previous one.
    const std::vector<Skin>& list = skins();
    for (int i = 0; i < static_cast<int>(list.size()); ++i) {
        QAction* action = m_skinMenu->addAction(list[i].name);
        action->setCheckable(true);
        m_skinActions->addAction(action);
        connect(action, &QAction::triggered, this, [this, i] { SelectSkin(i); });
    }
    m_titleMenu->addSeparator();
    QAction* close = m_titleMenu->addAction(QStringLiteral("关闭软件"));
    connect(close, &QAction::triggered, this, &ChromeWidget::closeRequested);
}

void ChromeWidget::addShortcuts() {
    QWidget* window = parentWidget();
    // WindowShortcut makes each shortcut fire while the main window is active, not only when this
    // widget has focus.
    auto add = [&](const QKeySequence& keys, auto&& action) {
        auto* shortcut = new QShortcut(keys, window);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, action);
    };
    // Tabs wrap around; count is added first so a step of -1 stays non-negative. With 5 tabs,
    // stepping back from tab 1 gives (0 - 1 + 5) % 5 + 1 = 5, and stepping forward from tab 5
    // gives 1.
    auto step = [this](int by) {
        const int count = static_cast<int>(m_view.tabs.size());
        if (count > 0)
            activateTab((m_view.currentTab - 1 + by + count) % count + 1);
    };
    add(QKeySequence(Qt::CTRL | Qt::Key_Tab), [step] { step(1); });
    // Both key forms are registered, since Shift with Tab can be reported as Backtab.
    add(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), [step] { step(-1); });
    add(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), [step] { step(-1); });
    // These are Ctrl+1 to Ctrl+9; activateTab ignores numbers beyond the tab count.
    for (int number = 1; number <= 9; ++number)
        add(QKeySequence(Qt::CTRL | static_cast<Qt::Key>(Qt::Key_0 + number)),
            [this, number] { activateTab(number); });
    add(QKeySequence(Qt::Key_F10), [this] { popUpTitleMenu(); });
}

void ChromeWidget::setTexts(const QString& title, const QString& footer) {
    m_view.title = title;
    m_view.footer = footer;
    setAccessibleName(title);
    repaintWhole();
}

// New captions restart at tab 1 without emitting tabChosen and without announcing.
void ChromeWidget::setTabs(const QStringList& captions) {
    m_view.tabs = captions;
    m_view.currentTab = 1;
    m_view.hoveredTab = 0;
    repaintRegion(ChromeRegion::TabStrip);
}

// Unlike activateTab, this checks no range and emits no tabChosen; it only redraws and announces.
void ChromeWidget::setCurrentTab(int number) {
    if (number == m_view.currentTab)
        return;
    m_view.currentTab = number;
    m_view.hoveredTab = 0;
    repaintRegion(ChromeRegion::TabStrip);
    announceCurrentTab(this);
}

void ChromeWidget::setBannerAddress(const QUrl& address) {
    m_bannerAddress = address;
}

// Out-of-range indices are ignored. The view keeps a pointer into the skins list, and a skin
// change redraws the whole frame because both the header and the body depend on the skin.
void ChromeWidget::SelectSkin(int index) {
    const std::vector<Skin>& list = skins();
    if (index < 0 || index >= static_cast<int>(list.size()))
        return;
    m_skinIndex = index;
    m_view.skin = &list[static_cast<std::size_t>(index)];
    m_skinActions->actions().at(index)->setChecked(true);
    repaintWhole();
}

// This uses the same alpha as the painter's body fill, and it reads the skin without checking for
// null.
QColor ChromeWidget::bodyColour() const {
    QColor colour = m_view.skin->colour;
    colour.setAlpha(250);
    return colour;
}

QString ChromeWidget::titleButtonName(int number) const {
    switch (number) {
    case 1:
        return QStringLiteral("消息");
    case 2:
        return QStringLiteral("菜单");
    case 3:
        return QStringLiteral("隐藏到托盘");
    case 4:
        // The name follows the window's state, so the tip names what a click would do.
        return maximised() ? QStringLiteral("还原") : QStringLiteral("最大化");
    case 5:
        return QStringLiteral("关闭");
    default:
        return {};
    }
}

void ChromeWidget::setTrayButtonOffered(bool offered) {
    if (offered == m_view.trayButton)
        return;
    m_view.trayButton = offered;
    repaintRegion(ChromeRegion::TitleButtons);
}

void ChromeWidget::activateTab(int number) {
    if (number < 1 || number > m_view.tabs.size() || number == m_view.currentTab)
        return;
    setCurrentTab(number);
    emit tabChosen(number);
}

// Button 3 does nothing while the tray button is not offered; button 4 toggles between maximised
// and normal.
void ChromeWidget::activateTitleButton(int number) {
    switch (number) {
    case 2:
        popUpTitleMenu();
        break;
    case 3:
        if (m_view.trayButton)
            emit hideToTrayRequested();
        break;
    case 4:
        if (maximised())
            parentWidget()->showNormal();
        else
            parentWidget()->showMaximized();
        break;
    case 5:
        emit closeRequested();
        break;
    default: // 1, the speech bubble, does nothing
        break;
    }
}

void ChromeWidget::popUpTitleMenu() {
    const QRect button = titleButtonRect(2, width());
    // The menu opens three pixels under button 2's bottom row (y 18), so at y 21 in widget
    // coordinates.
    m_titleMenu->popup(mapToGlobal(QPoint(button.left(), button.bottom() + 3)));
}

bool ChromeWidget::maximised() const {
    // Full screen counts as maximised, so it too gets square corners, no sizing zones and the
    // restore name.
    return parentWidget()->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen);
}

// --- painting ---------------------------------------------------------------------------

void ChromeWidget::repaintWhole() {
    // This only marks the frame stale; the painting happens in the next paintEvent.
    m_frameValid = false;
    update();
}

void ChromeWidget::repaintRegion(ChromeRegion region) {
    if (region == ChromeRegion::TitleButtons)
        m_buttonsDirty = true;
    else if (region == ChromeRegion::TabStrip)
        m_tabsDirty = true;
    // Only the strip's rectangle is scheduled, so paintEvent copies just that part to the screen.
    update(chromeRegionRect(region, size()));
}

void ChromeWidget::paintEvent(QPaintEvent* event) {
    const qreal dpr = devicePixelRatioF();
    m_view.size = size();
    m_view.maximised = maximised();
    // A changed ratio or size also forces a whole paint. A whole paint already contains both
    // strips, so their dirty flags are cleared.
    if (!m_frameValid || m_frame.devicePixelRatio() != dpr ||
        m_frame.deviceIndependentSize() != QSizeF(size())) {
        m_frame = m_painter.paint(ChromeRegion::Whole, m_view, dpr);
        m_frameValid = true;
        m_buttonsDirty = m_tabsDirty = false;
        ++m_wholePaints;
    }
    // Each dirty strip is painted from its cached background and pasted into m_frame at its window
    // position.
    for (const ChromeRegion region : {ChromeRegion::TitleButtons, ChromeRegion::TabStrip}) {
        bool& dirty = region == ChromeRegion::TitleButtons ? m_buttonsDirty : m_tabsDirty;
        if (!dirty)
            continue;
        dirty = false;
        const QImage part = m_painter.paint(region, m_view, dpr);
        QPainter onFrame(&m_frame);
        onFrame.drawImage(chromeRegionRect(region, size()).topLeft(), part);
        ++m_partialPaints;
    }
    QPainter painter(this);
    const QRect target = event->rect();
    // The source rectangle is the target scaled into m_frame's device pixels.
    painter.drawImage(target, m_frame,
                      QRectF(QPointF(target.topLeft()) * dpr, QSizeF(target.size()) * dpr));
}

void ChromeWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    repaintWhole();
    updateShape();
}

// The rounded window shape; a maximised window keeps its square corners.
void ChromeWidget::updateShape() {
    QWidget* window = parentWidget();
    // A maximised window gets an empty size, which clears the mask. An unchanged size keeps the
    // current mask.
    const QSize shapeSize = maximised() ? QSize() : window->size();
    if (shapeSize == m_shapeSize)
        return;
    m_shapeSize = shapeSize;
    // A window no wider or taller than two corner radii gets no mask.
    if (shapeSize.isEmpty() || width() <= 2 * kWindowCornerRadius ||
        height() <= 2 * kWindowCornerRadius) {
        window->clearMask();
        return;
    }
    QBitmap shape(window->size());
    // color0 pixels lie outside the mask and the color1 rounded rectangle lies inside it.
    shape.fill(Qt::color0);
    QPainter painter(&shape);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::color1);
    painter.drawRoundedRect(QRect(QPoint(0, 0), window->size()), kWindowCornerRadius,
                            kWindowCornerRadius);
    painter.end();
    window->setMask(shape);
}

bool ChromeWidget::eventFilter(QObject* watched, QEvent* event) {
    // Maximising, restoring and going full screen change the border, the shape and button 4's
    // glyph.
    if (watched == parentWidget() && event->type() == QEvent::WindowStateChange) {
        repaintWhole();
        updateShape();
    }
    return QWidget::eventFilter(watched, event);
}

bool ChromeWidget::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        // Only buttons 2 to 5 have tips; elsewhere any tip is hidden. Passing the button's
        // rectangle hides the tip once the pointer leaves it. The event is consumed either way.
        if (const int button = titleButtonAt(help->pos(), width()); button > 1)
            QToolTip::showText(help->globalPos(), titleButtonName(button), this,
                               titleButtonRect(button, width()));
        else
            QToolTip::hideText();
        return true;
    }
    return QWidget::event(event);
}

// --- mouse --------------------------------------------------------------------------------

void ChromeWidget::setHoveredButton(int number) {
    // Any change of hovered button drops the pressed look.
    if (number == m_view.hoveredButton)
        return;
    m_view.hoveredButton = number;
    m_view.buttonPressed = false;
    repaintRegion(ChromeRegion::TitleButtons);
}

void ChromeWidget::setHoveredTab(int number) {
    if (number == m_view.hoveredTab)
        return;
    m_view.hoveredTab = number;
    repaintRegion(ChromeRegion::TabStrip);
}

void ChromeWidget::hover(QPoint at) {
    // A maximised window offers no sizing zones.
    m_zone = maximised() ? CursorZone::Inside : cursorZoneAt(at, size());
    const int button = titleButtonAt(at, width());
    // Over a title button the button wins over the top edge's sizing cursor.
    setCursor(button ? Qt::ArrowCursor : cursorShapeFor(m_zone));
    setHoveredButton(button);
    setHoveredTab(button ? 0 : tabAt(at, static_cast<int>(m_view.tabs.size())));
}

void ChromeWidget::mouseMoveEvent(QMouseEvent* event) {
    const QPoint global = event->globalPosition().toPoint();
    if (m_drag) {
        QWidget* window = parentWidget();
        // The offset from the press point is applied to the geometry saved at the press, not added
        // up move by move.
        const QPoint delta = global - m_drag->pressGlobal;
        if (m_drag->zone == CursorZone::Inside)
            window->move(m_drag->startGeometry.topLeft() + delta);
        else
            window->setGeometry(resizedGeometry(m_drag->startGeometry, m_drag->zone, delta,
                                                QSize(kMinimumWindowWidth, kMinimumHandHeight)));
        return;
    }
    // While the hold timer runs there is no hover; only reaching the drag distance ends the wait
    // early.
    if (m_holdTimer->isActive()) {
        // Dragging away before the time is up is no click: move at once.
        if ((global - m_pressGlobal).manhattanLength() >= QApplication::startDragDistance()) {
            m_holdTimer->stop();
            startMove(m_pressGlobal);
        }
        return;
    }
    // While the left button is held, hover is frozen, so a pressed title button keeps its state
    // until the release.
    if (!m_leftDown)
        hover(event->position().toPoint());
}

void ChromeWidget::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    m_leftDown = true;
    const QPoint at = event->position().toPoint();
    const QPoint global = event->globalPosition().toPoint();
    // Hover is refreshed first so that the zone, button and tab match the press point.
    hover(at);
    if (m_view.hoveredButton) {
        m_view.buttonPressed = true;
        repaintRegion(ChromeRegion::TitleButtons);
        return;
    }
    // Tabs switch on press, not on release.
    if (m_view.hoveredTab) {
        const int tab = m_view.hoveredTab;
        activateTab(tab); // the current tab: nothing
        return;
    }
    switch (pressActionAt(at, size(), m_zone)) {
    // The move is deferred; a release before the timer ends counts as a banner click.
    case PressAction::MoveAfterHold:
        m_pressTime.start();
        m_pressGlobal = global;
        m_holdTimer->start();
        break;
    case PressAction::Move:
        startMove(global);
        break;
    case PressAction::Resize:
        startResize(m_zone, global);
        break;
    case PressAction::None:
        break;
    }
}

void ChromeWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    m_leftDown = false;
    m_drag.reset();
    const QPoint at = event->position().toPoint();
    // A running timer means the release came before the hold time. bannerClicked is emitted
    // regardless, but the address is opened only when it is valid and not empty.
    if (m_holdTimer->isActive()) {
        m_holdTimer->stop();
        if (m_pressTime.elapsed() < kHoldMillis) {
            emit bannerClicked();
            if (m_bannerAddress.isValid() && !m_bannerAddress.isEmpty())
                QDesktopServices::openUrl(m_bannerAddress);
        }
    }
    const int button = m_view.hoveredButton;
    if (button && m_view.buttonPressed) {
        m_view.buttonPressed = false;
        repaintRegion(ChromeRegion::TitleButtons);
        // A button acts only when released over the same button it was pressed on.
        if (titleButtonAt(at, width()) == button)
            activateTitleButton(button);
    }
    // The window may have gone (tray) or changed its size (maximise): the next move hovers.
    setHoveredButton(0);
}

void ChromeWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    // Outside the band whose short click opens the banner address, which a double click
    // would open as well.
    if (event->button() == Qt::LeftButton && !titleButtonAt(at, width()) &&
        !tabAt(at, static_cast<int>(m_view.tabs.size())) &&
        pressActionAt(at, size(), CursorZone::Inside) == PressAction::Move) {
        // This toggles maximise, the same as button 4.
        activateTitleButton(4);
        return;
    }
    // Any other double click counts as a press, so quick clicks on buttons and tabs still
    // register.
    mousePressEvent(event);
}

void ChromeWidget::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    // While the left button is held, the highlights stay so the release can still act on them.
    if (m_leftDown)
        return;
    setHoveredButton(0);
    setHoveredTab(0);
    m_zone = CursorZone::Inside;
}

void ChromeWidget::holdExpired() {
    // This guard covers a release that never reached this widget.
    if (m_leftDown)
        startMove(m_pressGlobal);
}

void ChromeWidget::startMove(QPoint global) {
    QWidget* window = parentWidget();
    // The system move is tried first. Once it starts, the window system owns the pointer, so
    // m_leftDown is cleared because the release may never arrive here.
    if (QWindow* handle = window->windowHandle(); handle && handle->startSystemMove()) {
        m_leftDown = false; // the system has the pointer now; the release may not come here
        return;
    }
    // A maximised window is not moved by hand.
    if (!maximised())
        m_drag = Drag{CursorZone::Inside, global, window->geometry()};
}

void ChromeWidget::startResize(CursorZone zone, QPoint global) {
    QWidget* window = parentWidget();
    if (QWindow* handle = window->windowHandle();
        handle && handle->startSystemResize(edgesOf(zone))) {
        m_leftDown = false;
        return;
    }
    // As the fallback, mouseMoveEvent resizes by hand from this start geometry.
    m_drag = Drag{zone, global, window->geometry()};
}

} // namespace zorvane::ui
