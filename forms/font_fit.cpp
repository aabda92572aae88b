#include "font_fit.h"

#include <QFontMetrics>

namespace forms {

QFont narrowedToFit(QFont font, const QString& sample, int width) {
    for (int stretch = 100; stretch >= 70; stretch -= 5) {
        font.setStretch(stretch);
        if (QFontMetrics(font).horizontalAdvance(sample) <= width) break;
    }
    return font;
}

}  // namespace forms
