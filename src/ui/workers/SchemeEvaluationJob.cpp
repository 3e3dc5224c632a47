/*
 * Builds the SchemeEvaluator on a background thread and gives it three things: a poster to the
 * window thread, a getter that returns m_controls and a callback that emits evaluated. request
 * stores the controls before it asks for a run, so the getter sees the latest values.
 */
#include "ui/workers/SchemeEvaluationJob.h"

#include "ui/workers/BackgroundThreads.h"
#include "ui/workers/PostToWindow.h"

namespace zorvane::ui {

SchemeEvaluationJob::SchemeEvaluationJob(AppState& state, QObject* parent) : QObject(parent) {
    m_evaluator = makeInBackground([&] {
        return std::make_unique<SchemeEvaluator>(
            state, postToWindow(this), [this] { return m_controls; },
            [this](EvaluationResult result) { emit evaluated(result); });
    });
}

SchemeEvaluationJob::~SchemeEvaluationJob() {
    m_evaluator.reset(); // waits for a running walk
}

void SchemeEvaluationJob::request(const SchemeControls& controls) {
    m_controls = controls;
    m_evaluator->request();
}

bool SchemeEvaluationJob::idle() const {
    return m_evaluator->idle();
}

} // namespace zorvane::ui
