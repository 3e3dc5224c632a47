/*
 * Makes the tray menu always, and the tray icon only when a notification area exists, turning menu
 * actions and double clicks into the showRequested and exitRequested signals. showBalloon sends
 * each cut balloon to the icon when it is available, and otherwise to the window's fallback.
 */
#include "ui/tray/TrayIcon.h"

#include "ui/tray/BalloonText.h"

#include <QIcon>
#include <QMenu>
#include <QPainter>
#include <QSystemTrayIcon>
#include <QWidget>

namespace zorvane::ui {
namespace {

const QString kTrayTip = QStringLiteral("Marnoq网络_Zorvane");
constexpr int kBalloonMillis = 10000;

// The window's icon, or one drawn here when the window has none: a blue disc with a white "Z".
QIcon programIcon(const QWidget* window) {
    // The window's icon is taken only if it is non-null and reports some size; otherwise the disc
    // is drawn.
    if (!window->windowIcon().isNull() && !window->windowIcon().availableSizes().isEmpty())
        return window->windowIcon();
    QIcon icon;
    for (const int size : {16, 32, 64}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(31, 94, 168));
        // Inset by half a pixel so the antialiased rim stays inside the pixmap.
        painter.drawEllipse(QRectF(0.5, 0.5, size - 1, size - 1));
        QFont font = window->font();
        font.setBold(true);
        // Five eighths of the side in integer maths: 16 gives 10, 32 gives 20, 64 gives 40.
        font.setPixelSize(size * 5 / 8);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(QRect(0, 0, size, size), Qt::AlignCenter, QStringLiteral("Z"));
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace

TrayIcon::TrayIcon(QWidget* window, Fallback fallback)
    : QObject(window), m_fallback(std::move(fallback)) {
    m_menu = new QMenu(window);
    m_menu->setObjectName(QStringLiteral("托盘菜单"));
    m_menu->setAccessibleName(QStringLiteral("托盘菜单"));
    QAction* show = m_menu->addAction(QStringLiteral("显示主界面"));
    show->setObjectName(QStringLiteral("显示主界面"));
    m_menu->addSeparator();
    QAction* exit = m_menu->addAction(QStringLiteral("退出软件"));
    exit->setObjectName(QStringLiteral("退出软件"));
    connect(show, &QAction::triggered, this, &TrayIcon::showRequested);
    connect(exit, &QAction::triggered, this, &TrayIcon::exitRequested);

    // Here m_icon stays null, so available() is false and balloons go to the fallback.
    if (!QSystemTrayIcon::isSystemTrayAvailable())
        return;
    m_icon = new QSystemTrayIcon(programIcon(window), this);
    m_icon->setObjectName(QStringLiteral("托盘图标"));
    m_icon->setToolTip(kTrayTip);
    m_icon->setContextMenu(m_menu);
    connect(m_icon, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) {
                if (reason == QSystemTrayIcon::DoubleClick)
                    emit showRequested();
            });
    m_icon->show();
}

TrayIcon::~TrayIcon() = default;

bool TrayIcon::available() const {
    // Both checks matter: the icon may never exist, and remove() only hides it.
    return m_icon != nullptr && m_icon->isVisible();
}

void TrayIcon::showBalloon(const std::string& title, const std::string& text, int kind) {
    // Cut before choosing the route, so the fallback gets the same text the balloon would.
    const BalloonText balloon = cutBalloonText(title, text);
    if (available()) {
        m_icon->showMessage(balloon.title, balloon.text,
                            kind == Error ? QSystemTrayIcon::Critical
                                          : QSystemTrayIcon::Information,
                            kBalloonMillis);
        return;
    }
    if (m_fallback)
        m_fallback(balloon.title, balloon.text, kind);
}

void TrayIcon::remove() {
    if (m_icon)
        m_icon->hide();
}

} // namespace zorvane::ui
