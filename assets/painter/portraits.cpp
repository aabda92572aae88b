/*
 * Paints little figures from ellipses, rectangles and chords, and sets them into the door
 * portraits and the author's photo. A caller seeds one generator and hands it down through
 * drawPerson to the dress and headwear helpers, which take their choices from it in turn. The
 * order of those rolls is therefore part of the picture: adding, dropping or moving one changes
 * what follows it. Shapes are layered from back to front, so the drawing order matters as well.
 */
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <array>

#include "painting.h"

namespace painter {
namespace {

const std::array<QColor, 7> kSkinTones = {QColor(252, 224, 200), QColor(238, 194, 156), QColor(214, 160, 118),
                                          QColor(176, 120, 82),  QColor(130, 86, 58),   QColor(96, 62, 42),
                                          QColor(246, 208, 178)};
const std::array<QColor, 7> kHairColours = {QColor(40, 28, 20),  QColor(112, 66, 30),   QColor(222, 192, 120),
                                            QColor(168, 62, 30), QColor(205, 205, 205), QColor(15, 15, 15),
                                            QColor(90, 60, 40)};
const std::array<QColor, 8> kClothes = {QColor(180, 30, 40),  QColor(30, 90, 160),  QColor(40, 120, 60),
                                        QColor(230, 180, 40), QColor(110, 50, 130), QColor(236, 236, 236),
                                        QColor(60, 60, 70),   QColor(200, 90, 30)};

// Gives each entry the same chance. The list must not be empty, as size() - 1 would wrap around,
// and it must outlive the returned reference.
template <typename List>
const QColor& pick(const List& list, Random& random) {
    return list[std::uniform_int_distribution<std::size_t>(0, list.size() - 1)(random)];
}

// Yields 0 to count - 1, so roll(random, 3) == 0 is true one time in three.
int roll(Random& random, int count) { return std::uniform_int_distribution<int>(0, count - 1)(random); }

// Here top is the shoulder line, and all measures are multiples of the head size. The shapes are
// meant to have no outline, which the caller arranges by switching the pen off. Only the dirndl
// picks a colour, so the two branches leave the generator at different points.
void drawTraditionalDress(QPainter& p, double x, double top, double head, Random& random) {
    if (roll(random, 2) == 0) {  // dirndl: white blouse, coloured bodice, apron
        p.setBrush(QColor(245, 245, 240));
        p.drawRoundedRect(QRectF(x - head * 1.1, top, head * 2.2, head * 1.8), head * 0.5, head * 0.5);
        p.setBrush(pick(kClothes, random));
        p.drawRect(QRectF(x - head * 0.6, top + head * 0.35, head * 1.2, head * 1.5));
        p.setBrush(QColor(250, 250, 250));
        p.drawRect(QRectF(x - head * 0.35, top + head * 1.0, head * 0.7, head * 0.9));
    } else {  // shirt, braces, green jacket
        p.setBrush(QColor(40, 80, 50));
        p.drawRoundedRect(QRectF(x - head * 1.1, top, head * 2.2, head * 1.8), head * 0.5, head * 0.5);
        p.setBrush(QColor(245, 245, 240));
        p.drawRect(QRectF(x - head * 0.45, top, head * 0.9, head * 1.8));
        p.setBrush(QColor(90, 60, 30));
        p.drawRect(QRectF(x - head * 0.35, top, head * 0.14, head * 1.8));
        p.drawRect(QRectF(x + head * 0.21, top, head * 0.14, head * 1.8));
    }
}

// Kind 0 draws nothing. The filled shapes rely on the pen being off at entry, and only the woollen
// hat takes anything from the generator.
void drawHeadwear(QPainter& p, double x, double headTop, double head, int kind, Random& random) {
    switch (kind) {
        case 1:  // woollen hat with a bobble
            p.setBrush(pick(kClothes, random));
            // Qt counts angles in sixteenths of a degree, so 0 to 180 * 16 is the upper half of
            // the ellipse. Its flat edge lies at headTop + 0.15 * head, across the forehead.
            p.drawChord(QRectF(x - head * 0.55, headTop - head * 0.3, head * 1.1, head * 0.9), 0, 180 * 16);
            p.setBrush(Qt::white);
            p.drawEllipse(QPointF(x, headTop - head * 0.3), head * 0.15, head * 0.15);
            break;
        case 2:  // Santa hat
            p.setBrush(QColor(200, 20, 30));
            p.drawPolygon(QPolygonF({QPointF(x - head * 0.55, headTop + head * 0.15),
                                     QPointF(x + head * 0.55, headTop + head * 0.15),
                                     QPointF(x + head * 0.75, headTop - head * 0.5)}));
            p.setBrush(Qt::white);
            p.drawRect(QRectF(x - head * 0.6, headTop + head * 0.05, head * 1.2, head * 0.18));
            p.drawEllipse(QPointF(x + head * 0.75, headTop - head * 0.5), head * 0.1, head * 0.1);
            break;
        case 3:  // alpine hat with a feather
            p.setBrush(QColor(60, 80, 60));
            p.drawRect(QRectF(x - head * 0.7, headTop + head * 0.05, head * 1.4, head * 0.12));
            p.drawRoundedRect(QRectF(x - head * 0.4, headTop - head * 0.3, head * 0.8, head * 0.4), 3, 3);
            // The minimum width of 1 takes effect for heads smaller than about 16.7 units.
            p.setPen(QPen(QColor(230, 230, 220), std::max(1.0, head * 0.06)));
            p.drawLine(QPointF(x + head * 0.35, headTop), QPointF(x + head * 0.6, headTop - head * 0.5));
            // The feather needed a pen; it goes off again for whatever is drawn next.
            p.setPen(Qt::NoPen);
            break;
        default: break;
    }
}

}  // namespace

// Rolls the main features first, then paints from back to front: long hair, clothes, neck, hair,
// face, details, headwear. The clothes roll their own colours while being painted.
void drawPerson(QPainter& p, double x, double headTop, double scale, Random& random, Costume costume) {
    const QColor skin = pick(kSkinTones, random);
    const QColor hair = pick(kHairColours, random);
    // The unit for the rest of the figure: scale 1.3 gives 33.8, and shoulders 2.2 times as wide,
    // about 74.
    const double head = 26 * scale;
    const bool longHair = roll(random, 3) == 0;
    // With long hair the second roll is skipped altogether, so the later choices come from an
    // earlier point in the sequence.
    const bool beard = !longHair && roll(random, 5) == 0;
    const bool glasses = roll(random, 5) == 0;
    // Traditional figures wear the alpine hat or nothing, evenly; the others get each of the kinds
    // 0 to 3 with equal chance.
    const int headwear = costume == Costume::Traditional ? (roll(random, 2) ? 3 : 0) : roll(random, 4);
    p.save();
    p.setPen(Qt::NoPen);
    // Must come before the clothes and face to hang behind them. It reaches 1.55 heads down, past
    // the shoulders at 1.15.
    if (longHair) {
        p.setBrush(hair);
        p.drawRoundedRect(QRectF(x - head * 0.6, headTop, head * 1.2, head * 1.55), head * 0.4, head * 0.4);
    }
    const double shoulders = headTop + head * 1.15;
    if (costume == Costume::Traditional) {
        drawTraditionalDress(p, x, shoulders, head, random);
    } else {
        p.setBrush(pick(kClothes, random));
        p.drawRoundedRect(QRectF(x - head * 1.1, shoulders, head * 2.2, head * 1.8), head * 0.5, head * 0.5);
        if (roll(random, 2) == 0) {  // a scarf
            // Picked independently of the coat, so both can have the same colour.
            p.setBrush(pick(kClothes, random));
            p.drawRoundedRect(QRectF(x - head * 0.65, shoulders - head * 0.1, head * 1.3, head * 0.32), 3, 3);
            p.drawRect(QRectF(x + head * 0.2, shoulders, head * 0.25, head * 0.8));
        }
    }
    p.setBrush(skin);
    p.drawRect(QRectF(x - head * 0.15, headTop + head * 0.95, head * 0.3, head * 0.25));  // neck
    // Wider than the face and starting 0.19 heads higher, so a rim of hair stays visible once the
    // face is painted over it.
    p.setBrush(hair);
    p.drawEllipse(QRectF(x - head * 0.55, headTop - head * 0.05, head * 1.1, head * 1.0));
    p.setBrush(skin);
    p.drawEllipse(QRectF(x - head * 0.45, headTop + head * 0.14, head * 0.9, head * 1.0));
    if (beard) {
        p.setBrush(hair);
        // Starting at 180 degrees and spanning 180 gives the lower half, from 0.8 heads down to
        // the chin.
        p.drawChord(QRectF(x - head * 0.45, headTop + head * 0.45, head * 0.9, head * 0.7), 180 * 16,
                    180 * 16);
        p.setBrush(skin);
        p.drawEllipse(QRectF(x - head * 0.18, headTop + head * 0.62, head * 0.36, head * 0.14));
    }
    p.setBrush(QColor(30, 30, 40));
    p.drawEllipse(QPointF(x - head * 0.17, headTop + head * 0.52), head * 0.06, head * 0.07);
    p.drawEllipse(QPointF(x + head * 0.17, headTop + head * 0.52), head * 0.06, head * 0.07);
    p.setBrush(skin.darker(125));  // cheeks flushed by the cold
    p.drawEllipse(QPointF(x - head * 0.28, headTop + head * 0.7), head * 0.08, head * 0.05);
    p.drawEllipse(QPointF(x + head * 0.28, headTop + head * 0.7), head * 0.08, head * 0.05);
    // Without a brush the lenses stay open; filled ones would cover the eyes.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(150, 40, 40), std::max(1.0, head * 0.05)));
    // Runs counterclockwise from 200 to 340 degrees, through the bottom of the ellipse, which
    // makes a smile.
    p.drawArc(QRectF(x - head * 0.2, headTop + head * 0.6, head * 0.4, head * 0.25), 200 * 16, 140 * 16);
    if (glasses) {
        p.setPen(QPen(QColor(40, 40, 40), std::max(1.0, head * 0.04)));
        p.drawEllipse(QPointF(x - head * 0.17, headTop + head * 0.52), head * 0.13, head * 0.11);
        p.drawEllipse(QPointF(x + head * 0.17, headTop + head * 0.52), head * 0.13, head * 0.11);
    }
    p.setPen(Qt::NoPen);
    // Comes last so that the hat lies over hair and forehead.
    drawHeadwear(p, x, headTop, head, headwear, random);
    p.restore();
}

// Draws in a 100 x 100 square. The door number decides everything: door 5 is in the snow (5 % 4 =
// 1) with three people (5 % 3 + 1).
void drawPortrait(QPainter& p, int door) {
    // Each door has its own seed, 39595 for door 5, so a portrait does not depend on which others
    // were painted before it.
    Random random(static_cast<Random::result_type>(door) * 7919u);
    // A setting of its own per door: by a window, in the snow, at night, by the tree.
    const QColor hue = QColor::fromHsv((door * 47) % 360, 70, 215);
    // Only the window and tree settings use hue. The step of 47 shares no factor with 360, so
    // doors less than 360 apart get different hues: door 8 gives 376 % 360 = 16.
    switch (door % 4) {
        case 0: {  // indoors, a warm wall and a window
            p.fillRect(QRectF(0, 0, 100, 100), hue.lighter(105));
            p.fillRect(QRectF(62, 8, 30, 36), QColor(170, 205, 240));
            p.setPen(QPen(QColor(250, 250, 250), 2));
            // Outlines the pane just filled; this counts on the painter having no brush set, or
            // the glass would be painted over.
            p.drawRect(QRectF(62, 8, 30, 36));
            p.drawLine(QPointF(77, 8), QPointF(77, 44));
            p.setPen(Qt::NoPen);
            break;
        }
        case 1: {  // outdoors in the snow
            // The gradient ends at 60, and its last colour continues to the snow, which begins at
            // 62.
            QLinearGradient sky(0, 0, 0, 60);
            sky.setColorAt(0, QColor(70, 130, 210));
            sky.setColorAt(1, QColor(180, 210, 240));
            p.fillRect(QRectF(0, 0, 100, 100), sky);
            p.fillRect(QRectF(0, 62, 100, 38), QColor(245, 248, 255));
            break;
        }
        case 2: {  // at night under the stars
            p.fillRect(QRectF(0, 0, 100, 100), QColor(20, 26, 60));
            p.setPen(QPen(QColor(255, 250, 210), 1.5));
            std::uniform_real_distribution<double> at(2, 98);
            // Halving the second value keeps the stars between 1 and 49, in the upper half. These
            // rolls come before the people's, so a different number of stars would change the
            // faces too.
            for (int i = 0; i < 14; ++i) p.drawPoint(QPointF(at(random), at(random) * 0.5));
            p.setPen(Qt::NoPen);
            break;
        }
        default: {  // beside a Christmas tree
            p.fillRect(QRectF(0, 0, 100, 100), hue.darker(110));
            p.setBrush(QColor(20, 90, 40));
            p.drawPolygon(QPolygonF({QPointF(2, 90), QPointF(30, 90), QPointF(16, 20)}));
            p.setBrush(QColor(230, 40, 40));
            p.drawEllipse(QPointF(13, 60), 2.5, 2.5);
            p.setBrush(QColor(250, 210, 40));
            p.drawEllipse(QPointF(20, 75), 2.5, 2.5);
            break;
        }
    }
    const int people = door % 3 + 1;
    // Smaller figures for larger groups, yet three bodies about 47 wide stand only 25 apart, so
    // each later one overlaps its neighbour. Their centres are at 25, 50 and 75, the middle one 7
    // lower.
    const double scale = people == 1 ? 1.3 : people == 2 ? 1.0 : 0.82;
    for (int i = 0; i < people; ++i)
        drawPerson(p, 100.0 * (i + 1) / (people + 1), 14 + (i % 2) * 7, scale, random);
}

void drawAuthorPhoto(QPainter& p) {
    QLinearGradient studio(0, 0, 0, kPhotoHeight);
    studio.setColorAt(0, QColor(120, 140, 170));
    studio.setColorAt(1, QColor(60, 70, 95));
    p.fillRect(QRectF(0, 0, kPhotoWidth, kPhotoHeight), studio);
    // A fixed seed keeps the same face; another number would give another person.
    Random random(4711);
    drawPerson(p, kPhotoWidth / 2.0, 20, 1.25, random);
    // Covers the rolled clothes from 82 down, so it must follow drawPerson, and the shirt and tie
    // must follow it.
    p.fillRect(QRectF(0, 82, kPhotoWidth, kPhotoHeight - 82), QColor(45, 50, 70));  // a dark jacket
    p.fillRect(QRectF(kPhotoWidth / 2.0 - 4, 78, 8, 30), QColor(235, 235, 235));    // shirt
    p.fillRect(QRectF(kPhotoWidth / 2.0 - 2, 82, 4, 22), QColor(150, 30, 40));      // tie
}

}  // namespace painter
