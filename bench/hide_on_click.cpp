// The floor for a door's opening: a bare Qt window of the calendar's client size with a plain
// control at each door's place that hides itself when a click on it is released.
#include <QApplication>
#include <QWidget>

#include "doors.h"

namespace {

class HiddenOnClick : public QWidget {
  public:
    using QWidget::QWidget;

  protected:
    void mouseReleaseEvent(QMouseEvent*) override { hide(); }
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Adventskalender"));
    window.setFixedSize(advent::kCalendarClientSize.width, advent::kCalendarClientSize.height);
    for (const advent::Door& door : advent::kDoors) {
        auto* control = new HiddenOnClick(&window);
        control->setGeometry(door.left, door.top, advent::kDoorSize, advent::kDoorSize);
        control->setAutoFillBackground(true);
        control->setPalette(QPalette(Qt::darkRed));
    }
    window.move(advent::kCalendarFrameCorner.x, advent::kCalendarFrameCorner.y);
    window.show();
    return app.exec();
}
