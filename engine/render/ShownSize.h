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

// Where nine-slice drawing cuts a picture and where the pieces land in a box: the lines of the
// three-by-three grid in the picture (its own pixels) and in the box (the box's coordinates).
// Borders are in picture pixels and drawn at `scale` box pixels each; a box smaller than its
// borders squeezes them; borders that leave the picture no middle (a pill sliced at half its
// height) meet in the middle of the box, since there is nothing to stretch between them.
// `wholePixels` puts the box's lines on whole pixels (an upright box: filtered pieces meeting
// on a fraction of a pixel leave a faint seam). Every way of drawing a sliced picture, kept or
// painted, whole or from another size's painting, lays it out by this one grid.
struct SliceCuts {
    float sx[4], sy[4];
    float dx[4], dy[4];
};
SliceCuts CutSlices(float left, float right, float top, float bottom, float width, float height, const Rect& box,
                    float scale, bool wholePixels);
// The same in a sprite's design pixels, with its own borders.
SliceCuts CutSlices(const Sprite& sprite, const Rect& box, float scale, bool wholePixels);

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
