#include "ui/workers/BetGenerationJob.h"

#include "ui/QtText.h"
#include "ui/workers/WorkerRunner.h"

namespace zorvane::ui {

BetGenerationJob::BetGenerationJob(QObject* parent)
    : QObject(parent), m_runner(new WorkerRunner(this)) {}

void BetGenerationJob::generate(SingleBetsRequest request) {
    m_runner->start<Result<SingleBets>>(
        [request = std::move(request)](std::stop_token stop) {
            return GenerateSingleBets(request, stop);
        },
        [this](Result<SingleBets> outcome) {
            if (outcome)
                emit generated(outcome.value());
            else
                emit failed(toQString(outcome.error()));
        });
}

void BetGenerationJob::cancel() {
    m_runner->cancel();
}

bool BetGenerationJob::running() const {
    return m_runner->running();
}

} // namespace zorvane::ui
