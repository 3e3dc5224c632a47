#pragma once

// What assistive technology and UI automation see of the drawn frame: the frame's interface
// has a page tab list "导航" with one page tab per page caption (selected = the page on show)
// and the title buttons by name, each with a press action that does what a click does.

namespace zorvane::ui {

// Installs the interface factory for ChromeWidget (once per process).
void installChromeAccessibility();

} // namespace zorvane::ui
