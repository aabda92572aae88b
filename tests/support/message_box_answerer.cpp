/*
 * Answers modal boxes from a timer, because a box that runs its own event loop holds up the action
 * until it closes, and the timer still fires inside that loop.
 */
#include "message_box_answerer.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

namespace testing_support {

SeenBox answerBoxes(const std::function<void()>& action, int key) {
    SeenBox seen;
    QTimer watcher;
    watcher.setInterval(5);
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        auto* box = qobject_cast<forms::MessageBox*>(QApplication::activeModalWidget());
        // With no such box yet on screen, the next tick looks again.
        if (box == nullptr || !box->isVisible()) return;
        // Later boxes are answered and counted, but the details stay those of the first.
        if (!seen.shown) {
            seen.shown = true;
            seen.caption = box->windowTitle();
            seen.text = box->text();
            seen.icon = box->icon();
            seen.frame = box->frameGeometry();
        }
        ++seen.count;
        QTest::keyClick(box, static_cast<Qt::Key>(key));
    });
    watcher.start();
    action();
    // A box reported from a paint shows once the paint is over.
    for (int i = 0; i < 10; ++i) QApplication::processEvents(QEventLoop::AllEvents, 5);
    return seen;
}

}  // namespace testing_support
