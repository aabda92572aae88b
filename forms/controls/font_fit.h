#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QString>
#include <functional>

namespace forms {

// The width a font gives the texts it is fitted for (their widest).
using WidthOf = std::function<int(const QFontMetrics&)>;

// The font narrowed in steps of 5 % (down to 70 % of its width) until widthOf fits the width;
// at 70 % when nothing fits.
QFont narrowedToFit(QFont font, int width, const WidthOf& widthOf);
QFont narrowedToFit(const QFont& font, const QString& sample, int width);

// The same, and where 70 % of its width is not enough, made smaller pixel by pixel too (down to
// 6 pixels).
QFont fittedToWidth(QFont font, int width, const WidthOf& widthOf);

}  // namespace forms
