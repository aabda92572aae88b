#include "picture_control_accessible.h"

#include <QAccessibleWidget>

#include "picture_control.h"

namespace forms {
namespace {

class PictureControlAccessible : public QAccessibleWidget {
  public:
    explicit PictureControlAccessible(PictureControl* control)
        : QAccessibleWidget(control, control->isPressable() ? QAccessible::Button : QAccessible::Graphic) {}

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        if (control()->isCovered()) state.invisible = true;
        return state;
    }
    // Only the press: the controls never take the keyboard focus.
    QStringList actionNames() const override {
        if (!control()->isPressable() || state().invisible) return {};
        return {pressAction()};
    }
    // The press runs once the call has returned, as Qt's own buttons click: a screen reader waits
    // for the answer, and a message box that the press shows would keep it waiting until closed.
    void doAction(const QString& actionName) override {
        if (actionName != pressAction() || !actionNames().contains(actionName)) return;
        // By name: the analyzer takes the slot object that a functor call hands to Qt for a leak.
        QMetaObject::invokeMethod(control(), "press", Qt::QueuedConnection);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

  private:
    PictureControl* control() const { return static_cast<PictureControl*>(widget()); }
};

}  // namespace

QAccessibleInterface* pictureControlAccessible(const QString& className, QObject* object) {
    if (className != QLatin1String("forms::PictureControl") || !object->isWidgetType()) return nullptr;
    return new PictureControlAccessible(static_cast<PictureControl*>(object));
}

}  // namespace forms
