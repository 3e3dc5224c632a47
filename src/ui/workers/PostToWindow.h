#pragma once

// Runs `work` on the thread of `context` (the window thread for every adapter): at once when
// called there, else queued. Work queued for a context that is destroyed first is dropped.

#include "app/OwnerThread.h"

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

// The app layer's PostToOwner for the window: every task is queued to `context`'s thread, also
// when posted from there, so a task never runs inside the call that posted it. The poster must
// not be called once `context` is destroyed (the adapters stop their workers first).
inline PostToOwner postToWindow(QObject* context) {
    return [context](OwnerTask task) {
        QMetaObject::invokeMethod(context, std::move(task), Qt::QueuedConnection);
    };
}

} // namespace zorvane::ui
