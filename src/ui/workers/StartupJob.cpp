/*
 * Asks for the vendor's server time on a WorkerRunner thread and emits serverTimeKnown with the
 * answer on the window thread. The job ignores its stop token, and the vendor is captured by
 * reference, so the vendor must outlive the run.
 */
#include "ui/workers/StartupJob.h"

#include "app/VendorClient.h"
#include "ui/workers/WorkerRunner.h"

namespace zorvane::ui {

StartupJob::StartupJob(QObject* parent) : QObject(parent), m_runner(new WorkerRunner(this)) {}

void StartupJob::askServerTime(VendorClient& vendor) {
    m_runner->start<std::optional<std::string>>(
        [&vendor](std::stop_token) { return vendor.ServerTime(); },
        [this](std::optional<std::string> time) { emit serverTimeKnown(time); });
}

} // namespace zorvane::ui
