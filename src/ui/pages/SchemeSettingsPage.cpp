#include "ui/pages/SchemeSettingsPage.h"

#include "ui/pages/Controls.h"

#include <QGroupBox>
#include <QTableView>

namespace zorvane::ui {

SchemeSettingsPage::SchemeSettingsPage(UiContext& context, QWidget* parent)
    : Page(context, parent) {
    auto* group =
        makeControl<QGroupBox>(this, QStringLiteral("分组框_方案设置"), QStringLiteral("设置"));
    group->setTitle(QStringLiteral("设置"));
    m_group = group;
    m_list = makeControl<QTableView>(this, QStringLiteral("超级列表框_Zorvane_方案设置"),
                                     QStringLiteral("盈亏明细"));
}

void SchemeSettingsPage::applyLayout(const WindowLayout& layout) {
    m_group->setGeometry(layout.schemeSettings.settingsGroup);
    m_list->setGeometry(layout.schemeSettings.profitList);
}

void SchemeSettingsPage::loadSettings() {}

void SchemeSettingsPage::fillSchemeControls(SchemeControls&) const {}

void SchemeSettingsPage::showEvaluation(const EvaluationResult&) {}

void SchemeSettingsPage::showReport(const ReportView&) {}

void SchemeSettingsPage::playTypeChanged() {}

} // namespace zorvane::ui
