#pragma once

class QAccessibleInterface;
class QObject;
class QString;

namespace forms {

// Accessibility for the status bar: its panels are children whose name is the panel's current
// text, so that a screen reader can read the custom-painted clock.
QAccessibleInterface* statusBarAccessible(const QString& className, QObject* object);

}  // namespace forms
