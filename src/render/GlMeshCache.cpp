/*
 * Keeps one vertex array with its vertex and index buffers per mesh id, and uploads again when the
 * mesh's version differs from the stored one. Get fills and returns entries, while Collect drops
 * those whose mesh has died. Both Get and the freeing of entries call GL, so the context must be
 * current, also when the cache is destroyed.
 */
#include "render/GlMeshCache.h"

#include "engine/graphics/Mesh.h"

#include <vector>

namespace render {

GlMeshCache::~GlMeshCache()
{
    for (auto& [id, e] : _entries)
        Free(e);
}

void GlMeshCache::Free(Entry& e)
{
    if (e.Vao) glDeleteVertexArrays(1, &e.Vao);
    if (e.Vbo) glDeleteBuffers(1, &e.Vbo);
    if (e.Ibo) glDeleteBuffers(1, &e.Ibo);
    e = {};
}

const GlMeshCache::Entry* GlMeshCache::Get(const engine::Mesh& mesh)
{
    // Map entries do not move when the map grows, so a returned pointer holds until Collect erases
    // its entry.
    Entry& e = _entries[mesh.Id()];
    if (e.Version == mesh.Version())
        return e.IndexCount > 0 ? &e : nullptr;
    if (!e.Vao) {
        glGenVertexArrays(1, &e.Vao);
        glGenBuffers(1, &e.Vbo);
        glGenBuffers(1, &e.Ibo);
        e.Token = mesh.Token();
    }
    e.Version = mesh.Version();

    const auto& positions = mesh.Positions();
    const auto& normals = mesh.Normals();
    std::vector<float>& interleaved = _interleaved;
    interleaved.clear();
    for (size_t i = 0; i < positions.size(); ++i) {
        // Vertices without a normal get one pointing up.
        engine::Vec3 n = i < normals.size() ? normals[i] : engine::Vec3(0, 1, 0);
        interleaved.insert(interleaved.end(), {positions[i].x, positions[i].y, positions[i].z, n.x, n.y, n.z});
    }
    // Indices past the vertices would read out of bounds on the GPU: keep whole
    // triangles that are in range only (a dynamic mesh may shrink between edits).
    std::vector<uint32_t>& indices = _indices;
    indices.clear();
    const auto& source = mesh.Indices();
    // With 4 vertices the triangle (1, 2, 4) is dropped whole, as are one or two indices left over
    // at the end.
    for (size_t i = 0; i + 2 < source.size(); i += 3)
        if (source[i] < positions.size() && source[i + 1] < positions.size() && source[i + 2] < positions.size())
            indices.insert(indices.end(), {source[i], source[i + 1], source[i + 2]});
    e.IndexCount = static_cast<GLsizei>(indices.size());

    // The vertex array remembers the attribute layout and the index buffer, so a draw needs to
    // bind just this one object.
    glBindVertexArray(e.Vao);
    glBindBuffer(GL_ARRAY_BUFFER, e.Vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(interleaved.size() * sizeof(float)), interleaved.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(PositionSlot);
    glVertexAttribPointer(PositionSlot, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
    glEnableVertexAttribArray(NormalSlot);
    glVertexAttribPointer(NormalSlot, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), reinterpret_cast<void*>(3 * sizeof(float)));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, e.Ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(), GL_STATIC_DRAW);
    // A model matrix takes four slots and advances once per instance. No pointer is set here: the
    // drawing code must aim these slots at its instance buffer.
    for (GLuint i = 0; i < 4; ++i) {
        glEnableVertexAttribArray(InstanceSlot + i);
        glVertexAttribDivisor(InstanceSlot + i, 1);
    }
    glBindVertexArray(0);
    return e.IndexCount > 0 ? &e : nullptr;
}

void GlMeshCache::Collect()
{
    for (auto it = _entries.begin(); it != _entries.end();) {
        // The token outlives the mesh, so it can be asked about a mesh that is already gone.
        if (!it->second.Token || !it->second.Token->Alive) {
            Free(it->second);
            it = _entries.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace render
