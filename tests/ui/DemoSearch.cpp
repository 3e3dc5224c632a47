/*
 * Runs a formula search on a worker for window tests and applies its result on the window thread.
 * start fixes verification at 30 periods, snapshots the draw tables and forwards progress lines to
 * the tip panel. On completion it rebuilds the schemes from the new formula table and applies the
 * outcome. A second runner frees the old table, then scheme evaluation is requested and finished
 * carries the formula count. running reflects only the search runner.
 */
#include "DemoSearch.h"

#include "app/FormulaSearch.h"
#include "app/SchemeHandlers.h"
#include "formula/SearchPipeline.h"
#include "ui/MainWindow.h"
#include "ui/QtText.h"
#include "ui/workers/PostToWindow.h"
#include "ui/workers/WorkerRunner.h"

namespace zorvane::ui {

DemoSearch::DemoSearch(AppState& state, MainWindow& window, QObject* parent)
    : QObject(parent), m_state(state), m_window(window), m_runner(new WorkerRunner(this)),
      m_releaser(new WorkerRunner(this)) {}

DemoSearch::~DemoSearch() = default;

bool DemoSearch::running() const {
    return m_runner->running();
}

void DemoSearch::start(Pipeline pipeline, const std::string& quotaItem, std::uint64_t seed,
                       int schemeCount) {
    SearchControls controls;
    controls.verifyPeriods = "30";
    controls.quotaItem = quotaItem;
    controls.seed = seed;
    const SearchSettings settings = MakeSearchSettings(m_state, controls);
    const TablesSnapshot tables = m_state.draws.tables();
    SearchHooks hooks;
    // Progress lines batched by the engine; each reaches the tip panel on the window thread.
    hooks.progress = [this](const ProgressLine& line) {
        // Clear lines are ignored, so earlier tip lines stay visible.
        if (line.kind == ProgressLine::Kind::Clear)
            return;
        QString text = toQString(line.text).trimmed();
        // The hook runs on the worker thread; postTo hands the append to this object's thread,
        // where the window may be touched.
        postTo(this, [this, text] { m_window.appendTipLine(text); });
    };
    m_window.showTip(QStringLiteral("<b>正在搜索公式……</b>"));
    m_runner->start<SearchOutcome>(
        [this, pipeline, tables, settings, hooks](std::stop_token stop) {
            SearchEngine engine(m_pool, m_state.clock);
            return engine.runSearch(pipeline, tables, settings, hooks, CancelToken(stop));
        },
        [this, schemeCount](SearchOutcome outcome) {
            // The count is read before the outcome is moved into the state.
            const int count = static_cast<int>(outcome.formulaTable.size());
            // The table this one replaces (59 049 records after a 全部公式 search) is freed off
            // the window thread: freeing it here stalls the window for tens of milliseconds.
            auto previous = std::make_shared<FormulaTable>(std::move(m_state.formulaTable));
            // Schemes are rebuilt from outcome.formulaTable while the outcome is still intact;
            // after the move below it can no longer be read.
            RebuildSchemesAfterSearch(m_state, outcome.formulaTable, schemeCount);
            ApplySearchOutcome(m_state, std::move(outcome));
            m_releaser->start<bool>(
                [previous = std::move(previous)](std::stop_token) mutable {
                    previous.reset();
                    return true;
                },
                [](bool) {});
            // Evaluation is requested only after the new formulas and schemes are in the state.
            m_window.requestSchemeEvaluation();
            emit finished(count);
        });
}

} // namespace zorvane::ui
