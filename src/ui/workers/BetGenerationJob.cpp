/*
 * Wraps a WorkerRunner for single-bet generation. The job runs GenerateSingleBets with the
 * runner's stop token and cuts a successful box text into a BetText at charactersPerRow. It then
 * hands a shared Generated back to the window thread, where it becomes either a generated or a
 * failed signal.
 */
#include "ui/workers/BetGenerationJob.h"

#include "ui/QtText.h"
#include "ui/workers/WorkerRunner.h"

namespace zorvane::ui {

BetGenerationJob::BetGenerationJob(QObject* parent)
    : QObject(parent), m_runner(new WorkerRunner(this)) {}

namespace {

struct Generated {
    Result<SingleBets> bets;
    BetText text;
};

} // namespace

void BetGenerationJob::generate(SingleBetsRequest request, int charactersPerRow) {
    m_runner->start<std::shared_ptr<Generated>>(
        [request = std::move(request), charactersPerRow](std::stop_token stop) {
            auto generated = std::make_shared<Generated>(GenerateSingleBets(request, stop));
            if (generated->bets) {
                std::string& box = generated->bets.value().output.boxText;
                generated->text = BetText::fromText(toQString(box), charactersPerRow);
                // Swapping with an empty string releases the box text's storage, which clear()
                // alone need not do, so only the BetText form of the text stays in memory.
                std::string().swap(box);
            }
            return generated;
        },
        [this](std::shared_ptr<Generated> outcome) {
            if (outcome->bets)
                emit generated(outcome->bets.value(), outcome->text);
            else
                emit failed(toQString(outcome->bets.error()));
        });
}

void BetGenerationJob::cancel() {
    m_runner->cancel();
}

bool BetGenerationJob::running() const {
    return m_runner->running();
}

} // namespace zorvane::ui
