/*
 * Keeps the draw list, the set of entered period keys and the current table snapshot under one
 * mutex. The initial load enters draws through enterLoadedDraw, BuildHistoryTables then derives
 * DrawHistory and PositionDigitTable oldest first, and each published draw later fills the pending
 * row through AppendDraw, which copies the snapshot, appends one row and swaps it in. Readers get
 * copies of list rows, or a shared pointer to a snapshot that is not changed after it is
 * published.
 */
#include "draws/DrawStore.h"

#include "draws/DrawSchedule.h"
#include "draws/Period.h"
#include "platform/SplitText.h"
#include "platform/TextNumber.h"

namespace zorvane {
namespace {

// The hot order of the one-based row i and the cold orders of its five positions;
// `rowDigits(k)` gives the digits of row k, for k from i - 9 to i. Needs i >= 10.
template <class RowDigits>
void computeOrders(int i, RowDigits rowDigits, std::string& hotOrder,
                   std::array<std::string, 5>& coldOrders) {
    // rowDigits counts rows from 1, and row i itself is entry k = 0 of every ten-row window.
    const Digits& digits = rowDigits(i);
    hotOrder = HotOrder(digits, rowDigits(i - 1), rowDigits(i - 2));
    for (int m = 0; m < 5; ++m) {
        // Position m of rows i down to i - 9, newest first, as ColdOrder takes its window.
        std::array<std::uint8_t, 10> window{};
        for (int k = 0; k < 10; ++k)
            window[static_cast<std::size_t>(k)] = rowDigits(i - k)[static_cast<std::size_t>(m)];
        coldOrders[static_cast<std::size_t>(m)] = ColdOrder(digits, window);
    }
}

} // namespace

std::optional<Digits> ParseDrawNumbers(std::string_view numbers) {
    const std::vector<std::string_view> cells = SplitText(numbers, ',');
    if (cells.size() != 5)
        return std::nullopt;
    Digits digits{};
    for (std::size_t m = 0; m < 5; ++m) {
        // Each cell must be a single character 0-9, so "10,2,3,4,5" is rejected.
        if (cells[m].size() != 1 || cells[m][0] < '0' || cells[m][0] > '9')
            return std::nullopt;
        digits[m] = static_cast<std::uint8_t>(cells[m][0] - '0');
    }
    return digits;
}

std::optional<std::int64_t> KnownPeriodKey(const std::string& displayPeriod,
                                           const std::string& drawTime) {
    const std::optional<DateTime> time = TimeUtil::ParseDateTime(drawTime);
    // Without a time a leap year stands in to check the date, and the key has no year.
    std::optional<PeriodParts> parts =
        ParsePeriod(displayPeriod, time ? DrawDateOf(*time).year : 2000);
    if (!parts)
        return std::nullopt;
    if (!time)
        parts->year = 0;
    return PeriodNumber(*parts);
}

std::vector<HistoryRow> DrawStore::historyList() const {
    std::lock_guard lock(m_mutex);
    return {m_list.begin(), m_list.end()};
}

std::size_t DrawStore::historyRowCount() const {
    std::lock_guard lock(m_mutex);
    return m_list.size();
}

std::optional<HistoryRow> DrawStore::newestRow() const {
    std::lock_guard lock(m_mutex);
    if (m_list.empty())
        return std::nullopt;
    return m_list.front();
}

bool DrawStore::isKnown(const std::string& longPeriod) const {
    std::lock_guard lock(m_mutex);
    const std::optional<PeriodParts> parts =
        longPeriod.size() == 11 ? ParsePeriod(longPeriod, 0) : std::nullopt;
    return parts && m_known.contains(PeriodNumber(*parts));
}

bool DrawStore::enterLoadedDraw(const LoadedDraw& draw, Placement placement) {
    if (draw.numbers.empty())
        return false;
    const std::vector<std::string_view> cells = SplitText(draw.numbers, ',');
    if (cells.size() != 5)
        return false;
    const std::optional<std::int64_t> key = KnownPeriodKey(draw.period, draw.drawTime);
    if (!key)
        return false;
    std::lock_guard lock(m_mutex);
    // The insert doubles as the duplicate check: a period already keyed returns false before any
    // row is made.
    if (!m_known.insert(*key).second)
        return false;
    HistoryRow row;
    row.period = draw.period;
    for (std::size_t m = 0; m < 5; ++m)
        row.digits[m] = cells[m];
    row.drawTime = draw.drawTime;
    // Newest placement puts the row on top, so entering draws oldest first leaves the newest draw
    // at the front.
    if (placement == Placement::Newest)
        m_list.push_front(std::move(row));
    else
        m_list.push_back(std::move(row));
    return true;
}

bool DrawStore::openPendingRow(const std::string& period) {
    std::lock_guard lock(m_mutex);
    // At most one pending row can exist, and it is always the front row.
    if (!m_list.empty() && m_list.front().pending())
        return false;
    HistoryRow row;
    row.period = period;
    m_list.push_front(std::move(row));
    return true;
}

TablesSnapshot DrawStore::tables() const {
    std::lock_guard lock(m_mutex);
    return m_tables;
}

std::string DrawStore::nextPeriod() const {
    std::lock_guard lock(m_mutex);
    return m_nextPeriod;
}

int DrawStore::historyTarget() const {
    std::lock_guard lock(m_mutex);
    return m_historyTarget;
}

void DrawStore::setHistoryTarget(int target) {
    std::lock_guard lock(m_mutex);
    m_historyTarget = target;
}

void EnterInitialDraws(DrawStore& store, const std::vector<LoadedDraw>& oldestFirst) {
    // Draws that enterLoadedDraw rejects, duplicates included, are skipped without notice.
    for (const LoadedDraw& draw : oldestFirst)
        store.enterLoadedDraw(draw, DrawStore::Placement::Newest);
}

BuildOutcome BuildHistoryTables(DrawStore& store) {
    // The whole build runs under the store's lock, so no entry, pending row or append interleaves
    // with it.
    std::lock_guard lock(store.m_mutex);
    BuildOutcome outcome;
    if (!store.m_tables->drawHistory.empty()) {
        outcome.status = BuildOutcome::Status::AlreadyBuilt;
        return outcome;
    }
    const int n = static_cast<int>(store.m_list.size());
    // With fewer than 30 rows every table stays empty, and AppendDraw keeps refusing draws.
    if (n < kInitialHistoryTarget) {
        outcome.status = BuildOutcome::Status::NotEnoughDraws;
        return outcome;
    }

    // The draw after the newest row; the list carries no year, so date it by the newest time.
    const HistoryRow& newest = store.m_list.front();
    const std::optional<DateTime> newestTime = TimeUtil::ParseDateTime(newest.drawTime);
    // Without a readable time, 1970 dates the next period.
    const int year = newestTime ? newestTime->year : 1970;

    auto tables = std::make_shared<HistoryTables>();
    tables->drawHistory.resize(static_cast<std::size_t>(n));
    tables->positionDigitTable.resize(static_cast<std::size_t>(n));
    std::vector<std::string> hotOrders(static_cast<std::size_t>(n));
    // Table row i is list index n - i, so row 1 is the oldest draw: with n = 30, row 30 is the
    // front of the list.
    for (int i = 1; i <= n; ++i) {
        const HistoryRow& listRow = store.m_list[static_cast<std::size_t>(n - i)];
        DrawRecord& draw = tables->drawHistory[static_cast<std::size_t>(i - 1)];
        PositionDigitRow& orders = tables->positionDigitTable[static_cast<std::size_t>(i - 1)];
        draw.period = TablePeriod(listRow.period);
        orders.period = listRow.period;
        for (std::size_t m = 0; m < 5; ++m) {
            const std::int64_t d = toInteger(listRow.digits[m]);
            if (d < 0 || d > 9) {
                outcome.status = BuildOutcome::Status::BadDigit;
                outcome.badPeriod = listRow.period;
                return outcome; // nothing is published
            }
            draw.digits[m] = static_cast<std::uint8_t>(d);
            // Rows before 10 keep the digit itself plus "," as their cold order and an empty hot
            // order, since a ten-row window does not fit before them.
            orders.orders[m] = std::to_string(d) + ",";
        }
        if (i < 10)
            continue;
        computeOrders(
            i, [&](int k) -> const Digits& { return tables->draw(k).digits; }, draw.hotOrder,
            orders.orders);
        // Hot orders are collected first and written to the list only after every digit has passed
        // the check, so BadDigit leaves the list unchanged.
        hotOrders[static_cast<std::size_t>(n - i)] = draw.hotOrder;
    }
    for (int r = 0; r < n; ++r)
        store.m_list[static_cast<std::size_t>(r)].hotOrder = hotOrders[static_cast<std::size_t>(r)];

    tables->nextPeriod = NormalisePeriod(newest.period, true, year);
    store.m_nextPeriod = tables->nextPeriod;
    store.m_historyTarget = n;
    store.m_tables = std::move(tables);

    outcome.status = BuildOutcome::Status::Built;
    // With n = 50 the window is the last 30 rows, from row 20; with n = 35 it is the 25 periods
    // from row 10, and the verification box must show the new count.
    if (n > 40) {
        outcome.verifyPeriods = 30;
        outcome.defaultStartRow = n - 30;
    } else {
        outcome.defaultStartRow = kFirstVerifiableRow;
        outcome.verifyPeriods = n - kFirstVerifiableRow;
        outcome.verifyPeriodsChanged = true;
    }
    // verifyPeriods - 1 indexes the newest-first list, so with 30 periods this is the period of
    // the 30th newest row.
    outcome.predictStartPeriod =
        store.m_list[static_cast<std::size_t>(outcome.verifyPeriods - 1)].period;
    return outcome;
}

bool AppendDraw(DrawStore& store, const std::string& period, const std::string& numbers,
                const std::string& drawTime) {
    // Checked before anything changes: a rejected draw must leave no half-filled row behind,
    // or the period would be marked known and its real result could never enter later.
    const std::optional<Digits> digits = ParseDrawNumbers(numbers);
    if (!digits)
        return false;
    const std::optional<std::int64_t> key = KnownPeriodKey(period, drawTime);
    if (!key)
        return false;
    std::lock_guard lock(store.m_mutex);
    // Only the pending top row's own period can be filled, and only once the tables hold the ten
    // rows computeOrders looks back over.
    if (store.m_known.contains(*key) || store.m_list.empty() || !store.m_list.front().pending() ||
        store.m_list.front().period != period || store.m_tables->drawHistory.size() < 10)
        return false;

    // From here no check remains, so the key, the list row and the snapshot change together.
    store.m_known.insert(*key);
    HistoryRow& listRow = store.m_list.front();
    for (std::size_t m = 0; m < 5; ++m)
        listRow.digits[m] = std::string(1, static_cast<char>('0' + (*digits)[m]));
    listRow.drawTime = drawTime;

    // The new rows are made whole first, then appended: the next snapshot shares every older row.
    const HistoryTables& previous = *store.m_tables;
    // After 50 rows the new row is 51; the lambda serves it from the local record and the nine
    // rows before it from the old snapshot.
    const int row = previous.rows() + 1;
    DrawRecord draw{TablePeriod(period), *digits, {}};
    PositionDigitRow orders{period, {}};
    computeOrders(
        row,
        [&](int k) -> const Digits& { return k == row ? draw.digits : previous.draw(k).digits; },
        draw.hotOrder, orders.orders);
    listRow.hotOrder = draw.hotOrder;
    // Copying the snapshot shares its rows, so only the two new rows are added, and readers
    // holding the old snapshot keep it as it was.
    auto tables = std::make_shared<HistoryTables>(previous);
    tables->drawHistory.push_back(std::move(draw));
    tables->positionDigitTable.push_back(std::move(orders));

    // The year only matters for a 28 February serial 120; a leap year stands in without a time.
    const std::optional<DateTime> time = TimeUtil::ParseDateTime(drawTime);
    tables->nextPeriod = NormalisePeriod(period, true, time ? time->year : 2000);
    store.m_nextPeriod = tables->nextPeriod;
    // Swapping the pointer last publishes the finished snapshot in one step.
    store.m_tables = std::move(tables);
    return true;
}

} // namespace zorvane
