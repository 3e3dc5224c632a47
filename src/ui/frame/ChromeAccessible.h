#pragma once

// What assistive technology and UI automation see of the drawn frame: the frame's interface
// has a page tab list "导航" with one page tab per page caption (selected = the page on show)
// and the title buttons by name, each with a press action that does what a click does.

namespace zorvane::ui {

class ChromeWidget;

// Installs the interface factory for ChromeWidget (once per process).
void installChromeAccessibility();
// Tells assistive technology, when one listens, that another tab is selected.
void announceCurrentTab(ChromeWidget* chrome);

} // namespace zorvane::ui
