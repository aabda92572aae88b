#include "placement.h"

#include <algorithm>

namespace advent {

Point centredOver(const Box& owner, const Size& window) {
    // Integer division truncates toward zero, as the placement rule asks.
    const int left = owner.left + (owner.width - window.width) / 2;
    const int top = owner.top + (owner.height - window.height) / 2;
    return {std::max(left, 0), std::max(top, 0)};
}

}  // namespace advent
