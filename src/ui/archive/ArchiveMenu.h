#pragma once

// The draw archive's tools on the draw list (超级列表框_Zorvane), as its context menu: import a
// history file or CSV, export a range of days, enter a draw by hand, check a range of days.
// Each tool asks through the dialog service, runs on a worker (app/ArchiveTools.h opens a
// connection of its own per call, so the window thread never waits for the file) and shows its
// outcome, or why it failed, in a message. Window thread only.

#include <QObject>
#include <QString>
#include <filesystem>
#include <functional>
#include <stop_token>
#include <string>

class QAbstractItemView;
class QMenu;
class QWidget;

namespace zorvane::ui {

class WorkerRunner;
struct UiContext;

class ArchiveMenu final : public QObject {
    Q_OBJECT
public:
    ArchiveMenu(UiContext& context, QAbstractItemView& drawList, QWidget& window);

    QMenu* menu() const { return m_menu; }

    void importFile();
    void exportRange();
    void enterByHand();
    void checkRange();
    bool running() const;

signals:
    // A tool's outcome was shown (tests wait for it).
    void finished(const QString& title, const QString& text);

private:
    struct Outcome {
        bool ok = false;
        std::string text;
    };
    void
    run(const QString& title,
        std::function<Outcome(const std::filesystem::path& archive, std::stop_token stop)> job);
    void askRange(const QString& title, std::function<void(const QString& range)> chosen);

    UiContext& m_context;
    QWidget& m_window;
    QMenu* m_menu = nullptr;
    WorkerRunner* m_runner = nullptr;
};

} // namespace zorvane::ui
