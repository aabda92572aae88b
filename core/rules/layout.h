#pragma once

#include <vector>

namespace advent {

struct Box {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    int right() const { return left + width; }
    int bottom() const { return top + height; }
};

struct Size {
    int width = 0;
    int height = 0;
    friend bool operator==(const Size&, const Size&) = default;
};

// The client size a form keeps: the largest right edge by the largest bottom edge of the boxes
// of its visible controls, measured from the client origin.
Size clientSizeFor(const std::vector<Box>& visibleBoxes);

}  // namespace advent
