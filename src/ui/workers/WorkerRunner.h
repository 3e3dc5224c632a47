#pragma once

// Runs jobs off the window thread and hands their outcomes back to it. A job gets only
// immutable inputs (captured by value: table snapshots, copies of settings values) and a stop
// token; it returns its outcome as a plain value, which `apply` receives on the window thread
// through a queued call. The window then applies the outcome to AppState through src/app.
//
// One runner per kind of job (see the adapters beside this file). start() while a job runs
// cancels the older one (the newest request wins; its outcome is dropped). The runner owns its
// threads: destruction requests a stop and waits for every job, and an outcome still queued for
// a destroyed runner is never applied. Create and use it on the window thread only.

#include <QObject>
#include <functional>
#include <memory>
#include <stop_token>
#include <thread>
#include <vector>

namespace zorvane::ui {

class WorkerRunner : public QObject {
    Q_OBJECT
public:
    explicit WorkerRunner(QObject* parent = nullptr);
    ~WorkerRunner() override;

    // Runs `job` on a thread of its own; `apply` gets the outcome on this runner's thread unless
    // the job was cancelled or superseded meanwhile.
    template <class Outcome>
    void start(std::function<Outcome(std::stop_token)> job, std::function<void(Outcome)> apply) {
        const std::uint64_t generation = beginRun();
        auto applyShared = std::make_shared<std::function<void(Outcome)>>(std::move(apply));
        launch([this, generation, job = std::move(job), applyShared](std::stop_token stop) {
            auto outcome = std::make_shared<Outcome>(job(stop));
            if (stop.stop_requested())
                return;
            QMetaObject::invokeMethod(
                this,
                [this, generation, outcome, applyShared] {
                    if (finishRun(generation))
                        (*applyShared)(std::move(*outcome));
                },
                Qt::QueuedConnection);
        });
    }

    // Stops the running job, if any; its outcome is dropped.
    void cancel();
    bool running() const { return m_running; }
    // Blocks until every thread of this runner has ended (shutdown and tests).
    void waitAll();

signals:
    void runningChanged(bool running);

private:
    std::uint64_t beginRun();
    bool finishRun(std::uint64_t generation);
    void launch(std::function<void(std::stop_token)> body);
    void reapFinished();

    struct Thread;
    std::vector<std::unique_ptr<Thread>> m_threads;
    std::uint64_t m_generation = 0;
    bool m_running = false;
};

} // namespace zorvane::ui
