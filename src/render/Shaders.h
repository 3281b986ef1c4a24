#pragma once

// GLSL 3.30 core sources of the forward renderer.
namespace render::shaders {

// Lit (or unlit) meshes, one instanced draw per mesh + material batch.
inline constexpr const char* MeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 aModel;
uniform mat4 uViewProjection;
out vec3 vNormal;
void main() {
    // Inverse-transpose keeps normals right under non-uniform scale.
    vNormal = transpose(inverse(mat3(aModel))) * aNormal;
    gl_Position = uViewProjection * (aModel * vec4(aPosition, 1.0));
}
)";

inline constexpr const char* MeshFragment = R"(#version 330 core
in vec3 vNormal;
uniform vec4 uColour;
uniform vec3 uLightDirection; // direction the light travels, unit
uniform vec3 uLightColour;
uniform vec3 uAmbient;
uniform float uUnlit;
out vec4 oColour;
void main() {
    vec3 n = normalize(vNormal);
    float diffuse = max(dot(n, -uLightDirection), 0.0);
    vec3 lit = uColour.rgb * (uAmbient + uLightColour * diffuse);
    oColour = vec4(mix(lit, uColour.rgb, uUnlit), uColour.a);
}
)";

// Camera-facing ribbons and particle billboards: world position, shape coordinate
// (0 inside ribbons; -1..1 across a particle, faded to a soft disc) and colour.
inline constexpr const char* SpriteVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aShape;
layout(location = 2) in vec4 aColour;
uniform mat4 uViewProjection;
out vec2 vShape;
out vec4 vColour;
void main() {
    vShape = aShape;
    vColour = aColour;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

inline constexpr const char* SpriteFragment = R"(#version 330 core
in vec2 vShape;
in vec4 vColour;
out vec4 oColour;
void main() {
    float r = length(vShape);
    float alpha = vColour.a * (1.0 - smoothstep(0.7, 1.0, r));
    if (alpha <= 0.003) discard;
    oColour = vec4(vColour.rgb, alpha);
}
)";

// Full-screen sky gradient, drawn from a vertex-less triangle.
inline constexpr const char* SkyVertex = R"(#version 330 core
out float vHeight;
void main() {
    vec2 p = vec2((gl_VertexID == 1) ? 3.0 : -1.0, (gl_VertexID == 2) ? 3.0 : -1.0);
    vHeight = p.y * 0.5 + 0.5;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

inline constexpr const char* SkyFragment = R"(#version 330 core
in float vHeight;
uniform vec3 uTop;
uniform vec3 uBottom;
out vec4 oColour;
void main() {
    oColour = vec4(mix(uBottom, uTop, smoothstep(0.0, 1.0, clamp(vHeight, 0.0, 1.0))), 1.0);
}
)";

// Screen-space UI quads in pixels (origin bottom-left), textured and tinted.
inline constexpr const char* UiVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColour;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColour;
void main() {
    vUv = aUv;
    vColour = aColour;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

inline constexpr const char* UiFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColour;
uniform sampler2D uTexture;
out vec4 oColour;
void main() {
    oColour = texture(uTexture, vUv) * vColour;
}
)";

} // namespace render::shaders
