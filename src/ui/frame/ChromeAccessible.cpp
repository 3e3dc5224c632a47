/*
 * Builds the accessibility tree for the custom-drawn ChromeWidget, whose tabs and buttons are not
 * widgets of their own. A factory, installed once, gives Qt a ChromeAccessible for each
 * ChromeWidget. Its children are one tab-list item followed by the title buttons, and the tab
 * list's children are one item per tab. These object-less ChromeItem interfaces are created lazily
 * and cached by index in a ChildCache, which registers them with QAccessible and unregisters them
 * when the cache is destroyed. Items read names, rectangles and states from the widget on every
 * query, and their actions call the widget's own activation methods.
 */
#include "ui/frame/ChromeAccessible.h"

#include "ui/frame/ChromeWidget.h"

#include <QAccessibleWidget>
#include <QKeySequence>
#include <QPointer>
#include <map>

namespace zorvane::ui {
namespace {

enum class ItemKind { TabList, Tab, TitleButton };

// Interfaces without an object of their own are registered with QAccessible, which owns
// them; their parent deletes them when it goes.
class ChildCache {
public:
    // Unregistering by id also deletes the interface, so each cache owns what it made for its
    // whole lifetime.
    ~ChildCache() {
        for (const auto& [key, id] : m_ids)
            QAccessible::deleteAccessibleInterface(id);
    }
    // Returns the interface cached under `key`, or calls `make` once, registers the result and
    // remembers its id. Later calls with the same key return the same object, which is what lets
    // indexOfChild find it again.
    template <class Make> QAccessibleInterface* get(int key, Make&& make) {
        if (const auto found = m_ids.find(key); found != m_ids.end())
            return QAccessible::accessibleInterface(found->second);
        QAccessibleInterface* made = make();
        m_ids[key] = QAccessible::registerAccessibleInterface(made);
        return made;
    }
    // Linear search from an interface back to its key. It returns -1 for any interface this cache
    // did not make, and indexOfChild passes that on.
    int keyOf(const QAccessibleInterface* child) const {
        for (const auto& [key, id] : m_ids)
            if (QAccessible::accessibleInterface(id) == child)
                return key;
        return -1;
    }

private:
    std::map<int, QAccessible::Id> m_ids;
};

class ChromeItem final : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    // `number` is 1-based: the tab position for a Tab, the button number for a TitleButton, and 0
    // for the TabList.
    ChromeItem(ChromeWidget* chrome, QAccessibleInterface* parent, ItemKind kind, int number)
        : m_chrome(chrome), m_parent(parent), m_kind(kind), m_number(number) {}

    // A cached tab stays valid only while its number is within the current tab count, so removing
    // tabs makes it report invalid. Every item reports invalid once the widget is destroyed,
    // because the QPointer then reads null.
    bool isValid() const override {
        if (!m_chrome)
            return false;
        if (m_kind == ItemKind::Tab)
            return m_number <= m_chrome->tabs().size();
        return true;
    }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override {
        return m_chrome ? m_chrome->window()->windowHandle() : nullptr;
    }
    QAccessibleInterface* parent() const override { return m_parent; }
    // Only the tab list has children, one per tab, and it has none once the widget is gone.
    int childCount() const override {
        return m_kind == ItemKind::TabList && m_chrome ? static_cast<int>(m_chrome->tabs().size())
                                                       : 0;
    }
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= childCount())
            return nullptr;
        // The const_cast is needed because child() is const but the cache fills lazily. The index
        // is 0-based while tab numbers are 1-based, so index 2 yields tab 3.
        auto* self = const_cast<ChromeItem*>(this);
        return self->m_children.get(
            index, [&] { return new ChromeItem(m_chrome, self, ItemKind::Tab, index + 1); });
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return m_children.keyOf(child);
    }
    // rect() returns global coordinates, so x and y are compared as screen positions.
    QAccessibleInterface* childAt(int x, int y) const override {
        for (int i = 0; i < childCount(); ++i)
            if (QAccessibleInterface* item = child(i); item->rect().contains(x, y))
                return item;
        return nullptr;
    }
    QString text(QAccessible::Text t) const override {
        if (!isValid())
            return {};
        switch (t) {
        case QAccessible::Name:
            if (m_kind == ItemKind::TabList)
                return QStringLiteral("导航");
            // Tab names are the widget's tab captions, and title buttons get their names from the
            // widget by number.
            if (m_kind == ItemKind::Tab)
                return m_chrome->tabs().at(m_number - 1);
            return m_chrome->titleButtonName(m_number);
        case QAccessible::Accelerator:
            // Tabs 1 to 9 advertise Ctrl plus their digit (tab 3 gives Ctrl+3, in native text),
            // and button 2 advertises F10. Every other item has no accelerator.
            if (m_kind == ItemKind::Tab && m_number <= 9)
                return QKeySequence(Qt::CTRL | static_cast<Qt::Key>(Qt::Key_0 + m_number))
                    .toString(QKeySequence::NativeText);
            if (m_kind == ItemKind::TitleButton && m_number == 2)
                return QKeySequence(Qt::Key_F10).toString(QKeySequence::NativeText);
            return {};
        default:
            return {};
        }
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        if (!isValid())
            return {};
        // The tab list spans from the first tab's rect to the last one's; with four tabs that is
        // tab 1 united with tab 4. Each local rect is in widget coordinates, and only its top-left
        // corner is mapped to the screen, so the size is unchanged.
        QRect local;
        if (m_kind == ItemKind::TabList)
            local = tabRect(1).united(tabRect(static_cast<int>(m_chrome->tabs().size())));
        else if (m_kind == ItemKind::Tab)
            local = tabRect(m_number);
        else
            local = titleButtonRect(m_number, m_chrome->width());
        return QRect(m_chrome->mapToGlobal(local.topLeft()), local.size());
    }
    QAccessible::Role role() const override {
        switch (m_kind) {
        case ItemKind::TabList:
            return QAccessible::PageTabList;
        case ItemKind::Tab:
            return QAccessible::PageTab;
        case ItemKind::TitleButton:
            break;
        }
        // Button 2 is a menu button, and the other title buttons are plain push buttons.
        return m_number == 2 ? QAccessible::ButtonMenu : QAccessible::PushButton;
    }
    QAccessible::State state() const override {
        QAccessible::State state;
        // An invalid item, or any item while the widget is hidden, reports only invisible.
        if (!isValid() || !m_chrome->isVisible()) {
            state.invisible = true;
            return state;
        }
        if (m_kind == ItemKind::Tab) {
            state.selectable = true;
            state.selected = m_chrome->currentTab() == m_number;
            state.hotTracked = m_chrome->hoveredTab() == m_number;
        } else if (m_kind == ItemKind::TitleButton) {
            state.hotTracked = m_chrome->hoveredButton() == m_number;
            state.hasPopup = m_number == 2;
            // Button 3 reports disabled whenever the widget does not offer the tray button.
            state.disabled = m_number == 3 && !m_chrome->trayButtonOffered();
        }
        return state;
    }
    // The tab list exposes no actions, while tabs and title buttons expose the action interface.
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ActionInterface && m_kind != ItemKind::TabList)
            return static_cast<QAccessibleActionInterface*>(this);
        return nullptr;
    }

    // Button 2 lists show-menu and press, and every other actionable item lists only press.
    QStringList actionNames() const override {
        return m_kind == ItemKind::TitleButton && m_number == 2
                   ? QStringList{showMenuAction(), pressAction()}
                   : QStringList{pressAction()};
    }
    // Both of button 2's actions do the same thing, activating it as a click would. Unknown action
    // names and invalid items are ignored.
    void doAction(const QString& name) override {
        if (!isValid() || !actionNames().contains(name))
            return;
        if (m_kind == ItemKind::Tab)
            m_chrome->activateTab(m_number);
        else
            m_chrome->activateTitleButton(m_number);
    }
    // The accelerator text serves as the key binding for any of the item's actions, and is empty
    // when the item has no accelerator.
    QStringList keyBindingsForAction(const QString& name) const override {
        const QString key = text(QAccessible::Accelerator);
        return actionNames().contains(name) && !key.isEmpty() ? QStringList{key} : QStringList{};
    }

private:
    QPointer<ChromeWidget> m_chrome;
    QAccessibleInterface* m_parent;
    ItemKind m_kind;
    int m_number;
    mutable ChildCache m_children;
};

// The frame: the tab list first, then the five title buttons.
class ChromeAccessible final : public QAccessibleWidget {
public:
    explicit ChromeAccessible(ChromeWidget* chrome)
        : QAccessibleWidget(chrome, QAccessible::Client) {}

    // Index 0 is the tab list and each index i from 1 upward is title button i.
    int childCount() const override { return 1 + kTitleButtonCount; }
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= childCount())
            return nullptr;
        auto* self = const_cast<ChromeAccessible*>(this);
        auto* chrome = static_cast<ChromeWidget*>(widget());
        return m_children.get(index, [&] {
            return index == 0 ? new ChromeItem(chrome, self, ItemKind::TabList, 0)
                              : new ChromeItem(chrome, self, ItemKind::TitleButton, index);
        });
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return m_children.keyOf(child);
    }
    // Descends one level, so a point over a tab returns that tab rather than the whole list. Title
    // buttons have no children, so a point over one returns the button itself.
    QAccessibleInterface* childAt(int x, int y) const override {
        for (int i = 0; i < childCount(); ++i)
            if (QAccessibleInterface* item = child(i); item->rect().contains(x, y))
                return item->childAt(x, y) ? item->childAt(x, y) : item;
        return nullptr;
    }

private:
    mutable ChildCache m_children;
};

// Qt passes the class name from the object's meta-object. The fully qualified name must match
// exactly, and any other class gets nullptr so Qt falls back to other factories.
QAccessibleInterface* chromeFactory(const QString& className, QObject* object) {
    if (className == QLatin1String("zorvane::ui::ChromeWidget") && object && object->isWidgetType())
        return new ChromeAccessible(static_cast<ChromeWidget*>(object));
    return nullptr;
}

} // namespace

// Does nothing unless an accessibility client is active. currentTab is 1-based, so one is
// subtracted to get the child index. If the frame, list or tab is missing (a currentTab of 0 gives
// index -1, which child() rejects), no event is sent.
void announceCurrentTab(ChromeWidget* chrome) {
    if (!QAccessible::isActive())
        return;
    QAccessibleInterface* frame = QAccessible::queryAccessibleInterface(chrome);
    QAccessibleInterface* list = frame ? frame->child(0) : nullptr;
    if (QAccessibleInterface* tab = list ? list->child(chrome->currentTab() - 1) : nullptr) {
        QAccessibleEvent event(tab, QAccessible::Selection);
        QAccessible::updateAccessibility(&event);
    }
}

void installChromeAccessibility() {
    // The function-local static runs the lambda only once, even across threads, so repeated calls
    // never install the factory twice.
    static const bool installed = [] {
        QAccessible::installFactory(chromeFactory);
        return true;
    }();
    (void)installed;
}

} // namespace zorvane::ui
