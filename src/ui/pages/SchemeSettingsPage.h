#pragma once

// Page 2 "方案设置": the money settings of the doubling plan (stored per play-type size), the
// profit switch with its checks, the "计算盈亏金额" message, and the profit detail list of the
// selected scheme. The handlers call the betting tools and show what comes back; profit
// re-walks (RebuildProfit) run off the window thread. Window thread only.

#include "betting/DoublingSettings.h"
#include "ui/pages/Page.h"

#include <QStringList>
#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTableView;

namespace zorvane {
class SettingsFileAccess;
}

namespace zorvane::ui {

class ProfitDetailModel;
class WorkerRunner;

class SchemeSettingsPage final : public Page {
    Q_OBJECT
public:
    SchemeSettingsPage(UiContext& context, QWidget* parent);
    ~SchemeSettingsPage() override;

    void applyLayout(const WindowLayout& layout) override;
    // LoadDoublingSettings: the values stored for the current play-type size.
    void loadSettings() override;
    void fillSchemeControls(SchemeControls& controls) const override;

    ProfitDetailModel* profitModel() const { return m_profitModel; }
    // Blocks until a running profit re-walk has ended (tests).
    void waitForWorkers();

public slots:
    // What an evaluation or a report brings for this page: the selected scheme's profit rows
    // and a new first item of 组合框_起始统计期号.
    void showEvaluation(const zorvane::EvaluationResult& result);
    void showReport(const zorvane::ReportView& report);
    // The play type changed. The money boxes keep their values until the next load; what is
    // stored meanwhile goes under the new play-type size.
    void playTypeChanged();
    // A first-pipeline search chose the periods 起始统计期号 offers.
    void setStatisticsPeriods(const QStringList& periods);

private:
    void buildControls(QGroupBox* group);
    int positionCount() const;
    ProfitSettings profitSettings() const;
    void applyDoublingControls(const DoublingControls& controls);
    void setMultiplierList(MultiplierList list);

    void startMultipleChosen(int index);
    void ratioChosen(int index);
    void customMultiplierTextChanged(const QString& text);
    void customMultipliersClicked(bool checked);
    void showProfitClicked(bool checked);
    void showProfitTable();
    void rebuildProfit();

    std::unique_ptr<SettingsFileAccess> m_access;
    QGroupBox* m_group = nullptr;
    QCheckBox* m_showProfit = nullptr;
    QComboBox* m_statsStart = nullptr;
    QCheckBox* m_customBox = nullptr;
    QLineEdit* m_customText = nullptr;
    QComboBox* m_startMultiple = nullptr;
    QComboBox* m_ratio = nullptr;
    QLineEdit* m_price = nullptr;
    QLineEdit* m_prize = nullptr;
    QPushButton* m_computeButton = nullptr;
    QTableView* m_list = nullptr;
    ProfitDetailModel* m_profitModel = nullptr;
    WorkerRunner* m_profitWalk = nullptr;
};

} // namespace zorvane::ui
