#pragma once

// Single-bet generation off the window thread: the newest request wins (a running generation
// is cancelled), and the bets arrive on the window thread as `generated`, or a failure text
// (too many combinations) as `failed`.

#include "betting/SingleBets.h"

#include <QObject>

namespace zorvane::ui {

class WorkerRunner;

class BetGenerationJob final : public QObject {
    Q_OBJECT
public:
    explicit BetGenerationJob(QObject* parent = nullptr);

    void generate(SingleBetsRequest request);
    void cancel();
    bool running() const;

signals:
    void generated(const zorvane::SingleBets& bets);
    void failed(const QString& message);

private:
    WorkerRunner* m_runner = nullptr;
};

} // namespace zorvane::ui
