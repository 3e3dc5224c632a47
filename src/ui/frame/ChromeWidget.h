#pragma once

// The main window's drawn frame: a child widget under every other one that paints the header,
// the title buttons, the navigation tabs, the body, the footer and the border (ChromePainter),
// clips the window to its rounded shape, and does what a system frame would: cursor zones,
// resizing from the edges and corners, moving by the header, tab selection, the title
// buttons, the title menu with 换肤, and the keys for pages and menu (Ctrl+Tab,
// Ctrl+Shift+Tab, Ctrl+1…9, F10). The window passes its page captions and follows the
// signals; the frame holds no program logic. Window thread only.

#include "ui/frame/ChromeGeometry.h"
#include "ui/frame/ChromePainter.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QUrl>
#include <QWidget>
#include <optional>

class QActionGroup;
class QMenu;
class QTimer;

namespace zorvane::ui {

class ChromeWidget final : public QWidget {
    Q_OBJECT
public:
    // Makes `window` frameless and paints it; create it before the window's other children.
    explicit ChromeWidget(QWidget* window);
    ~ChromeWidget() override;

    void setTexts(const QString& title, const QString& footer);
    // SetUpTabs: one tab per page caption, in page order; tab 1 current, none hovered.
    void setTabs(const QStringList& captions);
    // The page container changed its page (1-based): the tab strip follows.
    void setCurrentTab(int number);
    // Whether title button 3 hides to the tray; without a notification area it is drawn faint
    // and does nothing, so the window can never be lost.
    void setTrayButtonOffered(bool offered);
    bool trayButtonOffered() const { return m_view.trayButton; }
    // A short click on the header band right of the tabs opens this address (may be empty).
    void setBannerAddress(const QUrl& address);

    // SelectSkin: the skin of that menu item (index into skins()).
    void SelectSkin(int index);

    // What a click (or a key, or assistive technology) on a tab or a title button does.
    void activateTab(int number);
    void activateTitleButton(int number);

    const QStringList& tabs() const { return m_view.tabs; }
    int currentTab() const { return m_view.currentTab; }
    int hoveredTab() const { return m_view.hoveredTab; }
    int hoveredButton() const { return m_view.hoveredButton; }
    CursorZone cursorZone() const { return m_zone; }
    int skinIndex() const { return m_skinIndex; }
    QColor bodyColour() const;
    QString titleButtonName(int number) const;
    QMenu* titleMenu() const { return m_titleMenu; }
    QMenu* skinMenu() const { return m_skinMenu; }
    // How many partial and whole paints ran (the tests check hover repaints only a strip).
    int partialPaints() const { return m_partialPaints; }
    int wholePaints() const { return m_wholePaints; }

signals:
    void tabChosen(int number); // SelectPage
    void hideToTrayRequested();
    void closeRequested();
    void bannerClicked();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    // Moving or resizing by hand where the system will not do it (no window manager).
    struct Drag {
        CursorZone zone = CursorZone::Inside; // Inside = moving
        QPoint pressGlobal;
        QRect startGeometry;
    };

    void buildMenus();
    void addShortcuts();
    void hover(QPoint at);
    void setHoveredButton(int number);
    void setHoveredTab(int number);
    void repaintRegion(ChromeRegion region);
    void repaintWhole();
    void startMove(QPoint global);
    void startResize(CursorZone zone, QPoint global);
    void holdExpired();
    void popUpTitleMenu();
    void updateShape();
    bool maximised() const;

    ChromePainter m_painter;
    ChromeView m_view;
    QImage m_frame; // the last picture of the whole window, shown in one step
    bool m_frameValid = false;
    bool m_buttonsDirty = false;
    bool m_tabsDirty = false;
    int m_partialPaints = 0;
    int m_wholePaints = 0;

    int m_skinIndex = 0;
    CursorZone m_zone = CursorZone::Inside;
    QUrl m_bannerAddress;
    QMenu* m_titleMenu = nullptr;
    QMenu* m_skinMenu = nullptr;
    QActionGroup* m_skinActions = nullptr;

    bool m_leftDown = false;
    QTimer* m_holdTimer = nullptr;
    QElapsedTimer m_pressTime; // the last press in the header band
    QPoint m_pressGlobal;
    std::optional<Drag> m_drag;
    QSize m_shapeSize; // of the window's rounded shape; empty = square corners
};

} // namespace zorvane::ui
