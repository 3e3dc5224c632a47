/*
 * Puts NoticeBanner's notices on screen. showNotice hands the notice to the banner, places the
 * frame from the parent's size, copies the banner's text and colour into the centred label and
 * starts the one timer for the banner's duration. When the timer fires, the banner is told first,
 * then the timer stops and the frame hides, so a notice stays up until its time runs out or the
 * next showNotice restarts the timer.
 */
#include "ui/window/NoticeBar.h"

#include "ui/QtText.h"

#include <QLabel>
#include <QTimer>

namespace zorvane::ui {

NoticeBar::NoticeBar(QWidget* window) : QFrame(window) {
    setObjectName(QStringLiteral("图片框_复制方案"));
    setAccessibleName(QStringLiteral("通知"));
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    setStyleSheet(
        QStringLiteral("#图片框_复制方案 { background: #fffbe6; border: 1px solid #c9a227; }"));
    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("透明标签_复制方案"));
    m_label->setAlignment(Qt::AlignCenter);
    QFont font = m_label->font();
    font.setPointSize(14);
    font.setBold(true);
    m_label->setFont(font);
    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("时钟_方案复制信息"));
    connect(m_timer, &QTimer::timeout, this, &NoticeBar::timerFired);
    hide();
}

void NoticeBar::showNotice(const Notice& notice) {
    m_banner.show(notice);
    place();
    m_label->setText(toQString(m_banner.text()));
    const Rgb colour = m_banner.colour();
    QPalette palette = m_label->palette();
    palette.setColor(QPalette::WindowText, QColor(colour.red, colour.green, colour.blue));
    m_label->setPalette(palette);
    m_label->setAccessibleName(m_label->text());
    // Starting a QTimer that is already running restarts it, so a second notice gets its own full
    // time rather than what is left of the first one's.
    m_timer->start(m_banner.timerMillis());
    show();
    raise();
}

void NoticeBar::place() {
    const NoticeRect rect = NoticePlacement(parentWidget()->width(), parentWidget()->height());
    setGeometry(rect.left, rect.top, rect.width, rect.height);
    m_label->setGeometry(0, 0, rect.width, rect.height);
}

QString NoticeBar::text() const {
    return m_label->text();
}

void NoticeBar::timerFired() {
    m_banner.timerFired();
    // A QTimer repeats by default, so it is stopped here to make each notice hide only once.
    m_timer->stop();
    hide();
}

} // namespace zorvane::ui
