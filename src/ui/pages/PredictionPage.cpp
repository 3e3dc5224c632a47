#include "ui/pages/PredictionPage.h"

#include "ui/pages/Controls.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QTabBar>
#include <QTableView>
#include <QTextEdit>

namespace zorvane::ui {

PredictionPage::PredictionPage(UiContext& context, QWidget* parent) : Page(context, parent) {
    m_countdown = makeControl<QLabel>(this, QStringLiteral("标签_开奖剩余时间"),
                                      QStringLiteral("开奖剩余时间"));
    m_countdown->setText(QStringLiteral("开奖剩余时间：00:00:00"));
    m_drawList = makeControl<QTableView>(this, QStringLiteral("超级列表框_Zorvane"),
                                         QStringLiteral("开奖号码"));
    m_playSettings =
        makeControl<QGroupBox>(this, QStringLiteral("分组框_玩法设置"), QStringLiteral("玩法设置"));
    m_playSettings->setTitle(QStringLiteral("玩法设置"));
    m_shrinkBox = makeControl<QCheckBox>(m_playSettings, QStringLiteral("选择框_单式缩水"),
                                         QStringLiteral("单式缩水注数"));
    m_shrinkBox->setText(QStringLiteral("单式缩水注数"));
    m_shrinkBox->setChecked(true);
    m_schemeTabs = makeControl<QTabBar>(this, QStringLiteral("高级选择夹_方案_Zorvane"),
                                        QStringLiteral("方案"));
    m_schemeTabs->addTab(QStringLiteral("综合"));
    m_schemePicture =
        makeControl<QFrame>(this, QStringLiteral("图片框_方案_Zorvane"), QStringLiteral("方案"));
    m_positionGroup = makeControl<QGroupBox>(m_schemePicture, QStringLiteral("分组框_预测号码位置"),
                                             QStringLiteral("预测号码位置"));
    m_report = makeControl<QTextEdit>(m_positionGroup, QStringLiteral("超级编辑框1"),
                                      QStringLiteral("方案报告"));
    m_report->setReadOnly(true);
    m_shrinkPanel = makeControl<QGroupBox>(this, QStringLiteral("分组框_单式缩水设置"),
                                           QStringLiteral("单式缩水设置"));
    m_shrinkPanel->setTitle(QStringLiteral("单式缩水设置"));
}

bool PredictionPage::shrinkPanelChecked() const {
    return m_shrinkBox->isChecked();
}

void PredictionPage::applyLayout(const WindowLayout& layout) {
    const PredictionLayout& page = layout.prediction;
    m_countdown->setGeometry(page.countdownLabel);
    m_drawList->setGeometry(page.drawList);
    m_playSettings->setGeometry(page.playSettings);
    m_schemeTabs->setGeometry(page.schemeTabs.left(), page.schemeTabs.top(),
                              page.schemeTabs.width(), 24);
    m_schemePicture->setGeometry(page.schemePicture);
    m_schemePicture->raise();
    m_positionGroup->setGeometry(page.positionGroup);
    m_report->setGeometry(page.report);
    m_shrinkPanel->setGeometry(page.shrinkPanel);
    m_shrinkPanel->setVisible(page.shrinkPanelShown);
}

void PredictionPage::loadSettings() {}

void PredictionPage::fillSchemeControls(SchemeControls&) const {}

} // namespace zorvane::ui
