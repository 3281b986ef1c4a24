#pragma once

#include "engine/core/Object.h"

#include <epoxy/gl.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {
class Mesh;
}

namespace render {

// Vertex attribute slots shared by the mesh shader and the cache.
enum MeshAttribute : GLuint { PositionSlot = 0, NormalSlot = 1, InstanceSlot = 2 /* 2..5: model matrix */ };

// GPU copies of meshes, keyed by mesh id and refreshed when the mesh's version moves.
// Copies of meshes that died are freed by Collect().
class GlMeshCache {
public:
    struct Entry {
        GLuint Vao = 0, Vbo = 0, Ibo = 0;
        GLsizei IndexCount = 0;
        uint64_t Version = 0;
        std::shared_ptr<engine::LifeToken> Token;
    };

    GlMeshCache() = default;
    ~GlMeshCache();
    GlMeshCache(const GlMeshCache&) = delete;
    GlMeshCache& operator=(const GlMeshCache&) = delete;

    // Uploads on first use and after edits; nullptr for an empty mesh.
    const Entry* Get(const engine::Mesh& mesh);
    void Collect();
    size_t Size() const { return _entries.size(); }

private:
    static void Free(Entry& e);
    std::unordered_map<uint64_t, Entry> _entries;
    // Staging of an upload, kept: a mesh redrawn every frame uploads without allocating.
    std::vector<float> _interleaved;
    std::vector<uint32_t> _indices;
};

} // namespace render
