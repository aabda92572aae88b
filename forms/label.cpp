#include "label.h"

namespace forms {

Label::Label(QWidget* parent, const QString& objectName, const QPoint& topLeft, const QString& text,
             const QFont& font)
    : QLabel(text, parent) {
    setObjectName(objectName);
    setTextFormat(Qt::PlainText);
    setFont(font);
    move(topLeft);
    adjustSize();
    connect(new ClickTracker(this), &ClickTracker::clicked, this, &Label::clicked);
}

}  // namespace forms
