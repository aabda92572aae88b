#pragma once

#include <QImage>
#include <QString>
#include <random>

// Pictures the build paints. All of them are deterministic: the same inputs give the same pixels.
namespace painter {

inline constexpr int kCalendarWidth = 800;
inline constexpr int kCalendarHeight = 600;
inline constexpr int kDoorPixels = 100;

using Random = std::mt19937;

QImage paintLandscape(const QString& webAddress);
QImage paintFinale(const QString& webAddress);
QImage paintCover(int door);
QImage paintPortrait(int door);
QImage paintIcon();
QImage paintAuthorPhoto();

// Draws a head-and-shoulders figure centred at (x, top of head), scaled by `scale`.
void paintPerson(class QPainter& painter, double x, double headTop, double scale, Random& random);

// Writes a JFIF 1.01 JPEG with three 8-bit components at 72 x 72 dpi: baseline, or progressive.
enum class JpegKind { Baseline, Progressive };
void writeJpeg(const QImage& image, const QString& path, JpegKind kind = JpegKind::Baseline);
void writePng(const QImage& image, const QString& path);

}  // namespace painter
