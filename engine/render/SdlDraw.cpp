#include "engine/render/SdlDraw.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr int kSweepEvery = 120;  // draws; dead pictures give their textures back about every two seconds
constexpr float kDegToRad = 3.14159265358979f / 180.f;

// Offsets are in screen pixels with y down; rotation counts counter-clockwise as seen.
SDL_FPoint Rotated(float ox, float oy, float degrees) {
    if (degrees == 0.f) return {ox, oy};
    float c = std::cos(degrees * kDegToRad), s = std::sin(degrees * kDegToRad);
    return {ox * c + oy * s, -ox * s + oy * c};
}

SDL_Color ToSdl(Color c) { return {c.r, c.g, c.b, c.a}; }

}  // namespace

// One axis-aligned part of a picture: a source box in picture pixels and where it lands.
struct SdlDraw::Piece {
    float sx0, sy0, sx1, sy1;
    float dx0, dy0, dx1, dy1;
    bool flipped = false;
};

SdlDraw::SdlDraw(SDL_Renderer* renderer) : renderer_(renderer) {}

SdlDraw::~SdlDraw() {
    for (auto& [key, cached] : textures_)
        if (cached.texture) SDL_DestroyTexture(cached.texture);
}

void SdlDraw::SweepDeadTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.image.expired()) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
    drawsSinceSweep_ = 0;
}

SDL_Texture* SdlDraw::TextureFor(const std::shared_ptr<const Image>& image) {
    auto it = textures_.find(image.get());
    if (it != textures_.end()) {
        const auto& held = it->second.image;
        bool same = !held.owner_before(image) && !image.owner_before(held);
        if (same) return it->second.texture;
        // The address belongs to a new picture now; the old texture shows something else.
        if (it->second.texture) SDL_DestroyTexture(it->second.texture);
        textures_.erase(it);
    }
    CachedTexture cached{image, nullptr};
    if (image->width <= 0 || image->height <= 0 ||
        image->rgba.size() != size_t(image->width) * size_t(image->height) * 4) {
        Log::Warning("Draw: a picture of " + std::to_string(image->width) + "x" + std::to_string(image->height) +
                     " with " + std::to_string(image->rgba.size()) + " bytes is malformed; it is not drawn");
    } else {
        cached.texture =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, image->width, image->height);
        if (!cached.texture) {
            Log::Warning(std::string("Draw: cannot make a texture: ") + SDL_GetError());
        } else {
            SDL_UpdateTexture(cached.texture, nullptr, image->rgba.data(), image->width * 4);
            SDL_SetTextureBlendMode(cached.texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(cached.texture, SDL_ScaleModeLinear);
        }
    }
    textures_.emplace(image.get(), cached);
    return cached.texture;
}

bool SdlDraw::ApplyClip(const Rect& clip) {
    if (clip.w == 0.f) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return true;
    }
    int x0 = int(std::lround(clip.x)), y0 = int(std::lround(clip.y));
    int x1 = int(std::lround(clip.x + clip.w)), y1 = int(std::lround(clip.y + clip.h));
    if (x1 <= x0 || y1 <= y0) return false;
    SDL_Rect r{x0, y0, x1 - x0, y1 - y0};
    SDL_RenderSetClipRect(renderer_, &r);
    return true;
}

void SdlDraw::Draw(const DrawList& list) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, list.clearColor.r, list.clearColor.g, list.clearColor.b, list.clearColor.a);
    SDL_RenderClear(renderer_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    for (const auto& cmd : list.cmds) DrawOne(cmd);
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (++drawsSinceSweep_ >= kSweepEvery) SweepDeadTextures();
}

void SdlDraw::DrawOne(const DrawCmd& cmd) {
    if (!(cmd.dest.w > 0.f) || !(cmd.dest.h > 0.f) || cmd.tint.a == 0) return;
    float amount = cmd.fill == FillMethod::None ? 1.f : Clamp01(cmd.fillAmount);
    if (amount <= 0.f) return;
    if (!ApplyClip(cmd.clip)) return;

    if (!cmd.sprite || !cmd.sprite->image) {
        if (cmd.fill == FillMethod::Radial360 && amount < 1.f)
            DrawRadial(cmd, nullptr, amount);
        else
            DrawFlatBox(cmd);
        return;
    }
    SDL_Texture* texture = TextureFor(cmd.sprite->image);
    if (!texture) return;
    if (cmd.fill == FillMethod::Radial360 && amount < 1.f) {
        DrawRadial(cmd, texture, amount);
        return;
    }
    SDL_SetTextureColorMod(texture, cmd.tint.r, cmd.tint.g, cmd.tint.b);
    SDL_SetTextureAlphaMod(texture, cmd.tint.a);
    DrawPieces(cmd, texture, *cmd.sprite->image);
}

void SdlDraw::DrawPieces(const DrawCmd& cmd, SDL_Texture* texture, const Image& image) {
    const Sprite& sprite = *cmd.sprite;
    const Rect& box = cmd.dest;
    const float W = float(image.width), H = float(image.height);

    Piece pieces[9];
    int count = 0;
    if (cmd.sliced && sprite.IsSliced()) {
        float L = Clamp(float(sprite.borderLeft), 0.f, W), R = Clamp(float(sprite.borderRight), 0.f, W - L);
        float T = Clamp(float(sprite.borderTop), 0.f, H), B = Clamp(float(sprite.borderBottom), 0.f, H - T);
        float scale = cmd.sliceScale > 0.f ? cmd.sliceScale : 1.f;
        float dl = L * scale, dr = R * scale, dt = T * scale, db = B * scale;
        // A box smaller than its borders squeezes the corners instead of overlapping them.
        if (dl + dr > box.w) {
            float k = box.w / (dl + dr);
            dl *= k;
            dr *= k;
        }
        if (dt + db > box.h) {
            float k = box.h / (dt + db);
            dt *= k;
            db *= k;
        }
        // Borders that leave no middle in the picture (a pill sliced at half its height) have
        // nothing to stretch between them: they meet in the middle of the box instead, or
        // the one texel row at their edge would be smeared across the gap as a line.
        if (L + R >= W && L + R > 0.f) {
            dl = box.w * L / (L + R);
            dr = box.w - dl;
        }
        if (T + B >= H && T + B > 0.f) {
            dt = box.h * T / (T + B);
            db = box.h - dt;
        }
        const float sxs[4] = {0.f, L, W - R, W};
        const float sys[4] = {0.f, T, H - B, H};
        float dxs[4] = {box.x, box.x + dl, box.x + box.w - dr, box.x + box.w};
        float dys[4] = {box.y, box.y + dt, box.y + box.h - db, box.y + box.h};
        // Pieces that meet on a fraction of a pixel leave a faint seam between them once
        // filtered; on an upright box their shared edges go to whole pixels.
        if (cmd.rotation == 0.f)
            for (int i = 0; i < 4; ++i) {
                dxs[i] = std::round(dxs[i]);
                dys[i] = std::round(dys[i]);
            }
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col) {
                Piece p{sxs[col], sys[row], sxs[col + 1], sys[row + 1], dxs[col], dys[row], dxs[col + 1], dys[row + 1]};
                if (p.sx1 > p.sx0 && p.sy1 > p.sy0 && p.dx1 > p.dx0 && p.dy1 > p.dy0) pieces[count++] = p;
            }
    } else {
        pieces[count++] = Piece{0.f, 0.f, W, H, box.x, box.y, box.x + box.w, box.y + box.h};
    }

    if (cmd.flipX) {
        const float mirror = 2.f * box.x + box.w;  // x' = mirror - x reflects about the box's middle
        for (int i = 0; i < count; ++i) {
            float x0 = mirror - pieces[i].dx1, x1 = mirror - pieces[i].dx0;
            pieces[i].dx0 = x0;
            pieces[i].dx1 = x1;
            pieces[i].flipped = true;
        }
    }

    float amount = cmd.fill == FillMethod::None ? 1.f : Clamp01(cmd.fillAmount);
    float fx1 = box.x + box.w, fy0 = box.y;
    if (cmd.fill == FillMethod::Horizontal) fx1 = box.x + box.w * amount;
    if (cmd.fill == FillMethod::Vertical) fy0 = box.y + box.h * (1.f - amount);

    const float cx = box.x + box.w * 0.5f, cy = box.y + box.h * 0.5f;
    const double angle = -double(cmd.rotation);  // SDL turns clockwise as seen
    for (int i = 0; i < count; ++i) {
        Piece p = pieces[i];
        if (p.dx1 > fx1) {  // crop the right side, taking the matching part of the source
            if (p.dx0 >= fx1) continue;
            float t = (fx1 - p.dx0) / (p.dx1 - p.dx0), sw = p.sx1 - p.sx0;
            if (p.flipped)
                p.sx0 = p.sx1 - t * sw;
            else
                p.sx1 = p.sx0 + t * sw;
            p.dx1 = fx1;
        }
        if (p.dy0 < fy0) {  // crop the top
            if (p.dy1 <= fy0) continue;
            float t = (p.dy1 - fy0) / (p.dy1 - p.dy0);
            p.sy0 = p.sy1 - t * (p.sy1 - p.sy0);
            p.dy0 = fy0;
        }
        int ix0 = int(std::lround(p.sx0)), ix1 = int(std::lround(p.sx1));
        int iy0 = int(std::lround(p.sy0)), iy1 = int(std::lround(p.sy1));
        if (ix1 <= ix0) {
            if (ix0 >= image.width) ix0 = image.width - 1;
            ix1 = ix0 + 1;
        }
        if (iy1 <= iy0) {
            if (iy0 >= image.height) iy0 = image.height - 1;
            iy1 = iy0 + 1;
        }
        SDL_Rect src{ix0, iy0, ix1 - ix0, iy1 - iy0};
        SDL_FRect dst{p.dx0, p.dy0, p.dx1 - p.dx0, p.dy1 - p.dy0};
        if (angle == 0.0 && !p.flipped) {
            SDL_RenderCopyF(renderer_, texture, &src, &dst);
        } else {
            SDL_FPoint pivot{cx - p.dx0, cy - p.dy0};  // every piece turns about the whole box's centre
            SDL_RenderCopyExF(renderer_, texture, &src, &dst, angle, &pivot,
                              p.flipped ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
        }
    }
}

void SdlDraw::DrawRadial(const DrawCmd& cmd, SDL_Texture* texture, float amount) {
    // The sweep runs in the box's own unit square, so a quarter is exactly the top-right quadrant
    // whatever the box's proportions; between two listed points the border is a straight edge.
    const float endDeg = amount * 360.f;
    float us[7], vs[7];
    int n = 0;
    auto border = [&](float deg) {
        float dx = std::sin(deg * kDegToRad), dy = -std::cos(deg * kDegToRad);
        float m = std::max(std::fabs(dx), std::fabs(dy));
        us[n] = dx / m;
        vs[n] = dy / m;
        ++n;
    };
    border(0.f);
    const float cornerDeg[4] = {45.f, 135.f, 225.f, 315.f};
    const float cornerU[4] = {1.f, 1.f, -1.f, -1.f}, cornerV[4] = {-1.f, 1.f, 1.f, -1.f};
    for (int i = 0; i < 4; ++i)
        if (cornerDeg[i] < endDeg) {
            us[n] = cornerU[i];
            vs[n] = cornerV[i];
            ++n;
        }
    border(endDeg);

    const Rect& box = cmd.dest;
    const float cx = box.x + box.w * 0.5f, cy = box.y + box.h * 0.5f;
    const SDL_Color color = ToSdl(cmd.tint);
    SDL_Vertex verts[8];
    verts[0] = {{cx, cy}, color, {0.5f, 0.5f}};
    for (int i = 0; i < n; ++i) {
        SDL_FPoint off = Rotated(us[i] * box.w * 0.5f, vs[i] * box.h * 0.5f, cmd.rotation);
        float tu = (us[i] + 1.f) * 0.5f, tv = (vs[i] + 1.f) * 0.5f;
        if (cmd.flipX) tu = 1.f - tu;
        verts[i + 1] = {{cx + off.x, cy + off.y}, color, {tu, tv}};
    }
    int indices[18];
    int ni = 0;
    for (int i = 1; i < n; ++i) {
        indices[ni++] = 0;
        indices[ni++] = i;
        indices[ni++] = i + 1;
    }
    if (texture) {
        // The vertex colour carries the tint; a leftover texture tint would apply twice.
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
    }
    SDL_RenderGeometry(renderer_, texture, verts, n + 1, indices, ni);
}

void SdlDraw::DrawFlatBox(const DrawCmd& cmd) {
    Rect r = cmd.dest;
    float amount = cmd.fill == FillMethod::None ? 1.f : Clamp01(cmd.fillAmount);
    if (cmd.fill == FillMethod::Horizontal) r.w *= amount;
    if (cmd.fill == FillMethod::Vertical) {
        r.y += r.h * (1.f - amount);
        r.h *= amount;
    }
    if (cmd.rotation == 0.f) {
        SDL_SetRenderDrawColor(renderer_, cmd.tint.r, cmd.tint.g, cmd.tint.b, cmd.tint.a);
        SDL_FRect f{r.x, r.y, r.w, r.h};
        SDL_RenderFillRectF(renderer_, &f);
        return;
    }
    const float cx = cmd.dest.x + cmd.dest.w * 0.5f, cy = cmd.dest.y + cmd.dest.h * 0.5f;
    const SDL_Color color = ToSdl(cmd.tint);
    const float xs[4] = {r.x, r.x + r.w, r.x + r.w, r.x};
    const float ys[4] = {r.y, r.y, r.y + r.h, r.y + r.h};
    SDL_Vertex verts[4];
    for (int i = 0; i < 4; ++i) {
        SDL_FPoint off = Rotated(xs[i] - cx, ys[i] - cy, cmd.rotation);
        verts[i] = {{cx + off.x, cy + off.y}, color, {0.f, 0.f}};
    }
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, nullptr, verts, 4, indices, 6);
}

}  // namespace engine
