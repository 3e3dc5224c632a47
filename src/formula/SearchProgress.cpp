/*
 * Turns the program's worded step text into ProgressLine events for a sink, stamping finished
 * steps with the clock's time, and folds those events into the state of the tip box's log.
 */
#include "formula/SearchProgress.h"

namespace zorvane {

void ProgressReporter::line(std::string_view text) {
    if (!m_sink)
        return;
    // Empty text acts as a clear, so callers can reset the log through line().
    if (text.empty()) {
        clear();
        return;
    }
    ProgressLine line;
    if (text.ends_with("\r\n")) {
        line.kind = ProgressLine::Kind::Finished;
        line.text = TimeUtil::FormatDateTime(m_time.now()) + std::string(text);
    } else {
        line.text = std::string(text);
    }
    m_sink(line);
}

void ProgressReporter::clear() {
    if (m_sink)
        m_sink({ProgressLine::Kind::Clear, {}});
}

void ProgressLog::apply(const ProgressLine& line) {
    switch (line.kind) {
    case ProgressLine::Kind::Clear:
        m_lines.clear();
        m_activity.clear();
        m_visible = false;
        return;
    // Finished steps go in front, keeping the newest first; every event other than Clear shows the
    // box again.
    case ProgressLine::Kind::Finished:
        m_lines.insert(m_lines.begin(), line.text);
        break;
    case ProgressLine::Kind::Activity:
        m_activity = line.text;
        break;
    }
    m_visible = true;
}

} // namespace zorvane
