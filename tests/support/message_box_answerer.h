#pragma once

#include <QRect>
#include <QString>
#include <Qt>
#include <functional>

#include "message_box.h"

namespace testing_support {

// What a modal message box showed while an action ran.
struct SeenBox {
    bool shown = false;
    QString caption;
    QString text;
    forms::BoxIcon icon = forms::BoxIcon::None;
    QRect frame;
    int count = 0;  // how many boxes appeared
};

// Runs the action and answers every message box it opens by pressing the given key
// (Enter by default), as a user would. Returns what the first box showed.
SeenBox answerBoxes(const std::function<void()>& action, int key = Qt::Key_Return);

}  // namespace testing_support
