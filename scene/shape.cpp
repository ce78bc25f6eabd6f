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
static constexpr double drawMargin = 2;

static bool clipToWindow(double& from, double& to, double low, double high, double& start, double& end) {
    // The part of the parameter range [start, end] where from + t (to - from) lies in [low, high].
    const double delta = to - from;
    if (delta == 0) return from >= low && from <= high;
    double t0 = (low - from) / delta, t1 = (high - from) / delta;
    if (t0 > t1) std::swap(t0, t1);
    start = std::max(start, t0);
    end = std::min(end, t1);
    return start <= end;
}

static void drawLine(const Shape& shape) {
    double x1 = shape.x, y1 = shape.y;
    double x2 = x1 + static_cast<double>(shape.w), y2 = y1 + static_cast<double>(shape.h);
    double start = 0, end = 1;
    if (!clipToWindow(x1, x2, -drawMargin, screenWidth + drawMargin, start, end) ||
        !clipToWindow(y1, y2, -drawMargin, screenHeight + drawMargin, start, end))
        return;
    const double dx = x2 - x1, dy = y2 - y1;
    SDL_RenderDrawLineF(scene.renderer, static_cast<float>(x1 + start * dx), static_cast<float>(y1 + start * dy),
                        static_cast<float>(x1 + end * dx), static_cast<float>(y1 + end * dy));
}

// A rectangle of negative width or height spans to the left of or above its
// corner.
static void drawRectangle(const Shape& shape) {
    int64_t left = shape.x, top = shape.y;
    int64_t right = left + shape.w, bottom = top + shape.h;
    if (right < left) std::swap(left, right);
    if (bottom < top) std::swap(top, bottom);
    const auto margin = static_cast<int64_t>(drawMargin);
    const int64_t clippedLeft = std::max<int64_t>(left, -margin), clippedTop = std::max<int64_t>(top, -margin);
    const int64_t clippedRight = std::min<int64_t>(right, screenWidth + margin);
    const int64_t clippedBottom = std::min<int64_t>(bottom, screenHeight + margin);
    if (clippedRight <= clippedLeft || clippedBottom <= clippedTop) return;
    const SDL_Rect rect = {static_cast<int>(clippedLeft), static_cast<int>(clippedTop),
                           static_cast<int>(clippedRight - clippedLeft), static_cast<int>(clippedBottom - clippedTop)};
    if (shape.filled) {
        SDL_RenderFillRect(scene.renderer, &rect);
    } else if (clippedLeft == left && clippedTop == top && clippedRight == right && clippedBottom == bottom) {
        SDL_RenderDrawRect(scene.renderer, &rect);
    } else {
        // An outline that reaches past the margin: only its sides that show.
        const auto side = [](int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
            SDL_RenderDrawLine(scene.renderer, static_cast<int>(x1), static_cast<int>(y1), static_cast<int>(x2),
                               static_cast<int>(y2));
        };
        if (left == clippedLeft) side(left, clippedTop, left, clippedBottom - 1);
        if (right == clippedRight) side(right - 1, clippedTop, right - 1, clippedBottom - 1);
        if (top == clippedTop) side(clippedLeft, top, clippedRight - 1, top);
        if (bottom == clippedBottom) side(clippedLeft, bottom - 1, clippedRight - 1, bottom - 1);
    }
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
