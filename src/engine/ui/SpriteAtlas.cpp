#include "engine/ui/SpriteAtlas.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

namespace engine::ui {

namespace {

constexpr int Cell = 128;
constexpr int Columns = 4;
constexpr int Rows = 2;

struct Sample {
    Vec4 Colour{0}; // straight colour and coverage of one sub-sample
};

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
        poly.push_back({r * std::cos(angle), r * std::sin(angle) - 4});
    }
    return poly;
}

const Vec4 White{1, 1, 1, 1};
const Vec4 None{0, 0, 0, 0};

Vec4 Coin(Vec2 p)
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

Vec4 Star(Vec2 p)
{
    static const std::vector<Vec2> star = StarPolygon();
    return InPolygon(star, p) ? White : None;
}

Vec4 StarOutline(Vec2 p)
{
    static const std::vector<Vec2> star = StarPolygon();
    return InPolygon(star, p) && DistanceToEdges(star, p) < 8 ? White : None;
}

Vec4 Arrow(Vec2 p)
{
    static const std::vector<std::vector<Vec2>> parts = {
        {{-5, -50}, {5, -50}, {5, 28}, {-5, 28}},           // shaft
        {{-22, 20}, {22, 20}, {0, 62}},                      // head
        {{-5, -26}, {-5, -50}, {-20, -62}, {-20, -38}},      // fletching
        {{5, -26}, {20, -38}, {20, -62}, {5, -50}},
    };
    for (const auto& part : parts)
        if (InPolygon(part, p))
            return White;
    return None;
}

Vec4 Circle(Vec2 p) { return glm::length(p) <= 62 ? White : None; }

Vec4 Rounded(Vec2 p)
{
    const Vec2 q = glm::max(glm::abs(p) - Vec2(22), Vec2(0));
    return glm::length(q) <= 40 ? White : None;
}

struct Shape {
    const char* Name;
    std::function<Vec4(Vec2)> Paint;
    float Border;
};

} // namespace

const SpriteAtlas& SpriteAtlas::Default()
{
    static const SpriteAtlas atlas;
    return atlas;
}

SpriteAtlas::SpriteAtlas()
{
    const std::array<Shape, 6> shapes = {{
        {"coin", Coin, 0},
        {"star", Star, 0},
        {"star_empty", StarOutline, 0},
        {"arrow", Arrow, 0},
        {"circle", Circle, 0},
        {"rounded", Rounded, 42},
    }};
    _width = Cell * Columns;
    _height = Cell * Rows;
    _pixels.assign(size_t(_width) * _height * 4, 0);
    constexpr int Sub = 4; // sub-samples per axis, for smooth edges
    for (size_t s = 0; s < shapes.size(); ++s) {
        const int x0 = int(s % Columns) * Cell, y0 = int(s / Columns) * Cell;
        for (int j = 0; j < Cell; ++j) {
            for (int i = 0; i < Cell; ++i) {
                Vec4 sum{0}; // premultiplied
                for (int sj = 0; sj < Sub; ++sj)
                    for (int si = 0; si < Sub; ++si) {
                        const Vec2 p{i + (si + 0.5f) / Sub - Cell / 2.0f, Cell / 2.0f - (j + (sj + 0.5f) / Sub)};
                        const Vec4 c = shapes[s].Paint(p);
                        sum += Vec4(Vec3(c) * c.a, c.a);
                    }
                sum /= float(Sub * Sub);
                const Vec3 rgb = sum.a > 0 ? Vec3(sum) / sum.a : Vec3(1);
                uint8_t* px = &_pixels[(size_t(y0 + j) * _width + x0 + i) * 4];
                for (int k = 0; k < 3; ++k)
                    px[k] = uint8_t(std::lround(std::clamp(rgb[k], 0.0f, 1.0f) * 255));
                px[3] = uint8_t(std::lround(std::clamp(sum.a, 0.0f, 1.0f) * 255));
            }
        }
        SpriteInfo info;
        info.Name = shapes[s].Name;
        info.UvMin = {float(x0) / _width, float(y0 + Cell) / _height};
        info.UvMax = {float(x0 + Cell) / _width, float(y0) / _height};
        info.PixelSize = {Cell, Cell};
        info.Border = shapes[s].Border;
        _sprites.push_back(std::move(info));
    }
}

int SpriteAtlas::Find(std::string_view name) const
{
    for (size_t i = 0; i < _sprites.size(); ++i)
        if (_sprites[i].Name == name)
            return int(i);
    return -1;
}

const SpriteInfo* SpriteAtlas::Get(int index) const
{
    return index >= 0 && size_t(index) < _sprites.size() ? &_sprites[index] : nullptr;
}

} // namespace engine::ui
