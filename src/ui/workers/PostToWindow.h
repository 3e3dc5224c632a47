#pragma once

// Runs `work` on the thread of `context` (the window thread for every adapter): at once when
// called there, else queued. Work queued for a context that is destroyed first is dropped.

#include <QMetaObject>
#include <QObject>
#include <QThread>
#include <utility>

namespace zorvane::ui {

template <class Work> void postTo(QObject* context, Work&& work) {
    if (QThread::currentThread() == context->thread())
        std::forward<Work>(work)();
    else
        QMetaObject::invokeMethod(context, std::forward<Work>(work), Qt::QueuedConnection);
}

} // namespace zorvane::ui
