#pragma once

// Page 0 "预测窗口": the countdown, the draw list, the play settings, the scheme tabs with the
// report, and the single-bet panel. Its handlers call src/app and show what comes back; the
// bets are generated off the window thread (BetGenerationJob).

#include "app/SchemeHandlers.h"
#include "app/Startup.h"
#include "ui/pages/Page.h"

#include <array>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabBar;
class QTableView;
class QTextEdit;

namespace zorvane::ui {

class BetGenerationJob;
class BetTextView;
class DrawListModel;

class PredictionPage final : public Page {
    Q_OBJECT
public:
    PredictionPage(UiContext& context, QWidget* parent);

    void applyLayout(const WindowLayout& layout) override;
    void fillSchemeControls(SchemeControls& controls) const override;

    // Start-up: the values read from the settings file go into the controls (the scheme count
    // through its change handler, which builds the tabs).
    void applyStartupSettings(const StartupSettings& values);

    bool shrinkPanelChecked() const;
    // The draw list shows the draw store's list (after a tick or a fetch pass).
    void refreshDrawList();
    DrawListModel* drawListModel() const { return m_draws; }

public slots:
    void setCountdownLabel(const QString& text);
    void clearBetText();
    // ShowSchemeReport's window part: the rendered report, and for a scheme tab the bet list.
    void showReport(const zorvane::ReportView& report);

signals:
    // The play type changed: the money settings of its size are loaded again.
    void playTypeChanged();

private:
    void buildPlaySettings();
    void buildShrinkPanel();
    void connectHandlers();

    void playTypeChosen(int index);
    void positionBoxClicked(int box, bool checked);
    void showPlayType(const QString& numbersPerBetText);
    void schemeCountChanged(const QString& text);
    void setSchemeTabs(const std::vector<std::string>& captions);
    void numbersPerBetChanged(const QString& text);
    void numbersPerBetConfirmed();
    void chasePeriodsChanged(const QString& text);
    void chasePeriodsConfirmed();
    void showBoxResult(QLineEdit* box, const BoxResult& result);
    void shrinkPanelClicked(bool checked);
    void filterClicked();
    void generateBets();
    void copyBets();

    QLabel* m_countdown = nullptr;
    QTableView* m_drawList = nullptr;
    DrawListModel* m_draws = nullptr;

    QGroupBox* m_playSettings = nullptr;
    QComboBox* m_playTypeList = nullptr;
    std::array<QCheckBox*, 5> m_positionBoxes{};
    QLineEdit* m_schemeCount = nullptr;
    QLineEdit* m_numbersPerBet = nullptr;
    QLineEdit* m_chasePeriods = nullptr;
    QCheckBox* m_saveBets = nullptr;
    QCheckBox* m_popupResults = nullptr;
    QCheckBox* m_shrinkBox = nullptr;
    QCheckBox* m_multiColour = nullptr;

    QTabBar* m_schemeTabs = nullptr;
    QFrame* m_schemePicture = nullptr;
    QGroupBox* m_positionGroup = nullptr;
    QTextEdit* m_report = nullptr;

    QGroupBox* m_shrinkPanel = nullptr;
    QComboBox* m_innerSeparator = nullptr;
    QComboBox* m_betSeparator = nullptr;
    BetTextView* m_betBox = nullptr;
    QLabel* m_betCount = nullptr;
    QPushButton* m_copyButton = nullptr;
    QPushButton* m_shrinkButton = nullptr;
    QGroupBox* m_killOddEven = nullptr;
    QGroupBox* m_killRun = nullptr;
    QGroupBox* m_killSame = nullptr;
    std::array<QCheckBox*, 6> m_filters{}; // 全奇 全偶 四连 五连 四叠 五叠

    BetGenerationJob* m_bets = nullptr;
    std::string m_openPrediction; // of the scheme tab shown, for 开始缩水
};

} // namespace zorvane::ui
