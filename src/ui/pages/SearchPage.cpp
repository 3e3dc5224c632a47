#include "ui/pages/SearchPage.h"

#include "ui/pages/Controls.h"

#include <QGroupBox>
#include <QTableView>

namespace zorvane::ui {

SearchPage::SearchPage(UiContext& context, QWidget* parent) : Page(context, parent) {
    auto* group =
        makeControl<QGroupBox>(this, QStringLiteral("分组框_搜索公式"), QStringLiteral("搜索公式"));
    m_group = group;
    m_list = makeControl<QTableView>(this, QStringLiteral("超级列表框_Zorvane_公式"),
                                     QStringLiteral("公式列表"));
}

void SearchPage::applyLayout(const WindowLayout& layout) {
    m_group->setGeometry(layout.search.searchGroup);
    m_list->setGeometry(layout.search.formulaList);
}

void SearchPage::fillSchemeControls(SchemeControls&) const {}

void SearchPage::pageShown() {}

void SearchPage::startFirstSearch() {
    emit schemesRebuilt();
}

} // namespace zorvane::ui
