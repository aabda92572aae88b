#pragma once

#include <QImage>
#include <QString>
#include <QStringList>
#include <functional>
#include <random>
#include <vector>

class QPainter;

// The pictures the build paints. Every scene is drawn in the picture's own pixel coordinates, so
// that the same scene can be rendered at twice the size for dense screens. All of it is
// deterministic: the same inputs give the same pixels.
namespace painter {

inline constexpr int kCalendarWidth = 800;
inline constexpr int kCalendarHeight = 600;
inline constexpr int kDoorPixels = 100;
inline constexpr int kPhotoWidth = 54;
inline constexpr int kPhotoHeight = 118;

using Random = std::mt19937;
using Scene = std::function<void(QPainter&)>;

// Renders a scene of the given size, enlarged by `scale`.
QImage render(QSize size, int scale, const Scene& scene);

void drawLandscape(QPainter& p, const QString& webAddress);
void drawFinale(QPainter& p, const QString& webAddress);
void drawCover(QPainter& p, int door);
void drawPortrait(QPainter& p, int door);
void drawAuthorPhoto(QPainter& p);

enum class Costume { Everyday, Traditional };
// A head-and-shoulders figure centred at x with the top of its head at headTop.
void drawPerson(QPainter& p, double x, double headTop, double scale, Random& random,
                Costume costume = Costume::Everyday);

// The icon: a white tear-off calendar page with a large black 24, 32 x 32 in the standard
// 16 colours; transparent around the page.
QImage paintIcon();
// The same page for the desktop's icon theme at `size` x `size` pixels, drawn at that size so that
// small icons stay sharp: edges on whole pixels, the digits hinted to the pixel grid.
QImage paintThemeIcon(int size);

// The club's own photographs: the first 23 JPEG or PNG files of the folder by name. Throws with
// a message naming the folder when it is missing or holds too few.
QStringList clubPhotos(const QString& folder);
// A photograph centre-cropped to a square and scaled to size x size; throws naming the file when
// it cannot be read.
QImage squarePhoto(const QString& file, int size);

// Writes a JFIF 1.01 JPEG with three 8-bit components at 72 x 72 dpi: baseline, or progressive.
enum class JpegKind { Baseline, Progressive };
void writeJpeg(const QImage& image, const QString& path, JpegKind kind = JpegKind::Baseline);
// The pixels of the JPEG file at jpegPath, decoded as the program decodes it, as the program
// carries them to show them undecoded: only the given pieces of the picture, or all of it.
QByteArray decodedPixels(const QString& jpegPath, const std::vector<QRect>& pieces);
void writeFile(const QString& path, const QByteArray& bytes);
void writePng(const QImage& image, const QString& path);
// Writes a Windows icon with one 4-bit image, the standard 16-colour palette and a mask.
void writeIco(const QImage& image, const QString& path);
// Writes a Windows icon holding each image as a 32-bit PNG, as Windows Vista and later read them.
void writeIconGroup(const std::vector<QImage>& images, const QString& path);

}  // namespace painter
