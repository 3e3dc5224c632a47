#pragma once

// The scheme evaluation off the window thread. The window's control values are copied when a
// run is requested (the worker never reads a widget); requests made while one runs fold into
// one more run with the latest values; each result arrives on the window thread as
// `evaluated`. Today EvaluateAllSchemes walks AppState's scheme table under its lock on the
// worker; this adapter is the one place that knows it.

#include "app/SchemeEvaluation.h"

#include <QObject>
#include <memory>
#include <mutex>

namespace zorvane::ui {

class SchemeEvaluationJob final : public QObject {
    Q_OBJECT
public:
    SchemeEvaluationJob(AppState& state, QObject* parent = nullptr);
    ~SchemeEvaluationJob() override;

    void request(const SchemeControls& controls);
    // Blocks until no run is pending (shutdown and tests).
    void waitIdle();

signals:
    void evaluated(const zorvane::EvaluationResult& result);

private:
    std::mutex m_mutex;
    SchemeControls m_controls;
    std::unique_ptr<SchemeEvaluator> m_evaluator; // last: stopped before the rest goes
};

} // namespace zorvane::ui
