#pragma once

class QAccessibleInterface;
class QObject;
class QString;

namespace forms {

// Accessibility for picture controls: a control that acts on a click is a button whose "press"
// action clicks it; a picture that cannot be seen (hidden, or lying under another picture) is
// reported as invisible.
QAccessibleInterface* pictureControlAccessible(const QString& className, QObject* object);

}  // namespace forms
