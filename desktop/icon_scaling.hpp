#pragma once
// Cutting an icon from a rendered screen.
#include "common/picture.hpp"

namespace desktop {

// The square at (left_px, top_px), `side_px` wide, scaled to `size_px` by averaging each
// target pixel's share of the source (a box filter): exact for whole-number scales either way.
pc::Picture scaledSquare(const pc::Picture& picture, int left_px, int top_px, int side_px, int size_px);

}  // namespace desktop
