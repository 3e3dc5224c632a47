#pragma once

// The scheme evaluation off the window thread. The window's control values are copied when a
// run is requested (the worker never reads a widget); requests made while one runs fold into
// one more run with the latest values; each result arrives on the window thread as
// `evaluated`. The walk runs on a worker over a copy of the state taken on the window thread
// (SchemeEvaluator of src/app); its outcome is applied to AppState back on the window thread.
// Window thread only.

#include "app/SchemeEvaluation.h"

#include <QObject>
#include <memory>

namespace zorvane::ui {

class SchemeEvaluationJob final : public QObject {
    Q_OBJECT
public:
    SchemeEvaluationJob(AppState& state, QObject* parent = nullptr);
    ~SchemeEvaluationJob() override;

    void request(const SchemeControls& controls);
    // No walk running and none requested.
    bool idle() const;

signals:
    void evaluated(const zorvane::EvaluationResult& result);

private:
    SchemeControls m_controls;                    // read by the evaluator on the window thread
    std::unique_ptr<SchemeEvaluator> m_evaluator; // last: stopped before the rest goes
};

} // namespace zorvane::ui
