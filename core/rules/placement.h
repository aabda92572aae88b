#pragma once

#include "layout.h"

namespace advent {

struct Point {
    int x = 0;
    int y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

// Where a window of the given outer size goes to stand centred over the owner's outer box:
// owner's left + (owner's width - width) div 2, likewise for the top; a negative coordinate
// becomes 0.
Point centredOver(const Box& owner, const Size& window);

// Where a window's frame of the given outer size goes when it belongs at corner (in the screen's
// device-independent pixels): at the standard density (a device pixel ratio of 1) exactly there, even
// where the screen cuts the frame off; on a denser screen there too while the whole frame fits
// the screen's available area, else moved up and left just enough to fit, never past the area's
// top-left corner.
Point fittedPlace(const Point& corner, const Size& frame, const Box& available, bool standardDensity);

}  // namespace advent
