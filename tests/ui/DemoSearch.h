#pragma once

// A formula search run the way the search page runs one (off the window thread, progress lines
// in the tip panel, the outcome applied on the window thread and the schemes rebuilt from the
// ranked table), for the programs that drive the window on their own: the screenshots and the
// event-loop gap measurement. Window thread only.

#include "app/AppState.h"
#include "formula/Generation.h"
#include "platform/ThreadPool.h"

#include <QObject>

namespace zorvane::ui {

class MainWindow;
class WorkerRunner;

class DemoSearch final : public QObject {
    Q_OBJECT
public:
    DemoSearch(AppState& state, MainWindow& window, QObject* parent = nullptr);
    ~DemoSearch() override;

    void start(Pipeline pipeline, const std::string& quotaItem, std::uint64_t seed,
               int schemeCount = 9);
    bool running() const;

signals:
    void finished(int formulas);

private:
    AppState& m_state;
    MainWindow& m_window;
    ThreadPool m_pool;
    WorkerRunner* m_runner = nullptr;
    WorkerRunner* m_releaser = nullptr;
};

} // namespace zorvane::ui
