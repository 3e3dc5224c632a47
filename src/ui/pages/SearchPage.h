#pragma once

// Page 1 "搜索公式": the search conditions, the four search and verify buttons, the formula
// list with its context menu "右键菜单". The runs go to FormulaSearchJob; their progress lines
// go to the tip panel, their outcome into AppState (FormulaTable, the verification window) and
// the rebuilt schemes. Window thread only.

#include "formula/Generation.h"
#include "formula/SearchPipeline.h"
#include "formula/SearchProgress.h"
#include "ui/pages/Page.h"

#include <QStringList>
#include <array>
#include <cstdint>
#include <optional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableView;

namespace zorvane {
struct HoldoutCheckInput;
} // namespace zorvane

namespace zorvane::ui {

class FormulaListModel;
class FormulaSearchJob;
class WorkerRunner;

class SearchPage final : public Page {
    Q_OBJECT
public:
    SearchPage(UiContext& context, QWidget* parent);
    ~SearchPage() override;

    void applyLayout(const WindowLayout& layout) override;
    // Start-up: the formula quota's list index (组合框_公式数量).
    void loadSettings() override;
    void fillSchemeControls(SchemeControls& controls) const override;
    // OnPageChanged: 公式验证期数 from the history's size.
    void pageShown() override;

    FormulaListModel* formulaModel() const { return m_model; }
    QMenu* contextMenu() const { return m_menu; }
    FormulaSearchJob* searchJob() const { return m_search; }
    // Blocks until the running searches and the formula verification have ended (tests).
    void waitForWorkers();

public slots:
    // A run's progress line into the tip panel: the activity line above the finished steps; a
    // clear empties the log and hides the panel.
    void showProgress(const zorvane::ProgressLine& line);
    // The first search after the initial load (FormulaQuota already set by start-up).
    void startFirstSearch();

signals:
    // A search or verification of either pipeline began: the draw refresh timer stops.
    void searchStarted();
    // A search or verification ended and rebuilt the schemes: the scheme tabs and the report
    // follow, and the countdown starts (after the first one).
    void schemesRebuilt();
    // A first-pipeline search filled the periods 起始统计期号 offers: the next period, then
    // the newest draws' periods, newest first.
    void statisticsPeriodsChosen(const QStringList& periods);

private:
    void buildConditions(QGroupBox* group);
    void buildButtons(QGroupBox* group);
    void buildList();
    void buildMenu();

    // Buttons.
    void searchClicked(Pipeline pipeline);
    void verifyClicked(Pipeline pipeline);
    void startRun(Pipeline pipeline, bool verification, std::optional<int> quota);
    void setPipelineBusy(Pipeline pipeline, bool busy);
    SearchSettings settingsForRun(std::optional<int> quota) const;

    // What a run hands back, on the window thread.
    void runFinished(Pipeline pipeline, SearchOutcome outcome);
    void startHoldoutCheck(const HoldoutCheckInput& check);

    void verifyPeriodsEdited(const QString& text);

    // Context menu.
    void addFormula();
    void deleteFormula();
    void verifySelectedFormula();
    void applyToScheme(int schemeNumber);
    void notProvided();
    std::optional<int> selectedRow() const;

    QGroupBox* m_group = nullptr;
    std::array<QCheckBox*, 4> m_conditionBoxes{};
    std::array<QComboBox*, 4> m_operators{};
    std::array<QLineEdit*, 4> m_thresholds{};
    QLineEdit* m_predictStart = nullptr;
    QLineEdit* m_verifyPeriods = nullptr;
    QComboBox* m_quota = nullptr;
    QPushButton* m_search1 = nullptr;
    QPushButton* m_verify1 = nullptr;
    QPushButton* m_search2 = nullptr;
    QPushButton* m_verify2 = nullptr;

    QTableView* m_list = nullptr;
    FormulaListModel* m_model = nullptr;
    QLabel* m_hint = nullptr;
    QCheckBox* m_first100 = nullptr;
    QCheckBox* m_autoApply = nullptr;
    QMenu* m_menu = nullptr;

    FormulaSearchJob* m_search = nullptr;
    WorkerRunner* m_verifyOne = nullptr;
    WorkerRunner* m_releaser = nullptr; // frees a replaced formula table
    WorkerRunner* m_holdout = nullptr;  // the out-of-sample check after a run
    ProgressLog m_progress;
    QStringList m_pendingMessages; // shown once the run's outcome is applied
    QStringList m_pendingTitles;
    // Changes whenever FormulaTable or the list rows change shape: a verification result for
    // an older shape is dropped.
    std::uint64_t m_listGeneration = 0;
};

} // namespace zorvane::ui
