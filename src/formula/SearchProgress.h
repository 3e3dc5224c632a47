#pragma once

// Progress lines of a search, delivered as events for the window to render. A finished step
// ends with "\r\n" and carries the time stamp "YYYY-MM-DD HH:MM:SS" in front; an activity line
// (no "\r\n") is the current step; a clear event empties the log and hides the tip box.

#include "draws/TimeUtil.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zorvane {

struct ProgressLine {
    enum class Kind { Activity, Finished, Clear };
    Kind kind = Kind::Activity;
    std::string text; // Finished: time stamp + step text, "\r\n" at the end

    friend bool operator==(const ProgressLine&, const ProgressLine&) = default;
};

using ProgressSink = std::function<void(const ProgressLine&)>;

class ProgressReporter {
public:
    ProgressReporter(const Clock& clock, ProgressSink sink)
        : m_time(clock), m_sink(std::move(sink)) {}

    // `text` as the program words it: a finished step begins with a blank and ends with
    // "\r\n", an activity line has neither.
    void line(std::string_view text);
    void clear();

private:
    TimeUtil m_time;
    ProgressSink m_sink;
};

// What the tip box shows: the bold activity line above the finished lines, newest first.
class ProgressLog {
public:
    void apply(const ProgressLine& line);
    const std::string& activity() const { return m_activity; }
    const std::vector<std::string>& lines() const { return m_lines; }
    bool visible() const { return m_visible; }
    // The close button: hides the box; the log shows again with the next line.
    void hide() { m_visible = false; }

private:
    std::string m_activity;
    std::vector<std::string> m_lines;
    bool m_visible = false;
};

namespace progress {
inline constexpr std::string_view kInitialised = " 系统初始化完成。\r\n";
inline constexpr std::string_view kSearching = "系统正在搜索公式，请稍后……";
inline constexpr std::string_view kSearchingSecond = "程序正在搜索公式，请稍后……";
inline constexpr std::string_view kSearchDone = " 公式搜索完成。\r\n";
inline constexpr std::string_view kSeedsWorking = "程序正在处理种子公式，请稍后……";
inline constexpr std::string_view kSeedsWorkingSecond = "程序处理种子公式，请稍后……";
inline constexpr std::string_view kSeedsDone = " 种子公式处理完成。\r\n";
inline constexpr std::string_view kSeedVerifying = "程序正在验证优化已有公式，请稍后……";
inline constexpr std::string_view kSeedVerifyDone = " 公式优化验证完成。\r\n";
inline constexpr std::string_view kSeedSorting = "程序正在排序剩余公式，请稍后……";
inline constexpr std::string_view kSeedSortDone = " 公式按照正确率和正确数量排序完成。\r\n";
inline constexpr std::string_view kChildrenWorking = "程序正在使用种子公式产生子公式，请稍后……";
inline constexpr std::string_view kChildrenDoneOne = " 子公式处理完毕，产生优质公式：";
inline constexpr std::string_view kChildrenDoneMany =
    " 子公式处理完毕，产生超过20万条公式，挑选优质公式：";
inline constexpr std::string_view kCountEnd = "条。\r\n";
inline constexpr std::string_view kAssigning = "程序正在分配公式，请稍后……";
inline constexpr std::string_view kAssigned = " 种子公式分配完成。\r\n";
inline constexpr std::string_view kVerifying = "程序正在验证公式，请稍后……";
inline constexpr std::string_view kVerifyDone = " 公式验证完成。\r\n";
inline constexpr std::string_view kSorting = "程序正在根据正确率排序，请稍后……";
inline constexpr std::string_view kSortDone = " 程序根据正确率和正确数量排序完毕。\r\n";
// Generation that ran out of distinct formulas before the quota: followed by the count.
inline constexpr std::string_view kExhausted =
    " 元素列表可产生的不同公式不足，公式搜索提前结束，共产生公式：";
} // namespace progress

} // namespace zorvane
