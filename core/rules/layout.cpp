/*
 * Grows a size from 0 by 0 until it covers each box, so an empty list gives 0 by 0.
 */
#include "layout.h"

#include <algorithm>

namespace advent {

Size clientSizeFor(const std::vector<Box>& visibleBoxes) {
    Size size;
    for (const Box& box : visibleBoxes) {
        size.width = std::max(size.width, box.right());
        size.height = std::max(size.height, box.bottom());
    }
    return size;
}

}  // namespace advent
