#include "private/sharp_blend.hpp"

#include <algorithm>

namespace pc {

static_assert(sizeof(Rgb) == 3, "a picture row is read as its red, green and blue bytes in turn");

namespace {

std::uint32_t packedPixel(Rgb p) {
    return 0xff000000u | std::uint32_t{p.red} << 16 | std::uint32_t{p.green} << 8 | p.blue;
}

// A pixel from the blended sums of its red, green and blue, each `shift` bits too large.
std::uint32_t packedSums(unsigned red, unsigned green, unsigned blue, int shift) {
    return 0xff000000u | (red >> shift) << 16 | (green >> shift) << 8 | (blue >> shift);
}

constexpr int weightBits = 7;
static_assert(blendWhole == 1 << weightBits);

}  // namespace

std::vector<LineBlend> sharpLineBlends(int pictureLines, int repeats, int placeLines) {
    std::vector<LineBlend> lines(static_cast<std::size_t>(std::max(placeLines, 0)));
    if (placeLines <= 0) return lines;
    const std::int64_t each = std::max(repeats, 1);
    const std::int64_t repeated = std::max(pictureLines, 1) * each;
    const int last = std::max(pictureLines, 1) - 1;
    // The filter's positions in the repeated lines, with 16 bits of fraction: a step of the
    // repeated lines over the place's, from the first line's centre half a step in, rounded,
    // less half a line. A position before the first line or past the last but one takes the
    // line at that end alone.
    constexpr std::int64_t one = 1 << 16, half = one / 2;
    const std::int64_t step = (repeated << 16) / placeLines;
    std::int64_t at = (step * half + half) / one - half;
    for (LineBlend& line : lines) {
        const std::int64_t index = at >> 16;
        if (at < 0) {
            line = {0, 0, 0};
        } else if (index > repeated - 2) {
            line = {last, last, 0};
        } else {
            // The weight is the position's fraction to 7 bits.
            const int first = static_cast<int>(index / each), second = static_cast<int>((index + 1) / each);
            const int weight = static_cast<int>((at >> (16 - weightBits)) & (blendWhole - 1));
            line = first == second || weight == 0 ? LineBlend{first, first, 0} : LineBlend{first, second, weight};
        }
        at += step;
    }
    return lines;
}

SharpColumns sharpColumns(int pictureColumns, int repeats, int placeColumns) {
    return {sharpLineBlends(pictureColumns, repeats, placeColumns), std::max(repeats, 1),
            std::max(pictureColumns, 1) * std::max(repeats, 1) == placeColumns};
}

void drawSharpRow(const Picture& picture, LineBlend row, const SharpColumns& columns, std::vector<std::uint16_t>& sums,
                  std::uint32_t* out) {
    const std::size_t width = static_cast<std::size_t>(picture.width_px);
    const Rgb* upper = picture.pixels.data() + row.first * width;
    const int repeats = columns.repeats;
    if (row.secondWeight == 0 && columns.whole) {
        // One picture row, its pixels repeated: nothing is blended.
        if (repeats == 1) {
            for (std::size_t x = 0; x < width; ++x) out[x] = packedPixel(upper[x]);
            return;
        }
        for (std::size_t x = 0; x < width; ++x) {
            const std::uint32_t pixel = packedPixel(upper[x]);
            for (int i = 0; i < repeats; ++i) *out++ = pixel;
        }
        return;
    }
    // Down first: each byte of the two rows weighed, kept whole (at most 255 * 128) for the
    // blend across, as the filter keeps it.
    const auto* a = reinterpret_cast<const std::uint8_t*>(upper);
    const auto* b = reinterpret_cast<const std::uint8_t*>(picture.pixels.data() + row.second * width);
    const unsigned lowerWeight = static_cast<unsigned>(row.secondWeight), upperWeight = blendWhole - lowerWeight;
    sums.resize(width * 3);
    for (std::size_t i = 0; i < width * 3; ++i)
        sums[i] = static_cast<std::uint16_t>(a[i] * upperWeight + b[i] * lowerWeight);
    if (columns.whole) {
        for (std::size_t x = 0; x < width; ++x) {
            const std::uint16_t* s = &sums[x * 3];
            const std::uint32_t pixel = packedSums(s[0], s[1], s[2], weightBits);
            for (int i = 0; i < repeats; ++i) *out++ = pixel;
        }
        return;
    }
    for (const LineBlend& column : columns.blends) {
        const std::uint16_t* l = &sums[static_cast<std::size_t>(column.first) * 3];
        const std::uint16_t* r = &sums[static_cast<std::size_t>(column.second) * 3];
        const unsigned rightWeight = static_cast<unsigned>(column.secondWeight), leftWeight = blendWhole - rightWeight;
        *out++ = packedSums(l[0] * leftWeight + r[0] * rightWeight, l[1] * leftWeight + r[1] * rightWeight,
                            l[2] * leftWeight + r[2] * rightWeight, 2 * weightBits);
    }
}

}  // namespace pc
