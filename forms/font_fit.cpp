/*
 * Fits text to a width by measuring it at stretches 100, 95 and so on down to 70, taking the first
 * that fits.
 */
#include "font_fit.h"

#include <QFontMetrics>
#include <algorithm>

namespace forms {
namespace {

constexpr int kNarrowestStretch = 70;
constexpr int kSmallestPixelSize = 6;

int widest(const QFont& font, const QStringList& samples) {
    const QFontMetrics metrics(font);
    int width = 0;
    for (const QString& sample : samples) width = std::max(width, metrics.horizontalAdvance(sample));
    return width;
}

}  // namespace

// When nothing fits, the loop runs out and the font keeps the last stretch tried, 70.
QFont narrowedToFit(QFont font, const QString& sample, int width) {
    for (int stretch = 100; stretch >= kNarrowestStretch; stretch -= 5) {
        font.setStretch(stretch);
        if (QFontMetrics(font).horizontalAdvance(sample) <= width) break;
    }
    return font;
}

QFont fittedToWidest(QFont font, const QStringList& samples, int width) {
    for (int stretch = 100; stretch >= kNarrowestStretch; stretch -= 5) {
        font.setStretch(stretch);
        if (widest(font, samples) <= width) return font;
    }
    if (font.pixelSize() <= 0) return font;  // a point-sized font is left at its narrowest
    // Shrinks at stretch 70; at 6 pixels the font is returned even if a sample is still too wide.
    while (font.pixelSize() > kSmallestPixelSize && widest(font, samples) > width)
        font.setPixelSize(font.pixelSize() - 1);
    return font;
}

}  // namespace forms
