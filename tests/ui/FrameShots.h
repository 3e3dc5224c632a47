#pragma once

// The drawn frame's pictures for zorvane-screenshots: the window in every skin, the title
// buttons in each hover and pressed state, a hovered tab, the title menu with 换肤 open, and
// the frame painted at device pixel ratio 2.

#include <QDir>
#include <functional>

namespace zorvane::ui {

class MainWindow;

// `save(image, name)` writes name.png into the shots' folder.
using SaveShot = std::function<void(const QImage&, const QString&)>;

void shootSkins(MainWindow& window, const SaveShot& save);
void shootTitleButtons(MainWindow& window, const SaveShot& save);
void shootTabHover(MainWindow& window, const SaveShot& save);
void shootTitleMenu(MainWindow& window, const SaveShot& save);
void shootFrameAtRatio2(MainWindow& window, const SaveShot& save);

} // namespace zorvane::ui
