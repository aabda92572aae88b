#include "font_fit.h"

#include <algorithm>

namespace forms {
namespace {

constexpr int kStretchStep = 5;
constexpr int kNarrowestStretch = 70;
constexpr int kSmallestPixelSize = 6;

int measure(const QFont& font, const WidthOf& widthOf) { return widthOf(QFontMetrics(font)); }

}  // namespace

QFont narrowedToFit(QFont font, int width, const WidthOf& widthOf) {
    font.setStretch(100);
    const int full = measure(font, widthOf);
    if (full <= width) return font;
    // Text narrows about in step with the stretch: begin at the widest step that this says may
    // fit (a pixel spare for rounding), so that steps that cannot fit load no font.
    int stretch = 100 - kStretchStep;
    while (stretch > kNarrowestStretch && full * stretch > (width + 1) * 100) stretch -= kStretchStep;
    for (; stretch >= kNarrowestStretch; stretch -= kStretchStep) {
        font.setStretch(stretch);
        if (measure(font, widthOf) <= width) return font;
    }
    font.setStretch(kNarrowestStretch);
    return font;
}

QFont narrowedToFit(const QFont& font, const QString& sample, int width) {
    return narrowedToFit(font, width, [&](const QFontMetrics& m) { return m.horizontalAdvance(sample); });
}

QFont fittedToWidth(QFont font, int width, const WidthOf& widthOf) {
    font = narrowedToFit(font, width, widthOf);
    if (font.pixelSize() <= 0) return font;  // a point-sized font is left at its narrowest
    while (font.pixelSize() > kSmallestPixelSize && measure(font, widthOf) > width)
        font.setPixelSize(font.pixelSize() - 1);
    return font;
}

}  // namespace forms
