#include "engine/graphics/Mesh.h"

#include <array>
#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <glm/gtc/constants.hpp>

namespace engine {

namespace {

std::atomic<uint64_t> nextMeshId{1};

struct ProfilePoint {
    float Radius, Y;  // position in the (r, y) half-plane
    float NormalR, NormalY;
};

// Surface of revolution around y. Each strip is a run of profile points joined by
// quads; separate strips give hard edges (cylinder rims).
void Lathe(Mesh& mesh, const std::vector<std::vector<ProfilePoint>>& strips, int segments)
{
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<uint32_t> indices;
    for (const auto& strip : strips) {
        uint32_t base = static_cast<uint32_t>(positions.size());
        for (const ProfilePoint& p : strip) {
            for (int j = 0; j <= segments; ++j) {
                float a = glm::two_pi<float>() * static_cast<float>(j) / static_cast<float>(segments);
                float c = std::cos(a), s = std::sin(a);
                positions.emplace_back(p.Radius * c, p.Y, p.Radius * s);
                normals.push_back(glm::normalize(Vec3(p.NormalR * c, p.NormalY, p.NormalR * s)));
            }
        }
        uint32_t ring = static_cast<uint32_t>(segments + 1);
        for (uint32_t i = 0; i + 1 < strip.size(); ++i) {
            for (uint32_t j = 0; j < static_cast<uint32_t>(segments); ++j) {
                uint32_t a = base + i * ring + j, b = a + 1, d = a + ring, c = d + 1;
                indices.insert(indices.end(), {a, d, c, a, c, b});
            }
        }
    }
    mesh.SetPositions(std::move(positions));
    mesh.SetNormals(std::move(normals));
    mesh.SetIndices(std::move(indices));
}

// Quarter circle of the given radius centred at height cy, from angle a0 to a1
// (radians, measured from the +y axis towards +r).
void Arc(std::vector<ProfilePoint>& out, float radius, float cy, float a0, float a1, int steps)
{
    for (int i = 0; i <= steps; ++i) {
        float a = a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(steps);
        float r = std::sin(a), y = std::cos(a);
        out.push_back({radius * r, cy + radius * y, r, y});
    }
}

void BuildBox(Mesh& mesh)
{
    std::vector<Vec3> positions, normals;
    std::vector<uint32_t> indices;
    const std::array<Vec3, 6> axes = {Vec3(1, 0, 0), Vec3(-1, 0, 0), Vec3(0, 1, 0),
                                      Vec3(0, -1, 0), Vec3(0, 0, 1), Vec3(0, 0, -1)};
    for (const Vec3& n : axes) {
        // Tangents u, v with cross(u, v) = n, so the winding faces outwards.
        Vec3 u = std::abs(n.y) > 0.5f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
        u = glm::cross(u, n);
        Vec3 v = glm::cross(n, u);
        Vec3 c = n * 0.5f;
        u *= 0.5f;
        v *= 0.5f;
        uint32_t base = static_cast<uint32_t>(positions.size());
        for (Vec3 p : {c - u - v, c + u - v, c + u + v, c - u + v}) {
            positions.push_back(p);
            normals.push_back(n);
        }
        indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    mesh.SetPositions(std::move(positions));
    mesh.SetNormals(std::move(normals));
    mesh.SetIndices(std::move(indices));
}

// A unit box whose edges and corners are quarter-rounds: each face is a grid, finer near
// its rim, and every point is pulled onto the rounded surface around the inner box.
void BuildRoundedBox(Mesh& mesh)
{
    constexpr float r = 0.12f, h = 0.5f;
    const std::array<float, 8> steps = {-h, -h + r * 0.29f, -h + r * 0.71f, -h + r, h - r, h - r * 0.71f, h - r * 0.29f, h};
    std::vector<Vec3> positions, normals;
    std::vector<uint32_t> indices;
    const std::array<Vec3, 6> axes = {Vec3(1, 0, 0), Vec3(-1, 0, 0), Vec3(0, 1, 0),
                                      Vec3(0, -1, 0), Vec3(0, 0, 1), Vec3(0, 0, -1)};
    const auto n = static_cast<uint32_t>(steps.size());
    for (const Vec3& axis : axes) {
        Vec3 u = std::abs(axis.y) > 0.5f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
        u = glm::cross(u, axis);
        const Vec3 v = glm::cross(axis, u);
        const auto base = static_cast<uint32_t>(positions.size());
        for (float b : steps)
            for (float a : steps) {
                const Vec3 p = axis * h + u * a + v * b;
                const Vec3 inner = glm::clamp(p, Vec3(-h + r), Vec3(h - r));
                const Vec3 out = p - inner;
                const float len = glm::length(out);
                const Vec3 normal = len > 1e-6f ? out / len : axis;
                positions.push_back(inner + normal * r);
                normals.push_back(normal);
            }
        for (uint32_t j = 0; j + 1 < n; ++j)
            for (uint32_t i = 0; i + 1 < n; ++i) {
                const uint32_t k = base + j * n + i;
                indices.insert(indices.end(), {k, k + 1, k + n + 1, k, k + n + 1, k + n});
            }
    }
    mesh.SetPositions(std::move(positions));
    mesh.SetNormals(std::move(normals));
    mesh.SetIndices(std::move(indices));
}

void BuildQuad(Mesh& mesh)
{
    // Faces -z: towards the default camera.
    mesh.SetPositions({{-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}});
    mesh.SetNormals({{0, 0, -1}, {0, 0, -1}, {0, 0, -1}, {0, 0, -1}});
    mesh.SetIndices({0, 1, 2, 0, 2, 3});
}

void Build(Mesh& mesh, PrimitiveType type, bool coarse = false)
{
    // Coarse enough for hundreds of small props on a software rasteriser, round enough
    // for a side view with flat colours; half that for a shadow's outline.
    const int segments = coarse ? 8 : 16;
    const float pi = glm::pi<float>();
    switch (type) {
    case PrimitiveType::Box:
        BuildBox(mesh);
        break;
    case PrimitiveType::Quad:
        BuildQuad(mesh);
        break;
    case PrimitiveType::RoundedBox:
        if (coarse)
            BuildBox(mesh);
        else
            BuildRoundedBox(mesh);
        break;
    case PrimitiveType::Sphere: {
        std::vector<ProfilePoint> strip;
        Arc(strip, 0.5f, 0.0f, pi, 0.0f, coarse ? 5 : 10);
        Lathe(mesh, {strip}, segments);
        break;
    }
    case PrimitiveType::Capsule: {
        std::vector<ProfilePoint> strip;
        Arc(strip, 0.5f, -0.5f, pi, pi / 2, coarse ? 3 : 5);
        Arc(strip, 0.5f, 0.5f, pi / 2, 0.0f, coarse ? 3 : 5);
        Lathe(mesh, {strip}, segments);
        break;
    }
    case PrimitiveType::Cylinder:
        Lathe(mesh,
              {{{0, -1, 0, -1}, {0.5f, -1, 0, -1}},
               {{0.5f, -1, 1, 0}, {0.5f, 1, 1, 0}},
               {{0.5f, 1, 0, 1}, {0, 1, 0, 1}}},
              segments);
        break;
    }
}

} // namespace

std::optional<PrimitiveType> ParsePrimitiveType(std::string_view name)
{
    auto lower = [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); };
    for (PrimitiveType t : {PrimitiveType::Box, PrimitiveType::Sphere, PrimitiveType::Capsule,
                            PrimitiveType::Cylinder, PrimitiveType::Quad, PrimitiveType::RoundedBox}) {
        std::string_view candidate = PrimitiveTypeName(t);
        if (candidate.size() == name.size() &&
            std::equal(name.begin(), name.end(), candidate.begin(), [&](char a, char b) { return lower(a) == lower(b); }))
            return t;
    }
    return std::nullopt;
}

std::string_view PrimitiveTypeName(PrimitiveType type)
{
    switch (type) {
    case PrimitiveType::Box: return "Box";
    case PrimitiveType::Sphere: return "Sphere";
    case PrimitiveType::Capsule: return "Capsule";
    case PrimitiveType::Cylinder: return "Cylinder";
    case PrimitiveType::Quad: return "Quad";
    case PrimitiveType::RoundedBox: return "RoundedBox";
    }
    return "Box";
}

Mesh::Mesh() : _id(nextMeshId.fetch_add(1)) {}

void Mesh::SetPositions(std::vector<Vec3> positions)
{
    _positions = std::move(positions);
    MarkDirty();
}

void Mesh::SetNormals(std::vector<Vec3> normals)
{
    _normals = std::move(normals);
    if (_normals.size() < _positions.size())
        RecalculateNormals();
    MarkDirty();
}

void Mesh::SetIndices(std::vector<uint32_t> indices)
{
    _indices = std::move(indices);
    KeepValidTriangles();
    MarkDirty();
}

namespace {

// Copies `from` into `to`, growing `to` with room to spare: a mesh rebuilt every frame
// reaches its largest size in a few steps, not one allocation per new vertex.
template <class T>
void CopyInto(std::vector<T>& to, const std::vector<T>& from)
{
    if (to.capacity() < from.size())
        to.reserve(from.size() + from.size() / 2);
    to.assign(from.begin(), from.end());
}

} // namespace

void Mesh::Assign(const std::vector<Vec3>& positions, const std::vector<Vec3>& normals, const std::vector<uint32_t>& indices)
{
    // The same geometry again keeps the version, so its GPU copy is not uploaded anew.
    // Normals left to be computed follow from the positions and the triangles.
    const bool ownNormals = normals.size() >= positions.size();
    if (positions == _positions && indices == _indices && (ownNormals ? normals == _normals : _normalsFollowGeometry))
        return;
    CopyInto(_positions, positions);
    CopyInto(_indices, indices);
    KeepValidTriangles();
    if (ownNormals) {
        CopyInto(_normals, normals);
        MarkDirty();
    } else {
        RecalculateNormals(); // marks the change
    }
}

// Drops a trailing partial triangle and any triangle with an index past the vertices: bad
// data must never reach the GPU as an out-of-range read.
void Mesh::KeepValidTriangles()
{
    const size_t whole = _indices.size() - _indices.size() % 3;
    size_t kept = 0;
    for (size_t i = 0; i < whole; i += 3) {
        if (_indices[i] < _positions.size() && _indices[i + 1] < _positions.size() && _indices[i + 2] < _positions.size()) {
            _indices[kept] = _indices[i];
            _indices[kept + 1] = _indices[i + 1];
            _indices[kept + 2] = _indices[i + 2];
            kept += 3;
        }
    }
    _indices.resize(kept);
}

void Mesh::Clear()
{
    if (_positions.empty() && _normals.empty() && _indices.empty())
        return; // already empty: no new version to upload
    _positions.clear();
    _normals.clear();
    _indices.clear();
    MarkDirty();
}

void Mesh::RecalculateNormals()
{
    _normals.assign(_positions.size(), Vec3(0));
    for (size_t i = 0; i + 2 < _indices.size(); i += 3) {
        uint32_t a = _indices[i], b = _indices[i + 1], c = _indices[i + 2];
        if (a >= _positions.size() || b >= _positions.size() || c >= _positions.size())
            continue;
        Vec3 n = glm::cross(_positions[b] - _positions[a], _positions[c] - _positions[a]);
        _normals[a] += n;
        _normals[b] += n;
        _normals[c] += n;
    }
    for (Vec3& n : _normals) {
        float len = glm::length(n);
        n = len > 1e-12f ? n / len : Vec3(0, 1, 0);
    }
    MarkDirty();
    _normalsFollowGeometry = true;
}

void Mesh::MarkDirty()
{
    ++_version;
    _normalsFollowGeometry = false;
}

const Bounds& Mesh::LocalBounds() const
{
    if (_boundsVersion != _version) {
        _boundsVersion = _version;
        if (_positions.empty()) {
            _bounds = {};
        } else {
            Vec3 lo = _positions[0], hi = _positions[0];
            for (const Vec3& p : _positions) {
                lo = glm::min(lo, p);
                hi = glm::max(hi, p);
            }
            _bounds = Bounds::FromMinMax(lo, hi);
        }
    }
    return _bounds;
}

std::shared_ptr<const Mesh> Mesh::Primitive(PrimitiveType type)
{
    static const std::array<std::shared_ptr<const Mesh>, 6> meshes = [] {
        std::array<std::shared_ptr<const Mesh>, 6> all;
        for (int i = 0; i < 6; ++i)
            all[i] = CreatePrimitive(static_cast<PrimitiveType>(i));
        return all;
    }();
    return meshes[static_cast<int>(type)];
}

std::shared_ptr<const Mesh> Mesh::ShadowPrimitive(PrimitiveType type)
{
    static const std::array<std::shared_ptr<const Mesh>, 6> meshes = [] {
        std::array<std::shared_ptr<const Mesh>, 6> all;
        for (int i = 0; i < 6; ++i) {
            auto mesh = std::make_shared<Mesh>();
            Build(*mesh, static_cast<PrimitiveType>(i), true);
            all[i] = mesh;
        }
        return all;
    }();
    return meshes[static_cast<int>(type)];
}

std::shared_ptr<Mesh> Mesh::CreatePrimitive(PrimitiveType type)
{
    auto mesh = std::make_shared<Mesh>();
    mesh->SetName(std::string(PrimitiveTypeName(type)));
    Build(*mesh, type);
    return mesh;
}

} // namespace engine
