#pragma once
#include <vector>

#include "engine/paint/Shape.h"

namespace engine {

// Coverage in 0..1 over a box of the canvas. Only the box is stored: a 40-pixel sparkle on
// a 1080x1920 background costs a 40x40 mask.
struct Mask {
    int x = 0, y = 0, width = 0, height = 0;
    std::vector<float> cover;

    bool Empty() const { return width <= 0 || height <= 0; }
    // Coverage at canvas pixel (px, py); 0 outside the box.
    float At(int px, int py) const {
        px -= x;
        py -= y;
        if (px < 0 || py < 0 || px >= width || py >= height) return 0.f;
        return cover[size_t(py) * size_t(width) + size_t(px)];
    }
    float& Ref(int px, int py) { return cover[size_t(py - y) * size_t(width) + size_t(px - x)]; }

    static Mask Sized(int x, int y, int width, int height);
    // Coverage of a filled shape, clipped to a canvas of canvasW x canvasH.
    static Mask Fill(const Shape& shape, int canvasW, int canvasH);
    // Coverage of a band `width` pixels wide centred on the shape's outline.
    static Mask Stroke(const Shape& shape, float width, int canvasW, int canvasH);
    // The same, computed only inside `limit` (a mask's box): drawing through a clip never
    // needs coverage outside it, and a long stripe clipped to a small body stays cheap.
    static Mask Fill(const Shape& shape, const Mask& limit);
    static Mask Stroke(const Shape& shape, float width, const Mask& limit);

    void Union(const Mask& other);      // max of both
    void Intersect(const Mask& other);  // product
    void Subtract(const Mask& other);   // this * (1 - other)
    void Scale(float factor);
    Mask Moved(int dx, int dy) const;
    // Three box passes (close to a Gaussian of sigma ~ radius / 1.7); the box grows by
    // 3 * radius on each side but stays on the canvas.
    Mask Blurred(float radius, int canvasW, int canvasH) const;
    // Covered area in pixels.
    float Sum() const;
};

}  // namespace engine
