#pragma once

#include <QApplication>
#include <QSize>
#include <QWidget>
#include <QWindow>

namespace testing_support {

// Asks the shown window's native window to maximise, as a title bar the program draws itself
// does (Qt's own on Wayland), and says what became of it: whether still maximised, and its size.
struct AfterMaximiseRequest {
    bool maximised;
    QSize size;
};

inline AfterMaximiseRequest requestMaximised(QWidget& window) {
    window.windowHandle()->setWindowStates(Qt::WindowMaximized);
    QApplication::processEvents();
    return {bool(window.windowState() & Qt::WindowMaximized), window.size()};
}

}  // namespace testing_support
