/*
 * A hidden frame of fixed size that holds a read-only rich-text box and a close button. showText
 * replaces the content, while appendLine adds to it and scrolls to the end; both show the panel
 * and raise it above its siblings. Closing empties the text before hiding, so the next appendLine
 * starts from a blank box.
 */
#include "ui/window/TipPanel.h"

#include "ui/layout/WindowLayout.h"

#include <QPushButton>
#include <QScrollBar>
#include <QTextEdit>

namespace zorvane::ui {

TipPanel::TipPanel(QWidget* window) : QFrame(window) {
    setObjectName(QStringLiteral("图片框_提示信息"));
    setAccessibleName(QStringLiteral("提示信息"));
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    setStyleSheet(
        QStringLiteral("#图片框_提示信息 { background: #f4f8ff; border: 2px solid #3b6ea5; }"));
    resize(kTipPanelWidth, kTipPanelHeight);
    m_text = new QTextEdit(this);
    m_text->setObjectName(QStringLiteral("超级编辑框_搜索公式提示信息"));
    m_text->setAccessibleName(QStringLiteral("搜索公式提示信息"));
    m_text->setReadOnly(true);
    // The text box starts at x 8 and is kTipPanelWidth - 44 wide, so it ends 4 pixels left of the
    // 24-pixel close button at kTipPanelWidth - 32. That button in turn stops 8 pixels from the
    // right edge.
    m_text->setGeometry(8, 8, kTipPanelWidth - 44, kTipPanelHeight - 16);
    m_close = new QPushButton(QStringLiteral("X"), this);
    m_close->setObjectName(QStringLiteral("按钮_关闭"));
    m_close->setAccessibleName(QStringLiteral("关闭"));
    m_close->setGeometry(kTipPanelWidth - 32, 8, 24, 24);
    connect(m_close, &QPushButton::clicked, this, &TipPanel::closePanel);
    hide();
}

void TipPanel::showText(const QString& richText) {
    m_text->setHtml(richText);
    show();
    raise();
}

void TipPanel::appendLine(const QString& richText) {
    m_text->append(richText);
    m_text->verticalScrollBar()->setValue(m_text->verticalScrollBar()->maximum());
    show();
    raise();
}

void TipPanel::closePanel() {
    m_text->clear();
    hide();
}

QString TipPanel::plainText() const {
    return m_text->toPlainText();
}

} // namespace zorvane::ui
