#pragma once

#include <QFont>
#include <QString>

namespace forms {

// The font narrowed step by step (down to 70 % of its width) until the sample fits the width.
QFont narrowedToFit(QFont font, const QString& sample, int width);

}  // namespace forms
