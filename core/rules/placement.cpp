/*
 * Computes window corners from plain boxes and sizes, without asking the screen for anything.
 */
#include "placement.h"

#include <algorithm>

namespace advent {

Point centredOver(const Box& owner, const Size& window) {
    // Integer division truncates toward zero, as the placement rule asks.
    const int left = owner.left + (owner.width - window.width) / 2;
    const int top = owner.top + (owner.height - window.height) / 2;
    return {std::max(left, 0), std::max(top, 0)};
}

Point fittedPlace(const Point& corner, const Size& frame, const Box& available, bool standardDensity) {
    if (standardDensity) return corner;
    const auto fit = [](int place, int extent, int areaStart, int areaExtent) {
        // max comes last so that the area's start wins over its end: a 900 wide frame at 188 in an
        // area from 0 to 800 gives min(188, -100), then 0.
        return std::max(std::min(place, areaStart + areaExtent - extent), areaStart);
    };
    return {fit(corner.x, frame.width, available.left, available.width),
            fit(corner.y, frame.height, available.top, available.height)};
}

}  // namespace advent
