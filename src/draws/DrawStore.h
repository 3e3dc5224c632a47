#pragma once

// The draw history: the draw list (HistoryList, newest first, as the window shows it), the set
// of periods already entered (KnownPeriods, keyed with the year so that a history of several
// years keeps every year's draws), and the tables the formula engine and the schemes
// read (DrawHistory and PositionDigitTable, oldest first).
//
// The tables reach readers as immutable snapshots: BuildHistoryTables and AppendDraw build the
// next snapshot and swap it in, so a search or a scheme walk keeps the snapshot it started with
// and never sees a half-built table. One mutex guards the list, the set and the swap; it stands
// for both the history lock and the pending-row lock, so no caller ever holds two locks.
// Every member function may be called from any thread.

#include "draws/DigitOrder.h"
#include "draws/SharedRows.h"

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

namespace zorvane {

// One row of the draw list. A pending row has a period and empty digit and time cells.
struct HistoryRow {
    std::string period;                // display form, 1211-057
    std::array<std::string, 5> digits; // one-character texts
    std::string drawTime;              // 2020-12-11 10:00:00
    std::string hotOrder;              // written when the row enters DrawHistory

    bool pending() const { return digits[0].empty(); }
};

// One row of DrawHistory.
struct DrawRecord {
    std::string period;   // table form, 1211057
    Digits digits{};      // 万 千 百 十 个
    std::string hotOrder; // "" in rows 1..9 of the initial build
};

// One row of PositionDigitTable.
struct PositionDigitRow {
    std::string period;                // display form
    std::array<std::string, 5> orders; // cold order per position; "7," in rows 1..9
};

// An immutable snapshot of the tables. Rows are counted from 1 everywhere else (oldest first);
// row r is index r - 1 here. Snapshots of one history share their rows (SharedRows.h), so the
// snapshot after an appended draw costs no copy of the history.
struct HistoryTables {
    SharedRows<DrawRecord> drawHistory;
    SharedRows<PositionDigitRow> positionDigitTable;
    std::string nextPeriod;

    int rows() const { return static_cast<int>(drawHistory.size()); }
    // One-based access, as the algorithms count rows.
    const DrawRecord& draw(int row) const {
        return drawHistory.at(static_cast<std::size_t>(row - 1));
    }
    const PositionDigitRow& digitOrders(int row) const {
        return positionDigitTable.at(static_cast<std::size_t>(row - 1));
    }
};

using TablesSnapshot = std::shared_ptr<const HistoryTables>;

// A draw as a source delivers it.
struct LoadedDraw {
    std::string period;   // display form
    std::string numbers;  // five digits joined by ","
    std::string drawTime; // 2020-12-11 10:00:00
};

// Where a draw came from, as the draw archive records it.
inline constexpr std::string_view kVendorSourceName = "vendor";
inline constexpr std::string_view kResultsPageSourceName = "results-page";

inline constexpr int kInitialHistoryTarget = 30;
// The first row every formula element can look back from: verification, the scheme walks and
// the verification window start here at the earliest.
inline constexpr int kFirstVerifiableRow = 10;
inline constexpr std::string_view kBadDigitMessage =
    "初始化数据时发生错误：必须退出软件后重新启动。错误代码：48517";

// What BuildHistoryTables did, and the verification window it sets for the formula engine.
struct BuildOutcome {
    enum class Status { Built, NotEnoughDraws, AlreadyBuilt, BadDigit };
    Status status = Status::NotEnoughDraws;
    int verifyPeriods = 0;
    int defaultStartRow = 0;
    bool verifyPeriodsChanged = false; // the 公式验证期数 box shows verifyPeriods
    std::string predictStartPeriod;    // text of the 预测开始期号 box
    std::string badPeriod;             // with BadDigit: the period whose digit is out of range
    std::string storedDrawsNotice;     // built from stored draws while no source answered
};

class DrawStore {
public:
    enum class Placement { Newest, Oldest };

    // The draw list, newest first (a copy).
    std::vector<HistoryRow> historyList() const;
    std::size_t historyRowCount() const;
    std::optional<HistoryRow> newestRow() const;
    // Whether the draw of a long-form period (20201211057) has entered.
    bool isKnown(const std::string& longPeriod) const;

    // Initial load: enters a draw unless its period (of the year of its draw time) is known or
    // its numbers are not five ","-separated cells. Returns whether it entered.
    bool enterLoadedDraw(const LoadedDraw& draw, Placement placement);

    // At draw time: inserts the pending row of `period` on top, unless the newest row is
    // already pending. Returns whether a row was inserted.
    bool openPendingRow(const std::string& period);

    TablesSnapshot tables() const;
    std::string nextPeriod() const;
    int historyTarget() const;
    void setHistoryTarget(int target);

    // Builds DrawHistory, PositionDigitTable and NextPeriod from the list after the initial
    // load. Without effect when the tables exist already or the list has fewer than 30 rows.
    friend BuildOutcome BuildHistoryTables(DrawStore& store);

    // Enters the published draw of the pending row. False, with nothing changed, when the
    // period is known, is not the pending row's, or the numbers are not five digits 0-9.
    friend bool AppendDraw(DrawStore& store, const std::string& period, const std::string& numbers,
                           const std::string& drawTime);

private:
    mutable std::mutex m_mutex;
    std::deque<HistoryRow> m_list;
    std::unordered_set<std::int64_t> m_known; // KnownPeriodKey of each draw entered
    TablesSnapshot m_tables = std::make_shared<const HistoryTables>();
    std::string m_nextPeriod;
    int m_historyTarget = 0;
};

BuildOutcome BuildHistoryTables(DrawStore& store);
bool AppendDraw(DrawStore& store, const std::string& period, const std::string& numbers,
                const std::string& drawTime);

// Enters draws (oldest first) as the initial load does: the newest row ends on top.
void EnterInitialDraws(DrawStore& store, const std::vector<LoadedDraw>& oldestFirst);

// The KnownPeriods key of a draw: its long-form period as a number (20201211057), the year taken
// from the draw time (the 24:00 draw is stamped 00:00:00 of the next day), year 0 when the time
// does not parse; nothing when the period does not.
std::optional<std::int64_t> KnownPeriodKey(const std::string& displayPeriod,
                                           const std::string& drawTime);

// Splits "1,2,3,4,5" into five digits; nothing unless there are exactly five cells 0-9.
std::optional<Digits> ParseDrawNumbers(std::string_view numbers);

} // namespace zorvane
