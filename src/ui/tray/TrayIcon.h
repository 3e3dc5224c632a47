#pragma once

// The program's icon in the notification area: the tip "Marnoq网络_Zorvane", the menu 托盘菜单
// ("显示主界面", "退出软件"), a double click to show the window, and the balloons of draw
// results and hints. Where the desktop has no notification area (offscreen, a bare X server)
// there is no icon: balloons go to the fallback the window gives (its notice banner), and the
// window must not be hidden, since nothing could bring it back. When the notification area
// restarts, QSystemTrayIcon docks the icon again by itself. Window thread only.

#include <QObject>
#include <functional>
#include <string>

class QMenu;
class QSystemTrayIcon;

namespace zorvane::ui {

class TrayIcon final : public QObject {
    Q_OBJECT
public:
    // Balloon kinds of the program: 1 information (a hit, a hint), 3 error (a miss).
    enum BalloonKind { Information = 1, Error = 3 };
    // Where a balloon goes without a notification area: title and text, already cut.
    using Fallback = std::function<void(const QString& title, const QString& text, int kind)>;

    TrayIcon(QWidget* window, Fallback fallback);
    ~TrayIcon() override;

    // True when the icon is in a notification area (hiding the window is then offered).
    bool available() const;
    QMenu* menu() const { return m_menu; }

    // ShowBalloon: `title` and `text` UTF-8, cut to the byte limits; every balloon replaces the
    // previous one.
    void showBalloon(const std::string& title, const std::string& text, int kind);
    // The icon leaves the notification area (ExitProgram).
    void remove();

signals:
    void showRequested(); // "显示主界面" or a double click
    void exitRequested(); // "退出软件"

private:
    QSystemTrayIcon* m_icon = nullptr;
    QMenu* m_menu = nullptr; // 托盘菜单
    Fallback m_fallback;
};

} // namespace zorvane::ui
