/*
 * Finds each target pixel by summing the source pixels under it, weighted by overlap area;
 * make_icons checks beforehand that the square lies inside the picture.
 */
#include "icon_scaling.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace desktop {

pc::Picture scaledSquare(const pc::Picture& picture, int left_px, int top_px, int side_px, int size_px) {
    pc::Picture out{size_px, size_px, std::vector<pc::Rgb>(static_cast<std::size_t>(size_px) * size_px)};
    const double scale = static_cast<double>(side_px) / size_px;
    for (int y = 0; y < size_px; ++y) {
        for (int x = 0; x < size_px; ++x) {
            // From 48 to 32 pixels the scale is 1.5, so column 1 spans 1.5 to 3: half of source
            // column 1, all of column 2.
            const double x0 = x * scale, x1 = (x + 1) * scale, y0 = y * scale, y1 = (y + 1) * scale;
            double red = 0, green = 0, blue = 0, weight = 0;
            // The side_px bound stops a y1 rounded slightly up from taking a row below the square.
            for (int sy = static_cast<int>(y0); sy < y1 && sy < side_px; ++sy) {
                const double wy = std::min<double>(sy + 1, y1) - std::max<double>(sy, y0);
                for (int sx = static_cast<int>(x0); sx < x1 && sx < side_px; ++sx) {
                    const double w = wy * (std::min<double>(sx + 1, x1) - std::max<double>(sx, x0));
                    const pc::Rgb p = picture.at(left_px + sx, top_px + sy);
                    red += w * p.red, green += w * p.green, blue += w * p.blue, weight += w;
                }
            }
            // Dividing by the weights actually summed keeps the mean within 0 to 255.
            auto channel = [&](double sum) { return static_cast<std::uint8_t>(std::lround(sum / weight)); };
            out.pixels[static_cast<std::size_t>(y) * size_px + x] = {channel(red), channel(green), channel(blue)};
        }
    }
    return out;
}

}  // namespace desktop
