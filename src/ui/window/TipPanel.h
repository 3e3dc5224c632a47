#pragma once

// The tip panel (图片框_提示信息, 672 x 168): the search's progress lines and start-up notices
// in a rich-text box (超级编辑框_搜索公式提示信息); "X" (按钮_关闭) empties it and hides it.

#include <QFrame>

class QTextEdit;
class QPushButton;

namespace zorvane::ui {

class TipPanel final : public QFrame {
    Q_OBJECT
public:
    explicit TipPanel(QWidget* window);

    void showText(const QString& richText);
    void appendLine(const QString& richText);
    void closePanel();
    QString plainText() const;

private:
    QTextEdit* m_text = nullptr;
    QPushButton* m_close = nullptr;
};

} // namespace zorvane::ui
