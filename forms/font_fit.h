#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

namespace forms {

// The font narrowed step by step (down to 70 % of its width) until the sample fits the width.
QFont narrowedToFit(QFont font, const QString& sample, int width);

// The font narrowed until every sample fits the width, and where 70 % of its width is not
// enough, made smaller pixel by pixel too (down to 6 pixels).
QFont fittedToWidest(QFont font, const QStringList& samples, int width);

}  // namespace forms
