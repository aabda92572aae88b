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

}  // namespace advent
