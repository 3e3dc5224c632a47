#pragma once

// The one-line notice banner (图片框_复制方案 with 透明标签_复制方案) and its hide timer
// (时钟_方案复制信息). What it shows and for how long is NoticeBanner's (src/betting); this
// widget only puts that on screen. Window thread only.

#include "betting/Notice.h"

#include <QFrame>

class QLabel;
class QTimer;

namespace zorvane::ui {

class NoticeBar final : public QFrame {
    Q_OBJECT
public:
    explicit NoticeBar(QWidget* window);

    // Shows the notice across the window (placement from the window's size).
    void showNotice(const Notice& notice);
    QString text() const;
    // Across the window again after it changed its size (while shown).
    void place();

private:
    void timerFired();

    NoticeBanner m_banner;
    QLabel* m_label = nullptr;
    QTimer* m_timer = nullptr;
};

} // namespace zorvane::ui
