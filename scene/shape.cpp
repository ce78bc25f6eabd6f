#include "scene/shape.h"

#include <algorithm>
#include <cmath>

#include "common/config.h"
#include "scene/scene.h"

int32_t createShape(ShapeKind kind, int32_t x, int32_t y, int64_t w, int64_t h) {
    const int32_t id = takeId(scene.shapeIds);
    if (scene.shapes.size() >= maxShapes) return id;
    Shape shape;
    shape.kind = kind;
    shape.x = x;
    shape.y = y;
    shape.w = w;
    shape.h = h;
    scene.shapes[id] = shape;
    return id;
}

Shape* findShape(int32_t id) {
    auto found = scene.shapes.find(id);
    return found == scene.shapes.end() ? nullptr : &found->second;
}

void deleteShape(int32_t id) { scene.shapes.erase(id); }

// Drawing works on the part that can show: 32-bit corners and sizes far off
// the window are cut to a margin around it before SDL sees them, whose own
// arithmetic on them would overflow.
static constexpr int64_t drawMargin = 2;

// The part of the parameter range [start, end] of the line from `from` to
// `to` that lies in [low, high]; false when none does.
static bool clipRun(double from, double to, double low, double high, double& start, double& end) {
    const double delta = to - from;
    if (delta == 0) return from >= low && from <= high;
    double t0 = (low - from) / delta, t1 = (high - from) / delta;
    if (t0 > t1) std::swap(t0, t1);
    start = std::max(start, t0);
    end = std::min(end, t1);
    return start <= end;
}

// A line is a quad one pixel wide through the centres of its end pixels,
// reaching half a pixel past each: the renderer's own lines cost some 50 µs
// each on a software rasterizer, its triangles a tenth of that.
static void drawLine(const Shape& shape) {
    const double x1 = shape.x + 0.5, y1 = shape.y + 0.5;
    const double x2 = x1 + static_cast<double>(shape.w), y2 = y1 + static_cast<double>(shape.h);
    double start = 0, end = 1;
    if (!clipRun(x1, x2, -drawMargin, screenWidth + drawMargin, start, end) ||
        !clipRun(y1, y2, -drawMargin, screenHeight + drawMargin, start, end))
        return;
    const double runX = x2 - x1, runY = y2 - y1;
    const double length = std::hypot(runX, runY);
    // Along the line and across it, half a pixel each; a point is a square.
    const double alongX = length > 0 ? runX / length * 0.5 : 0.5, alongY = length > 0 ? runY / length * 0.5 : 0;
    const double fromX = x1 + start * runX - alongX, fromY = y1 + start * runY - alongY;
    const double toX = x1 + end * runX + alongX, toY = y1 + end * runY + alongY;
    const auto corner = [&](double x, double y, double side) {
        return SDL_Vertex{{static_cast<float>(x - alongY * side), static_cast<float>(y + alongX * side)},
                          shape.color, {0, 0}};
    };
    const SDL_Vertex corners[4] = {corner(fromX, fromY, 1), corner(toX, toY, 1), corner(toX, toY, -1),
                                   corner(fromX, fromY, -1)};
    static const int triangles[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(scene.renderer, nullptr, corners, 4, triangles, 6);
}

// The part of the rectangle from (left, top) to (right, bottom), exclusive,
// that lies within the margin around the window.
static void fillClipped(int64_t left, int64_t top, int64_t right, int64_t bottom) {
    left = std::max(left, -drawMargin);
    top = std::max(top, -drawMargin);
    right = std::min<int64_t>(right, screenWidth + drawMargin);
    bottom = std::min<int64_t>(bottom, screenHeight + drawMargin);
    if (right <= left || bottom <= top) return;
    const SDL_Rect rect = {static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
                           static_cast<int>(bottom - top)};
    SDL_RenderFillRect(scene.renderer, &rect);
}

// A rectangle of negative width or height spans to the left of or above its
// corner; its outline is its four sides, one pixel wide, inside it.
static void drawRectangle(const Shape& shape) {
    int64_t left = shape.x, top = shape.y;
    int64_t right = left + shape.w, bottom = top + shape.h;
    if (right < left) std::swap(left, right);
    if (bottom < top) std::swap(top, bottom);
    if (right == left || bottom == top) return;
    if (shape.filled || right - left <= 2 || bottom - top <= 2) {
        fillClipped(left, top, right, bottom);
        return;
    }
    fillClipped(left, top, right, top + 1);
    fillClipped(left, bottom - 1, right, bottom);
    fillClipped(left, top + 1, left + 1, bottom - 1);
    fillClipped(right - 1, top + 1, right, bottom - 1);
}

void drawShapes() {
    if (scene.shapes.empty() || !scene.renderer) return;
    Uint8 red, green, blue, alpha;
    SDL_BlendMode blending;
    SDL_GetRenderDrawColor(scene.renderer, &red, &green, &blue, &alpha);
    SDL_GetRenderDrawBlendMode(scene.renderer, &blending);
    SDL_SetRenderDrawBlendMode(scene.renderer, SDL_BLENDMODE_BLEND);
    for (const auto& [id, shape] : scene.shapes) {
        if (!shape.shown || shape.color.a == 0) continue;
        SDL_SetRenderDrawColor(scene.renderer, shape.color.r, shape.color.g, shape.color.b, shape.color.a);
        if (shape.kind == ShapeKind::Line)
            drawLine(shape);
        else
            drawRectangle(shape);
    }
    SDL_SetRenderDrawColor(scene.renderer, red, green, blue, alpha);
    SDL_SetRenderDrawBlendMode(scene.renderer, blending);
}
