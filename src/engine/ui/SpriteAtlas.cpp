/*
 * Draws seven built-in shapes by formula into the square cells of one RGBA atlas. The constructor
 * fills just the sprite table, so lookups work before the pixels exist; the first Pixels call
 * paints the cells. Each shape supplies Paint, the colour at a point, and Edge, the distance to a
 * colour change, from which PaintCell decides whether a pixel needs one sample or sixteen. A
 * shape's place in the Shapes table is both its sprite index and its cell.
 */
#include "engine/ui/SpriteAtlas.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <mutex>

namespace engine::ui {

namespace {

// Shape coordinates are pixels from the cell's centre with y up, from -64 to 64. The shapes stay
// within 62 on both axes, which keeps neighbouring cells apart; they do not scale with Cell.
constexpr int Cell = 128;
constexpr int Columns = 4;
constexpr int Rows = 2;

// Even-odd rule: an odd number of edges crossed by a ray from p towards +x means inside. The y
// comparison also skips horizontal edges, which would divide by zero.
bool InPolygon(const std::vector<Vec2>& poly, Vec2 p)
{
    bool inside = false;
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const Vec2 a = poly[i], b = poly[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

float DistanceToEdges(const std::vector<Vec2>& poly, Vec2 p)
{
    float best = 1e9f;
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const Vec2 a = poly[j], ab = poly[i] - a;
        // Projects p onto the edge, clamped to its ends. Two equal neighbouring vertices would
        // make this 0/0, so a polygon must not repeat a point in a row.
        const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
        best = std::min(best, glm::length(p - (a + ab * t)));
    }
    return best;
}

std::vector<Vec2> StarPolygon()
{
    std::vector<Vec2> poly;
    const float outer = 62, inner = 62 * 0.43f;
    for (int i = 0; i < 10; ++i) {
        const float angle = glm::radians(90.0f + 36.0f * i);
        const float r = (i % 2 == 0) ? outer : inner;
        // The shift of -4 evens out the margins: the top point lands at y = 58, the two lowest at
        // about -54.
        poly.push_back({r * std::cos(angle), r * std::sin(angle) - 4});
    }
    return poly;
}

const std::vector<Vec2>& Star()
{
    static const std::vector<Vec2> star = StarPolygon();
    return star;
}

const std::vector<std::vector<Vec2>>& ArrowParts()
{
    static const std::vector<std::vector<Vec2>> parts = {
        {{-5, -50}, {5, -50}, {5, 28}, {-5, 28}},           // shaft
        {{-22, 20}, {22, 20}, {0, 62}},                      // head
        {{-5, -26}, {-5, -50}, {-20, -62}, {-20, -38}},      // fletching
        {{5, -26}, {20, -38}, {20, -62}, {5, -50}},
    };
    return parts;
}

const Vec4 White{1, 1, 1, 1};
const Vec4 None{0, 0, 0, 0};

// Each shape paints a point and tells how far the point is from the nearest place where its
// colour changes (a lower bound is enough). A pixel whose centre is further than its corners
// from any such place is one colour throughout and needs a single sample.
struct Coin {
    static Vec4 Paint(Vec2 p)
    {
        const float r = glm::length(p);
        if (r > 60)
            return None;
        if (r > 53)
            return {0.78f, 0.52f, 0.06f, 1};
        if (r > 39 && r < 44)
            return {0.88f, 0.62f, 0.10f, 1};
        if (std::abs(p.x) < 7 && std::abs(p.y) < 22)
            return {0.88f, 0.62f, 0.10f, 1};
        return {1.0f, 0.80f, 0.20f, 1};
    }
    static float Edge(Vec2 p)
    {
        const float r = glm::length(p);
        const Vec2 d = glm::abs(p) - Vec2(7, 22); // the bar across the middle
        // Signed distance to the bar, negative inside: at the centre d is (-7, -22), which gives 0
        // - 7, so the nearest side is 7 away.
        const float bar = glm::length(glm::max(d, Vec2(0))) + std::min(std::max(d.x, d.y), 0.0f);
        return std::min({std::abs(r - 60), std::abs(r - 53), std::abs(r - 44), std::abs(r - 39), std::abs(bar)});
    }
};

struct FilledStar {
    static Vec4 Paint(Vec2 p) { return InPolygon(Star(), p) ? White : None; }
    static float Edge(Vec2 p) { return DistanceToEdges(Star(), p); }
};

struct StarOutline {
    static constexpr float Width = 8;
    static Vec4 Paint(Vec2 p) { return InPolygon(Star(), p) && DistanceToEdges(Star(), p) < Width ? White : None; }
    static float Edge(Vec2 p)
    {
        const float d = DistanceToEdges(Star(), p);
        return std::min(d, std::abs(d - Width));
    }
};

struct Arrow {
    static Vec4 Paint(Vec2 p)
    {
        for (const auto& part : ArrowParts())
            if (InPolygon(part, p))
                return White;
        return None;
    }
    static float Edge(Vec2 p)
    {
        // Edges buried in the overlap of shaft and head count too, which costs extra samples but
        // misses no colour change.
        float best = 1e9f;
        for (const auto& part : ArrowParts())
            best = std::min(best, DistanceToEdges(part, p));
        return best;
    }
};

// A cut gem: a crown over a pointed base, its facets in three greys so a tint shades them.
const std::vector<Vec2>& Gem()
{
    static const std::vector<Vec2> gem = {{-58, 18}, {-30, 50}, {30, 50}, {58, 18}, {0, -58}};
    return gem;
}

struct GemShape {
    static Vec4 Paint(Vec2 p)
    {
        if (!InPolygon(Gem(), p))
            return None;
        const float shade = p.y > 18 ? (std::abs(p.x) < 24 ? 1.0f : 0.88f) : (p.x < -p.y * 0.25f ? 0.72f : 0.94f);
        return Vec4(shade, shade, shade, 1);
    }
    static float Edge(Vec2 p)
    {
        // The crown's facet lines at x = -24 and 24 have no term here: pixel centres lie at
        // half-integers, so these lines fall between pixels and no pixel mixes the two greys.
        // Moved to a fractional x they would need one.
        const float facets = std::min(std::abs(p.y - 18), std::abs(p.x + p.y * 0.25f));
        return std::min(DistanceToEdges(Gem(), p), facets);
    }
};

struct Circle {
    static Vec4 Paint(Vec2 p) { return glm::length(p) <= 62 ? White : None; }
    static float Edge(Vec2 p) { return std::abs(glm::length(p) - 62); }
};

struct Rounded {
    static Vec4 Paint(Vec2 p)
    {
        const Vec2 q = glm::max(glm::abs(p) - Vec2(22), Vec2(0));
        return glm::length(q) <= 40 ? White : None;
    }
    static float Edge(Vec2 p)
    {
        const Vec2 d = glm::abs(p) - Vec2(22);
        return std::abs(glm::length(glm::max(d, Vec2(0))) + std::min(std::max(d.x, d.y), 0.0f) - 40);
    }
};

constexpr int Sub = 4; // sub-samples per axis, for smooth edges
// From a pixel's centre to its furthest sub-sample is 0.375·√2 ≈ 0.53 pixels.
constexpr float UniformPixel = 0.75f;

// Draws one shape into its cell: premultiplied average of Sub×Sub samples, stored straight.
template <class S>
void PaintCell(std::vector<uint8_t>& pixels, int width, int x0, int y0)
{
    for (int j = 0; j < Cell; ++j) {
        for (int i = 0; i < Cell; ++i) {
            const Vec2 centre{i + 0.5f - Cell / 2.0f, Cell / 2.0f - (j + 0.5f)};
            Vec4 sum{0}; // premultiplied
            if (S::Edge(centre) > UniformPixel) {
                const Vec4 c = S::Paint(centre);
                sum = Vec4(Vec3(c) * c.a, c.a);
            } else {
                for (int sj = 0; sj < Sub; ++sj)
                    for (int si = 0; si < Sub; ++si) {
                        const Vec2 p{i + (si + 0.5f) / Sub - Cell / 2.0f, Cell / 2.0f - (j + (sj + 0.5f) / Sub)};
                        const Vec4 c = S::Paint(p);
                        sum += Vec4(Vec3(c) * c.a, c.a);
                    }
                sum /= float(Sub * Sub);
            }
            // Undoes the premultiplication: a white shape covering 8 of 16 samples sums to 0.5 in
            // all channels and is stored as colour 255, alpha 128. An empty pixel would divide by
            // zero, so it becomes clear white.
            const Vec3 rgb = sum.a > 0 ? Vec3(sum) / sum.a : Vec3(1);
            uint8_t* px = &pixels[(size_t(y0 + j) * width + x0 + i) * 4];
            for (int k = 0; k < 3; ++k)
                px[k] = uint8_t(std::lround(std::clamp(rgb[k], 0.0f, 1.0f) * 255));
            px[3] = uint8_t(std::lround(std::clamp(sum.a, 0.0f, 1.0f) * 255));
        }
    }
}

struct Shape {
    const char* Name;
    void (*Paint)(std::vector<uint8_t>&, int width, int x0, int y0);
    float Border;
};

// The order is the public sprite index, so inserting or moving an entry renumbers the sprites. The
// grid has eight cells; more entries need more Rows, or PaintCell writes past the buffer. The
// border of 42 for "rounded" is the 2-pixel margin plus its corner radius of 40.
constexpr std::array<Shape, 7> Shapes = {{
    {"coin", PaintCell<Coin>, 0},
    {"star", PaintCell<FilledStar>, 0},
    {"star_empty", PaintCell<StarOutline>, 0},
    {"arrow", PaintCell<Arrow>, 0},
    {"circle", PaintCell<Circle>, 0},
    {"rounded", PaintCell<Rounded>, 42},
    {"gem", PaintCell<GemShape>, 0},
}};

Vec2 CellOrigin(size_t index) { return {int(index % Columns) * Cell, int(index / Columns) * Cell}; }

} // namespace

const SpriteAtlas& SpriteAtlas::Default()
{
    static const SpriteAtlas atlas;
    return atlas;
}

SpriteAtlas::SpriteAtlas()
{
    _width = Cell * Columns;
    _height = Cell * Rows;
    for (size_t s = 0; s < Shapes.size(); ++s) {
        const Vec2 origin = CellOrigin(s);
        SpriteInfo info;
        info.Name = Shapes[s].Name;
        // Row 0 is the top of a cell, so the bottom-left corner has the larger v. For "circle",
        // index 4, the origin is (0, 128) in a 512 by 256 atlas: UvMin is (0, 1) and UvMax (0.25,
        // 0.5).
        info.UvMin = {origin.x / _width, (origin.y + Cell) / _height};
        info.UvMax = {(origin.x + Cell) / _width, origin.y / _height};
        info.PixelSize = {Cell, Cell};
        info.Border = Shapes[s].Border;
        _sprites.push_back(std::move(info));
    }
}

// Threads that call this during the first painting wait in call_once until it is done; the buffer
// does not change afterwards.
const std::vector<uint8_t>& SpriteAtlas::Pixels() const
{
    // Only a renderer asks for the pixels; layout needs the sprite table alone.
    std::call_once(_painted, [this] {
        _pixels.assign(size_t(_width) * _height * 4, 0);
        for (size_t s = 0; s < Shapes.size(); ++s) {
            const Vec2 origin = CellOrigin(s);
            Shapes[s].Paint(_pixels, _width, int(origin.x), int(origin.y));
        }
    });
    return _pixels;
}

int SpriteAtlas::Find(std::string_view name) const
{
    for (size_t i = 0; i < _sprites.size(); ++i)
        if (_sprites[i].Name == name)
            return int(i);
    return -1;
}

// Returns null for an index out of range, so the -1 of a failed Find can be passed straight in.
const SpriteInfo* SpriteAtlas::Get(int index) const
{
    return index >= 0 && size_t(index) < _sprites.size() ? &_sprites[index] : nullptr;
}

} // namespace engine::ui
