#pragma once

// Single-bet generation off the window thread: the newest request wins (a running generation
// is cancelled), and the bets arrive on the window thread as `generated` with the text already
// cut into the bet box's rows, or a failure text (too many combinations) as `failed`.

#include "betting/SingleBets.h"
#include "ui/models/BetTextModel.h"

#include <QObject>

namespace zorvane::ui {

class WorkerRunner;

class BetGenerationJob final : public QObject {
    Q_OBJECT
public:
    explicit BetGenerationJob(QObject* parent = nullptr);

    // `charactersPerRow`: where the bet box wraps a text without line breaks.
    void generate(SingleBetsRequest request, int charactersPerRow);
    void cancel();
    bool running() const;

signals:
    // `bets.output.boxText` is moved into `text`.
    void generated(const zorvane::SingleBets& bets, const zorvane::ui::BetText& text);
    void failed(const QString& message);

private:
    WorkerRunner* m_runner = nullptr;
};

} // namespace zorvane::ui
