#pragma once
#include "engine/core/Math.h"
#include "engine/render/Image.h"

namespace engine {

// The size a picture is shown at in one draw, in whole screen pixels: what the renderer asks a
// picture painted on demand for, so that the draw is a plain copy instead of a scaled one.
struct ShownSize {
    int width = 0, height = 0;  // the box it fills
    // > 0: nine-sliced into the box, its border drawn at this many pixels per design pixel.
    float sliceScale = 0.f;
    // w > 0: only this part of the box (in box pixels) is painted, for a picture larger than
    // the screen that shows it.
    Rect crop{};

    bool operator==(const ShownSize&) const = default;
};

// The picture painted for `size`: `size.width` x `size.height` pixels, or the crop's size.
// Kept pixels are resampled; a sliced picture keeps its corners at sliceScale and stretches
// its edges and middle as nine-slice drawing does.
Image PaintShown(const Sprite& sprite, const ShownSize& size);

// Nine-slice assembly on the CPU: `src` with borders (in src pixels) stretched into w x h,
// corners at `cornerScale` box pixels per src pixel. Borders that leave no middle meet in the
// middle of the box; a box smaller than its corners squeezes them. With `rows` >= 0 only the
// box's rows [firstRow, firstRow + rows) are made, as a w x rows picture.
Image ComposeSliced(const Image& src, float left, float right, float top, float bottom, int w, int h, float cornerScale,
                    int firstRow = 0, int rows = -1);
// The picture a sliced sprite is assembled from for `size`: painted at its slice scale.
Image SliceSource(const Sprite& sprite, const ShownSize& size);
// Rows [firstRow, firstRow + rows) of what PaintShown gives for a sliced `size`, from its
// SliceSource (so that a tall box is assembled a band at a time from one painting).
Image ComposeShown(const Sprite& sprite, const Image& source, const ShownSize& size, int firstRow, int rows);

}  // namespace engine
