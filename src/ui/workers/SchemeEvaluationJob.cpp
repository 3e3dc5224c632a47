#include "ui/workers/SchemeEvaluationJob.h"

#include "ui/workers/PostToWindow.h"

namespace zorvane::ui {

SchemeEvaluationJob::SchemeEvaluationJob(AppState& state, QObject* parent) : QObject(parent) {
    m_evaluator = std::make_unique<SchemeEvaluator>(
        state,
        [this] {
            std::lock_guard lock(m_mutex);
            return m_controls;
        },
        [this](EvaluationResult result) {
            postTo(this, [this, result = std::move(result)] { emit evaluated(result); });
        });
}

SchemeEvaluationJob::~SchemeEvaluationJob() {
    m_evaluator.reset(); // waits for a running walk
}

void SchemeEvaluationJob::request(const SchemeControls& controls) {
    {
        std::lock_guard lock(m_mutex);
        m_controls = controls;
    }
    m_evaluator->request();
}

void SchemeEvaluationJob::waitIdle() {
    m_evaluator->waitIdle();
}

} // namespace zorvane::ui
