/*
 * Presents picture controls to assistive technology as buttons or graphics. The factory at the end
 * makes the interface; state, actions and press are asked of the control at each call, while the
 * role is fixed when the interface is made.
 */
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
        // A covered control may still count as visible to Qt, so this is added to the widget's own
        // state; actionNames() then offers no press.
        if (control()->isCovered()) state.invisible = true;
        return state;
    }
    // Only the press: the controls never take the keyboard focus.
    QStringList actionNames() const override {
        if (!control()->isPressable() || state().invisible) return {};
        return {pressAction()};
    }
    void doAction(const QString& actionName) override {
        // Checked again here, as the control may have been covered since the client read the list.
        if (actionName == pressAction() && actionNames().contains(actionName)) control()->press();
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

  private:
    PictureControl* control() const { return static_cast<PictureControl*>(widget()); }
};

}  // namespace

QAccessibleInterface* pictureControlAccessible(const QString& className, QObject* object) {
    // Null leaves the object to other factories; the name check is what makes the static_cast
    // below valid.
    if (className != QLatin1String("forms::PictureControl") || !object->isWidgetType()) return nullptr;
    return new PictureControlAccessible(static_cast<PictureControl*>(object));
}

}  // namespace forms
