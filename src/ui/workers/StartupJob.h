#pragma once

// The start-up step that waits on the network: asking the vendor's server for its time. The
// answer (none without a server) reaches the window thread as `serverTimeKnown`, where the
// clock check and the rest of start-up run.

#include <QObject>
#include <optional>
#include <string>

namespace zorvane {
class VendorClient;
}

namespace zorvane::ui {

class WorkerRunner;

class StartupJob final : public QObject {
    Q_OBJECT
public:
    explicit StartupJob(QObject* parent = nullptr);

    void askServerTime(VendorClient& vendor);

signals:
    void serverTimeKnown(const std::optional<std::string>& serverTime);

private:
    WorkerRunner* m_runner = nullptr;
};

} // namespace zorvane::ui
