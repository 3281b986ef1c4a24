/*
 * Holds the renderer's GPU programs as text, from the light's depth pass through meshes, sprites
 * and backdrop to the edge filter and UI. SHADOWS, PATTERN, THEME and DETAIL are tested but not
 * defined here; whoever compiles a source has to define those it tests, after the #version line,
 * which GLSL wants first. A vertex source's outputs must match its fragment source's inputs by
 * name and type: SkyVertex's vNdc feeds the three full-screen passes. MeshVertex and the shadow
 * sources must get the same uLightViewProjection, or shadows shift. The instance matrix at
 * location 2 takes locations 2 to 5.
 */
#pragma once

// GLSL 3.30 core sources of the forward renderer.
namespace render::shaders {

// Lit (or unlit) meshes, one instanced draw per mesh + material batch. Written to the
// subset GLSL ES 3.00 shares with 3.30 core (only the version line differs), so the same
// sources serve WebGL 2.
inline constexpr const char* MeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 aModel;
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
uniform float uShadowNormalOffset;
out vec3 vNormal;
out vec3 vWorld;
out vec3 vSurface;     // position on the object in world units, unrotated: patterns stick to it
out vec3 vSize;        // the object's scale: where its faces are in vSurface
out vec3 vFaceNormal;  // the mesh's own normal, for the pattern's face axes
out vec4 vShadow;
void main() {
    mat3 m = mat3(aModel);
    // Inverse-transpose keeps normals right under non-uniform scale.
    vNormal = transpose(inverse(m)) * aNormal;
    vec4 world = aModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vSize = vec3(length(m[0]), length(m[1]), length(m[2]));
    vSurface = aPosition * vSize;
    vFaceNormal = aNormal;
    // Looked up a little off the surface, along its normal: no acne, feet stay grounded.
    vShadow = uLightViewProjection * vec4(world.xyz + normalize(vNormal) * uShadowNormalOffset, 1.0);
    gl_Position = uViewProjection * world;
}
)";

// Pattern runs first because it may raise gloss and emission as well as change the colour; an
// unlit surface then returns before any lighting. Light wraps past the terminator: at ndl = 0 the
// smooth diffuse is 0.3 / 1.3, about 0.23, and it reaches 0 at ndl = -0.3. A fully shadowed
// surface facing the light keeps a key of 0.3 but loses its highlight, which is multiplied by the
// shadow itself. Points outside the shadow map count as lit. In PATTERN 4, uTheme 1 and 2 replace
// the base colour, so uColour's rgb no longer shows there.
inline constexpr const char* MeshFragment = R"(#version 330 core
precision highp float;
precision highp sampler2DShadow;
in vec3 vNormal;
in vec3 vWorld;
in vec3 vSurface;
in vec3 vSize;
in vec3 vFaceNormal;
in vec4 vShadow;
uniform vec4 uColour;
uniform vec3 uLightDirection; // direction the light travels, unit
uniform vec3 uLightColour;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform vec3 uRimColour;
uniform vec3 uEye;
uniform float uUnlit;
uniform float uRim;
uniform float uEmission;
uniform float uGloss;
uniform float uTime;
uniform int uTheme;    // the backdrop's: the ground's top takes its look
uniform int uToon;
uniform sampler2DShadow uShadowMap;
out vec4 oColour;

float Hash(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }
float Noise(vec2 p) {
    vec2 i = floor(p);
    vec2 f = fract(p);
    f = f * f * (3.0 - 2.0 * f);
    return mix(mix(Hash(i), Hash(i + vec2(1.0, 0.0)), f.x), mix(Hash(i + vec2(0.0, 1.0)), Hash(i + vec2(1.0, 1.0)), f.x), f.y);
}

// Percentage-closer filtering in one filtered tap, itself a 2x2 comparison: a ramp one
// texel wide at the edge (each tap costs a software renderer as much as the rest of the
// shading; the edge filter softens it a little more).
float Shadow() {
#if SHADOWS
    vec3 p = vShadow.xyz / vShadow.w * 0.5 + 0.5;
    if (p.z >= 1.0 || p.x <= 0.0 || p.y <= 0.0 || p.x >= 1.0 || p.y >= 1.0) return 1.0;
    return texture(uShadowMap, p);
#else
    return 1.0;
#endif
}

// The two axes across the face this fragment is on, in world units on the object.
vec2 FaceCoords(out vec3 axisNormal) {
    vec3 a = abs(vFaceNormal);
    if (a.x >= a.y && a.x >= a.z) { axisNormal = vec3(1.0, 0.0, 0.0); return vSurface.zy; }
    if (a.y >= a.z) { axisNormal = vec3(0.0, 1.0, 0.0); return vSurface.xz; }
    axisNormal = vec3(0.0, 0.0, 1.0);
    return vSurface.xy;
}

// Darker towards the object's edges: bevel-like shading on boxes of any size.
float EdgeShade(float width) {
    vec3 d = vSize * 0.5 - abs(vSurface);
    float e = min(min(d.x, d.y), d.z);
    vec3 a = abs(vFaceNormal);
    // Distance to the nearest edge on this face (the face's own axis is at the surface).
    if (a.x >= a.y && a.x >= a.z) e = min(d.y, d.z);
    else if (a.y >= a.z) e = min(d.x, d.z);
    else e = min(d.x, d.y);
    return smoothstep(0.0, width, e);
}

// PATTERN: 0 none, 1 wood, 2 stone, 3 straw, 4 grass, 5 steel, 6 lava (a program each).
vec3 Pattern(vec3 base, inout float gloss, inout float emission) {
    vec3 axis;
    vec2 uv = FaceCoords(axis);
#if PATTERN == 1
    {
        // Wood: grain along the object's longest side, planks across it.
        bool alongX = vSize.x >= vSize.y;
        vec2 g = alongX ? vec2(vSurface.x, uv.y) : vec2(vSurface.y, uv.x);
        if (axis.y > 0.5) g = alongX ? vec2(vSurface.x, vSurface.z) : vec2(vSurface.z, vSurface.x);
        float grain = Noise(vec2(g.x * 1.2, g.y * 14.0)) * 0.6 + Noise(vec2(g.x * 0.4, g.y * 40.0)) * 0.4;
        float plank = smoothstep(0.0, 0.03, abs(fract(g.y / 0.5 + 0.5) - 0.5) * 0.5);
        return base * (0.82 + 0.26 * grain) * mix(0.72, 1.0, plank) * mix(0.8, 1.0, EdgeShade(0.08));
    }
#elif PATTERN == 2
    {
        // Stone: blocks in running bond, mortar lines, each block its own shade.
        vec2 b = uv / vec2(0.9, 0.45);
        float row = floor(b.y);
        b.x += mod(row, 2.0) * 0.5;
        vec2 cell = floor(b);
        vec2 f = fract(b);
        float mortar = smoothstep(0.0, 0.06, min(min(f.x, 1.0 - f.x) * 0.9, min(f.y, 1.0 - f.y) * 0.45));
        float shade = 0.86 + 0.2 * Hash(cell) + 0.08 * Noise(uv * 7.0);
        return base * shade * mix(0.62, 1.0, mortar) * mix(0.75, 1.0, EdgeShade(0.12));
    }
#elif PATTERN == 3
    {
        // Straw: short strokes, mostly upright.
        float strokes = Noise(vec2(uv.x * 26.0, uv.y * 5.0)) * 0.7 + Noise(vec2(uv.x * 60.0 + uv.y * 3.0, uv.y * 9.0)) * 0.3;
        return base * (0.78 + 0.36 * strokes);
    }
#elif PATTERN == 4
    {
        // Grass over dirt: a wavy grass lip on the top, dirt with pebbles below.
        float below = vSize.y * 0.5 - vSurface.y;
        float lip = 0.28 + 0.1 * Noise(vec2(vWorld.x * 2.3, vWorld.z * 2.3)) + 0.06 * sin(vWorld.x * 9.0 + vWorld.z * 3.0);
        vec3 dirt = vec3(0.54, 0.35, 0.23) * (0.85 + 0.25 * Noise(uv * 3.0)) ;
        dirt *= 1.0 - 0.25 * smoothstep(0.7, 0.8, Noise(uv * 11.0));
        float blades = Noise(vec2(vWorld.x * 24.0, vWorld.z * 24.0));
        if (uTheme == 1) {
            // Courtyard: flagstones over packed earth, moss at the lip.
            base = vec3(0.6, 0.57, 0.52) * (0.9 + 0.1 * Hash(floor(vWorld.xz / vec2(1.6, 1.1))));
            blades = 0.5 + 0.5 * blades;
        } else if (uTheme == 2) {
            // Black rock with glowing cracks over dark earth.
            base = vec3(0.24, 0.21, 0.2);
            dirt = vec3(0.2, 0.15, 0.14) * (0.85 + 0.25 * Noise(uv * 3.0));
            // Cracks only on the top: the front's earth does not glow.
            float crack = smoothstep(0.04, 0.0, abs(Noise(vWorld.xz * 1.3) - 0.5)) * step(vSize.y * 0.5 - vSurface.y, 0.05);
            emission = max(emission, crack * 1.2);
            base = mix(base, vec3(1.0, 0.45, 0.12), crack);
        }
        vec3 grass = base * (0.88 + 0.22 * blades) * (0.92 + 0.12 * Noise(vWorld.xz * 0.8));
        float edge = smoothstep(lip, lip - 0.05, below);
        vec3 c = mix(dirt, grass, edge);
        // The lip's underside is shaded by the overhang.
        c *= 1.0 - 0.3 * smoothstep(0.0, 0.12, below - lip) * (1.0 - smoothstep(0.12, 0.6, below - lip));
        return c;
    }
#elif PATTERN == 5
    {
        // Steel: brushed streaks; the caller adds a bright highlight band.
        gloss = max(gloss, 0.8);
        return base * (0.92 + 0.1 * Noise(vec2(uv.x * 3.0, uv.y * 80.0))) * mix(0.7, 1.0, EdgeShade(0.05));
    }
#elif PATTERN == 6
    {
        // Lava: glowing, slowly churning.
        float n = Noise(vWorld.xy * 2.2 + vec2(uTime * 0.35, -uTime * 0.2)) * 0.6 + Noise(vWorld.xy * 5.0 - vec2(0.0, uTime * 0.6)) * 0.4;
        emission = max(emission, 0.8 + 0.6 * n);
        return mix(base * 0.75, vec3(1.0, 0.86, 0.35), smoothstep(0.55, 0.85, n));
    }
#else
    return base;
#endif
}

void main() {
    float gloss = uGloss;
    float emission = uEmission;
    vec3 albedo = Pattern(uColour.rgb, gloss, emission);
    if (uUnlit > 0.5) {
        oColour = vec4(albedo * (1.0 + emission * 0.5), uColour.a);
        return;
    }
    vec3 v = normalize(uEye - vWorld);
    // A mesh without normals is lit as if it faced the viewer.
    vec3 n = dot(vNormal, vNormal) > 1e-12 ? normalize(vNormal) : v;
    vec3 l = -uLightDirection;
    float ndl = dot(n, l);
    float diffuse = uToon == 1 ? mix(0.25, 1.0, smoothstep(0.0, 0.06, ndl)) : clamp((ndl + 0.3) / 1.3, 0.0, 1.0);
    float shadow = Shadow();
    // Shadowed light keeps a little, so shadows read as shade rather than holes.
    float key = diffuse * mix(0.3, 1.0, shadow);
    vec3 ambient = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
    vec3 colour = albedo * (ambient + uLightColour * key);
    if (gloss > 0.0) {
        vec3 h = normalize(l + v);
        float highlight = pow(max(dot(n, h), 0.0), 8.0 + 56.0 * gloss) * gloss * shadow;
        colour += uLightColour * highlight * 0.9;
    }
    // abs: a normal turned away (a flat mesh seen from behind) gets no rim of its own.
    float fresnel = pow(1.0 - abs(dot(n, v)), 3.0);
    colour += uRimColour * fresnel * uRim;
    colour += albedo * emission;
    oColour = vec4(colour, uColour.a);
}
)";

// Depth only, from the key light: meshes (instanced) and rope ribbons.
inline constexpr const char* ShadowMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 2) in mat4 aModel;
uniform mat4 uLightViewProjection;
void main() {
    gl_Position = uLightViewProjection * (aModel * vec4(aPosition, 1.0));
}
)";

// Ribbon vertices are taken as world positions already, so there is no aModel here, unlike in
// ShadowMeshVertex, and a ribbon needs no instance data. The position sits at location 0, as in
// SpriteVertex. The matrix has to be the one MeshVertex uses for vShadow: that lookup compares its
// depth with what this pass stored, and a different matrix would put a rope's shadow in the wrong
// place. Only the receiving surface is moved along its normal by uShadowNormalOffset; the caster's
// depth is stored unshifted.
inline constexpr const char* ShadowRibbonVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
uniform mat4 uLightViewProjection;
void main() {
    gl_Position = uLightViewProjection * vec4(aPosition, 1.0);
}
)";

// Takes no inputs, so it links with either shadow vertex source. The depth that matters comes from
// gl_Position through the rasterizer, and the constant colour carries no information. Nothing is
// discarded and no alpha is read, so whatever is drawn casts a solid shadow over its whole area: a
// mesh whose uColour has an alpha of 0.5 would darken the ground as much as an opaque one. A
// cut-out or faded shadow would need the shape or colour passed in and a discard here.
inline constexpr const char* ShadowFragment = R"(#version 330 core
precision mediump float;
out vec4 oColour;
void main() {
    oColour = vec4(1.0);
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

// The fade depends on the distance from the shape's centre. With uSoftness 0 the disc is full up
// to r = 0.7 and gone at r = 1, so r = 0.85 gives half the alpha; with uSoftness 1 the fade starts
// at the centre and r = 0.5 gives half. Keeping uSoftness within 0 to 1 holds the lower edge
// between 0.7 and 0, below the upper edge as smoothstep requires. Ribbons pass a shape of 0, so r
// is 0 and their alpha is unchanged. A quad's corners reach r = 1.41 and are discarded, which
// keeps them from writing colour or depth. The colour is not multiplied by alpha.
inline constexpr const char* SpriteFragment = R"(#version 330 core
precision mediump float;
in vec2 vShape;
in vec4 vColour;
uniform float uSoftness; // 0: a disc with a soft rim (particles); 1: soft all the way (contact shadows)
out vec4 oColour;
void main() {
    float r = length(vShape);
    float alpha = vColour.a * (1.0 - smoothstep(0.7 - 0.7 * uSoftness, 1.0, r));
    if (alpha <= 0.003) discard;
    oColour = vec4(vColour.rgb, alpha);
}
)";

// A full-screen pass from a vertex-less triangle.
inline constexpr const char* SkyVertex = R"(#version 330 core
out vec2 vNdc;
void main() {
    vec2 p = vec2((gl_VertexID == 1) ? 3.0 : -1.0, (gl_VertexID == 2) ? 3.0 : -1.0);
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Smooths stair-stepped edges of the finished world picture in five whole-texel taps:
// where the brightness changes more between the pixels above and below than between
// those to the sides, the edge runs sideways and the pixel blends with its side
// neighbours (and the other way round), so a step along an edge is softened without
// blurring across it. A software renderer runs every branch, so the tap count is the cost.
inline constexpr const char* EdgeFilterFragment = R"(#version 330 core
precision highp float;
in vec2 vNdc;
uniform sampler2D uImage;
uniform sampler2D uBackdrop;  // laid under the picture's uncovered parts when shown
uniform float uBackdropUnder;
out vec4 oColour;
float Luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
vec3 under;
// The picture holds colour already weighted by its coverage; the backdrop is soft, so the
// one under the middle pixel serves its neighbours too.
vec3 Over(vec4 c) { return c.rgb + under * (1.0 - c.a); }
void main() {
    ivec2 at = ivec2(gl_FragCoord.xy);
    ivec2 last = textureSize(uImage, 0) - 1;
    under = texture(uBackdrop, vNdc * 0.5 + 0.5).rgb * uBackdropUnder;
    vec3 m = Over(texelFetch(uImage, at, 0));
    vec3 n = Over(texelFetch(uImage, min(at + ivec2(0, 1), last), 0));
    vec3 s = Over(texelFetch(uImage, max(at - ivec2(0, 1), ivec2(0)), 0));
    vec3 e = Over(texelFetch(uImage, min(at + ivec2(1, 0), last), 0));
    vec3 w = Over(texelFetch(uImage, max(at - ivec2(1, 0), ivec2(0)), 0));
    float lm = Luma(m), ln = Luma(n), ls = Luma(s), le = Luma(e), lw = Luma(w);
    float lo = min(lm, min(min(ln, ls), min(le, lw)));
    float hi = max(lm, max(max(ln, ls), max(le, lw)));
    float range = hi - lo;
    // Edge strength, 0 in flat areas and on smooth gradients.
    float edge = smoothstep(max(0.04, hi * 0.12), max(0.1, hi * 0.3), range);
    float across = abs(ln + ls - 2.0 * lm), beside = abs(le + lw - 2.0 * lm);
    vec3 along = across >= beside ? 0.5 * (e + w) : 0.5 * (n + s);
    // A diagonal edge changes as much both ways: it blends with all four.
    along = mix(along, 0.25 * (n + s + e + w), min(across, beside) / max(max(across, beside), 1e-4));
    oColour = vec4(mix(m, along, edge * 0.6), 1.0);
}
)";

// The backdrop's picture, drawn at a fraction of the screen's size, stretched over it.
inline constexpr const char* BackdropCopyFragment = R"(#version 330 core
precision mediump float;
in vec2 vNdc;
uniform sampler2D uImage;
out vec4 oColour;
void main() {
    oColour = vec4(texture(uImage, vNdc * 0.5 + 0.5).rgb, 1.0);
}
)";

// The world behind the level, one full-screen pass: each pixel's view ray meets the ground
// plane and three upright layers at fixed depths behind the level (near, middle, far), so
// they move against each other as the camera moves, as real distance would. Shapes are
// silhouettes from noise and simple forms; haze of the horizon's colour grows with depth.
inline constexpr const char* BackdropFragment = R"(#version 330 core
precision highp float;
in vec2 vNdc;
uniform mat4 uInverseViewProjection;
uniform vec3 uSkyTop;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform float uTime;
uniform float uGroundY;
out vec4 oColour;

const float NearZ = 30.0;
const float MiddleZ = 90.0;
const float FarZ = 400.0;
const float LevelBackZ = 2.0;

float Hash(float x) { return fract(sin(x * 127.1) * 43758.5453); }
float Hash2(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }
float Noise(float x) {
    float i = floor(x);
    float f = fract(x);
    return mix(Hash(i), Hash(i + 1.0), f * f * (3.0 - 2.0 * f));
}
float Noise2(vec2 p) {
    vec2 i = floor(p);
    vec2 f = fract(p);
    f = f * f * (3.0 - 2.0 * f);
    return mix(mix(Hash2(i), Hash2(i + vec2(1.0, 0.0)), f.x), mix(Hash2(i + vec2(0.0, 1.0)), Hash2(i + vec2(1.0, 1.0)), f.x), f.y);
}
float Ridge(float x) { return Noise(x) * 0.6 + Noise(x * 2.1 + 3.0) * 0.28 + Noise(x * 4.3 + 7.0) * 0.12; }
// Coverage of "inside" for a signed distance d (negative inside), antialiased over w.
float Fill(float d, float w) { return 1.0 - smoothstep(-w, w, d); }
float Box(vec2 p, vec2 c, vec2 extent) { vec2 q = abs(p - c) - extent; return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0); }
float Circle(vec2 p, vec2 c, float r) { return length(p - c) - r; }

vec4 Over(vec4 under, vec3 colour, float coverage) { return vec4(mix(under.rgb, colour, coverage), max(under.a, coverage)); }

// ---- meadow ----
vec4 MeadowFar(vec2 p, float w) {
    float h = 55.0 + 85.0 * Ridge(p.x / 90.0) + 40.0 * pow(Noise(p.x / 37.0 + 11.0), 3.0);
    vec3 c = mix(vec3(0.55, 0.66, 0.84), vec3(0.72, 0.8, 0.92), smoothstep(40.0, 150.0, p.y));
    float snowLine = 105.0 + 18.0 * Noise(p.x / 9.0);
    float snow = smoothstep(snowLine, snowLine + 3.0, p.y);
    c = mix(c, vec3(0.93, 0.95, 1.0), snow);
    return vec4(c, Fill(p.y - h, w));
}
vec4 MeadowMiddle(vec2 p, float w) {
    float h = 6.0 + 12.0 * Ridge(p.x / 38.0 + 4.0);
    vec3 c = vec3(0.42, 0.66, 0.33) * (0.9 + 0.15 * Noise2(p * 0.15));
    vec4 r = vec4(c * mix(0.9, 1.08, smoothstep(0.0, h, p.y)), Fill(p.y - h, w));
    // A windmill on a hilltop now and then.
    float cell = floor(p.x / 140.0);
    if (Hash(cell + 3.0) > 0.35) {
        float cx = (cell + 0.3 + 0.4 * Hash(cell + 9.0)) * 140.0;
        float base = 6.0 + 12.0 * Ridge(cx / 38.0 + 4.0);
        vec2 q = p - vec2(cx, base);
        float tower = Box(q, vec2(0.0, 5.0), vec2(1.6 - q.y * 0.06, 5.5));
        float a = uTime * 0.6;
        vec2 hub = q - vec2(0.0, 10.5);
        float blades = 1e3;
        for (int k = 0; k < 4; ++k) {
            float t = a + float(k) * 1.5708;
            vec2 dir = vec2(cos(t), sin(t));
            vec2 local = vec2(dot(hub, dir), dot(hub, vec2(-dir.y, dir.x)));
            blades = min(blades, Box(local, vec2(4.0, 0.0), vec2(3.8, 0.55)));
        }
        r = Over(r, vec3(0.93, 0.9, 0.84), Fill(tower, w));
        r = Over(r, vec3(0.62, 0.42, 0.3), Fill(Box(q, vec2(0.0, 11.2), vec2(1.5, 1.0)), w));
        r = Over(r, vec3(0.96, 0.95, 0.92), Fill(blades, w));
    }
    return r;
}
vec4 MeadowNear(vec2 p, float w) {
    vec4 r = vec4(0.0);
    // Bushes: a row of round tufts.
    float cell = floor(p.x / 4.0);
    float bush = 1e3;
    for (int k = -1; k <= 1; ++k) {
        float i = cell + float(k);
        if (Hash(i + 1.7) < 0.45) continue;
        float rad = 0.9 + 1.1 * Hash(i + 5.1);
        bush = min(bush, Circle(p, vec2((i + 0.5) * 4.0 + 1.2 * (Hash(i) - 0.5), rad * 0.55), rad));
    }
    // Trees: trunk and a crown of three balls.
    float tcell = floor(p.x / 17.0);
    float trunk = 1e3;
    float crown = 1e3;
    float crownShade = 0.0;
    for (int k = -1; k <= 1; ++k) {
        float i = tcell + float(k);
        if (Hash(i + 21.0) < 0.3) continue;
        float x = (i + 0.5) * 17.0 + 5.0 * (Hash(i + 2.0) - 0.5);
        float s = 0.8 + 0.5 * Hash(i + 8.0);
        trunk = min(trunk, Box(p, vec2(x, 2.2 * s), vec2(0.35 * s, 2.2 * s)));
        float c = min(Circle(p, vec2(x, 5.6 * s), 2.2 * s), min(Circle(p, vec2(x - 1.6 * s, 4.4 * s), 1.6 * s), Circle(p, vec2(x + 1.6 * s, 4.5 * s), 1.7 * s)));
        if (c < crown) crownShade = clamp((p.y - 4.0 * s) / (3.5 * s), 0.0, 1.0) - 0.3 * clamp((p.x - x) / (3.0 * s), -1.0, 1.0);
        crown = min(crown, c);
    }
    // A fence along some stretches.
    float fcell = floor(p.x / 40.0);
    float fence = 1e3;
    if (Hash(fcell + 13.0) > 0.4) {
        float post = Box(vec2(mod(p.x, 2.4), p.y), vec2(1.2, 0.75), vec2(0.12, 0.75));
        float rails = min(Box(p, vec2(p.x, 1.1), vec2(1.0, 0.09)), Box(p, vec2(p.x, 0.55), vec2(1.0, 0.09)));
        float span = abs(fract(p.x / 40.0) - 0.5) - 0.3;
        fence = max(min(post, rails), span * 40.0);
    }
    r = Over(r, vec3(0.88, 0.8, 0.64), Fill(fence, w));
    r = Over(r, vec3(0.36, 0.63, 0.27) * (0.85 + 0.2 * Noise2(p * 1.3)), Fill(bush, w));
    r = Over(r, vec3(0.45, 0.3, 0.2), Fill(trunk, w));
    r = Over(r, mix(vec3(0.26, 0.52, 0.22), vec3(0.45, 0.74, 0.3), clamp(crownShade, 0.0, 1.0)) * (0.9 + 0.15 * Noise2(p * 1.7)), Fill(crown, w));
    return r;
}

// ---- castle ----
vec4 CastleFar(vec2 p, float w) {
    float cell = floor(p.x / 70.0);
    float x0 = (cell + 0.5) * 70.0;
    float towerW = 8.0 + 6.0 * Hash(cell + 1.0);
    float towerH = 45.0 + 50.0 * Hash(cell + 4.0);
    vec2 q = p - vec2(x0, 0.0);
    float tower = Box(q, vec2(0.0, towerH * 0.5), vec2(towerW, towerH * 0.5));
    // The keep's curtain wall joining the towers, crenellated.
    float wallH = 28.0 + 3.0 * step(0.5, fract(p.x / 6.0));
    float wall = p.y - wallH;
    float roofH = towerW * 1.8;
    float roof = max(abs(q.x) * roofH / (towerW * 1.25) + (q.y - towerH - roofH), towerH - q.y);
    float crenel = step(0.5, fract(q.x / 3.0)) * 2.5;
    tower = max(tower, q.y - towerH - crenel * step(Hash(cell + 6.0), 0.5));
    bool pointed = Hash(cell + 6.0) >= 0.5;
    vec3 stone = mix(vec3(0.66, 0.63, 0.66), vec3(0.8, 0.76, 0.74), smoothstep(0.0, 90.0, p.y));
    vec4 r = vec4(stone * 0.95, Fill(wall, w));
    r = Over(r, stone, Fill(tower, w));
    if (pointed) r = Over(r, vec3(0.56, 0.36, 0.42), Fill(roof, w));
    // A banner from each pointed roof, waving.
    float pole = Box(q, vec2(0.0, towerH + roofH + 5.0), vec2(0.4, 5.0));
    vec2 f = q - vec2(0.6, towerH + roofH + 7.5);
    f.y += sin(f.x * 0.6 - uTime * 3.0) * 0.6 * (f.x / 8.0);
    float flag = max(Box(f, vec2(4.0, 0.0), vec2(4.0, 2.2)), abs(f.y) - 2.2 * (1.0 - f.x / 10.0));
    if (pointed) {
        r = Over(r, vec3(0.45, 0.4, 0.4), Fill(pole, w));
        r = Over(r, Hash(cell + 2.0) > 0.5 ? vec3(0.85, 0.25, 0.25) : vec3(0.25, 0.42, 0.78), Fill(flag, w));
    }
    // Windows.
    vec2 wq = vec2(mod(q.x + 2.0, 4.0) - 2.0, mod(q.y, 12.0) - 6.0);
    float windows = max(Box(wq, vec2(0.0), vec2(0.6, 1.6)), max(tower, abs(q.x) - towerW + 2.0));
    r = Over(r, vec3(0.32, 0.3, 0.36), Fill(windows, w) * step(12.0, q.y));
    return r;
}
vec4 CastleMiddle(vec2 p, float w) {
    float top = 14.0 + 1.6 * step(0.5, fract(p.x / 3.2));
    float wall = p.y - top;
    // Arches through the wall, every twelve units.
    vec2 a = vec2(mod(p.x, 12.0) - 6.0, p.y);
    float arch = min(Box(a, vec2(0.0, 3.5), vec2(3.0, 3.5)), Circle(a, vec2(0.0, 7.0), 3.0));
    float solid = max(wall, -arch);
    vec2 b = p / vec2(2.4, 1.2);
    b.x += mod(floor(b.y), 2.0) * 0.5;
    vec2 f = fract(b);
    float mortar = smoothstep(0.0, 0.08, min(min(f.x, 1.0 - f.x), min(f.y, 1.0 - f.y)));
    vec3 c = vec3(0.7, 0.64, 0.58) * (0.85 + 0.15 * Hash2(floor(b))) * mix(0.8, 1.0, mortar);
    c *= mix(0.8, 1.0, smoothstep(0.0, 12.0, p.y));
    // Inside an arch a shade darker at its rim.
    c *= mix(0.75, 1.0, smoothstep(0.0, 0.6, arch));
    return vec4(c, Fill(solid, w));
}
vec4 CastleNear(vec2 p, float w) {
    vec4 r = vec4(0.0);
    float cell = floor(p.x / 7.0);
    for (int k = -1; k <= 1; ++k) {
        float i = cell + float(k);
        float kind = Hash(i + 0.5);
        float x = (i + 0.5) * 7.0 + 2.0 * (Hash(i + 3.3) - 0.5);
        if (kind < 0.35) {
            // A hay bale: a rounded block with straw lines.
            vec2 q = p - vec2(x, 1.0);
            float bale = Box(q, vec2(0.0), vec2(1.7, 0.75)) - 0.25;
            vec3 straw = vec3(0.9, 0.76, 0.38) * (0.85 + 0.25 * Noise(q.x * 14.0 + q.y * 2.0));
            straw *= 1.0 - 0.25 * step(abs(q.x) - 0.6, 0.0) * step(0.0, abs(q.x) - 0.45);
            r = Over(r, straw, Fill(bale, w));
        } else if (kind < 0.65) {
            // A barrel: bulging staves with dark hoops.
            vec2 q = p - vec2(x, 1.15);
            float barrel = Box(q, vec2(0.0), vec2(0.9 - 0.12 * q.y * q.y, 1.15)) - 0.05;
            vec3 wood = vec3(0.55, 0.36, 0.22) * (0.85 + 0.2 * Noise(q.x * 9.0));
            float hoop = step(abs(abs(q.y) - 0.7), 0.1);
            r = Over(r, mix(wood, vec3(0.25, 0.22, 0.22), hoop), Fill(barrel, w));
        }
    }
    return r;
}

// ---- volcano ----
vec4 VolcanoFar(vec2 p, float w) {
    float cx = 40.0;
    float slope = abs(p.x - cx);
    float cone = 170.0 - slope * 0.62 + 8.0 * (Ridge(p.x / 20.0) - 0.5);
    float crater = 170.0 - 28.0 * 0.62;
    float h = min(cone, crater + 4.0 * sin(slope * 0.3));
    float hills = 30.0 + 40.0 * Ridge(p.x / 70.0);
    h = max(h, hills);
    vec3 c = mix(vec3(0.22, 0.14, 0.2), vec3(0.36, 0.2, 0.22), smoothstep(0.0, 160.0, p.y));
    // Lava runs down from the crater.
    float run = smoothstep(2.5, 0.0, abs(p.x - cx + 6.0 * sin(p.y * 0.05)) - 1.0) * smoothstep(40.0, 150.0, p.y) * step(slope, 60.0);
    c = mix(c, vec3(1.0, 0.45, 0.15), run * 0.8);
    vec4 r = vec4(c, Fill(p.y - h, w));
    // The crater's glow over the rim.
    float glow = exp(-length((p - vec2(cx, crater + 6.0)) / vec2(30.0, 14.0)));
    r.rgb = mix(r.rgb, vec3(1.0, 0.55, 0.2), glow * 0.8 * r.a);
    r = vec4(mix(r.rgb, vec3(1.0, 0.5, 0.2), glow * (1.0 - r.a) * 0.6), max(r.a, glow * 0.6));
#if DETAIL
    {
        // A plume of smoke leaning with the wind.
        vec2 s = p - vec2(cx, crater);
        s.x -= s.y * 0.35;
        float n = Noise2(vec2(s.x * 0.04, s.y * 0.03 - uTime * 0.15)) * 0.6 + Noise2(s * 0.09 - vec2(0.0, uTime * 0.3)) * 0.4;
        float plume = smoothstep(25.0 + s.y * 0.45, 0.0, abs(s.x) + 12.0 * n) * step(0.0, s.y) * smoothstep(230.0, 80.0, s.y);
        r = Over(r, mix(vec3(0.3, 0.22, 0.25), vec3(0.5, 0.36, 0.34), n), plume * 0.85);
    }
#endif
    return r;
}
vec4 VolcanoMiddle(vec2 p, float w) {
    float h = 4.0 + 18.0 * (Ridge(p.x / 22.0 + 2.0) * 0.7 + 0.3 * abs(Noise(p.x / 5.0) - 0.5));
    vec3 c = vec3(0.16, 0.12, 0.13) * (0.85 + 0.3 * Noise2(p * 0.3));
    // Lit from below by the lava.
    c += vec3(0.35, 0.12, 0.04) * (1.0 - smoothstep(0.0, 8.0, p.y));
    return vec4(c, Fill(p.y - h, w));
}
vec4 VolcanoNear(vec2 p, float w) {
    vec4 r = vec4(0.0);
    float cell = floor(p.x / 9.0);
    for (int k = -1; k <= 1; ++k) {
        float i = cell + float(k);
        if (Hash(i + 4.0) < 0.35) continue;
        float x = (i + 0.5) * 9.0 + 3.0 * (Hash(i + 1.0) - 0.5);
        float hgt = 2.0 + 3.5 * Hash(i + 7.0);
        vec2 q = p - vec2(x, 0.0);
        float broken = hgt - 0.6 * abs(sin(q.x * 6.0 + i));
        float stump = max(Box(q, vec2(0.0, hgt * 0.5), vec2(0.45 + 0.1 * max(0.0, 1.0 - q.y), hgt * 0.5)), q.y - broken);
        // A bare branch.
        vec2 b = q - vec2(0.3, hgt * 0.6);
        float branch = max(Box(vec2(b.x - b.y * 0.8, b.y), vec2(0.0, 0.6), vec2(0.12, 0.6)), -b.y);
        r = Over(r, vec3(0.1, 0.08, 0.08), Fill(min(stump, branch), w));
    }
    return r;
}
vec3 Embers(vec2 uv, float aspect) {
    vec3 c = vec3(0.0);
    for (int k = 0; k < 2; ++k) {
        float scale = 9.0 + float(k) * 7.0;
        vec2 g = vec2(uv.x * aspect, uv.y) * scale + vec2(0.0, -uTime * (0.9 + float(k) * 0.5));
        vec2 cell = floor(g);
        vec2 f = fract(g) - 0.5;
        float h = Hash2(cell + float(k) * 17.0);
        vec2 at = vec2(Hash2(cell + 3.1) - 0.5, h - 0.5) * 0.7 + vec2(0.12 * sin(uTime * 2.0 + h * 6.0), 0.0);
        float d = length(f - at);
        float on = step(0.72, h);
        c += vec3(1.0, 0.55, 0.2) * on * smoothstep(0.07, 0.0, d) * (0.6 + 0.4 * sin(uTime * 5.0 + h * 30.0));
    }
    return c;
}

// THEME: 0 meadow, 1 castle, 2 volcano (a program each); DETAIL 0 leaves out clouds,
// smoke and embers.
#if THEME == 1
#define NEAR_LAYER CastleNear
#define MIDDLE_LAYER CastleMiddle
#define FAR_LAYER CastleFar
#elif THEME == 2
#define NEAR_LAYER VolcanoNear
#define MIDDLE_LAYER VolcanoMiddle
#define FAR_LAYER VolcanoFar
#else
#define NEAR_LAYER MeadowNear
#define MIDDLE_LAYER MeadowMiddle
#define FAR_LAYER MeadowFar
#endif

vec3 Composite(vec3 under, vec3 o, vec3 d, float z, float haze, int which) {
    float t = (z - o.z) / d.z;
    vec3 q = o + d * t;
    vec2 p = vec2(q.x, q.y - uGroundY);
    float w = max(fwidth(p.y), 1e-4);
    if (p.y < -0.5) return under;
    vec4 l = which == 0 ? NEAR_LAYER(p, w) : which == 1 ? MIDDLE_LAYER(p, w) : FAR_LAYER(p, w);
    // Haze lies thickest low down.
    haze = mix(haze, min(haze * 1.6 + 0.05, 0.9), exp(-max(p.y, 0.0) / (z * 0.03)));
    return mix(under, mix(l.rgb, uHorizon, haze), l.a);
}

vec3 GroundColour(vec2 g, float distance) {
    vec3 c = uGround;
#if THEME == 1
    {
        // Flagstones with moss in the joints.
        vec2 b = g / vec2(1.6, 1.1);
        b.x += mod(floor(b.y), 2.0) * 0.5;
        vec2 f = fract(b);
        float joint = smoothstep(0.0, 0.07, min(min(f.x, 1.0 - f.x), min(f.y, 1.0 - f.y)));
        c *= 0.93 + 0.1 * Hash2(floor(b));
        vec3 moss = vec3(0.5, 0.56, 0.38);
        c = mix(mix(moss, c * 0.8, smoothstep(0.4, 0.7, Noise2(g * 0.7))), c, mix(0.4, 1.0, joint));
    }
#elif THEME == 2
    {
        // Black rock with glowing cracks.
        float n = Noise2(g * 0.5) * 0.6 + Noise2(g * 1.3) * 0.4;
        float crack = smoothstep(0.025, 0.0, abs(n - 0.5)) * smoothstep(40.0, 6.0, distance);
        c = c * (0.9 + 0.2 * Noise2(g * 2.0));
        c = mix(c, vec3(1.0, 0.45, 0.12), crack * (0.7 + 0.3 * sin(uTime * 2.0 + g.x)));
    }
#else
    {
        // Grass in soft patches, a few flowers close by.
        float n = Noise2(g * vec2(0.12, 0.3)) * 0.7 + Noise2(g * 0.9) * 0.3;
        c *= 0.88 + 0.2 * n;
        vec2 fc = floor(g * 1.5);
        vec2 ff = fract(g * 1.5) - 0.5;
        float flower = step(0.985, Hash2(fc)) * smoothstep(0.2, 0.1, length(ff)) * smoothstep(14.0, 4.0, distance);
        c = mix(c, Hash2(fc + 1.0) > 0.5 ? vec3(1.0, 0.96, 0.7) : vec3(1.0, 0.72, 0.82), flower);
    }
#endif
    return c;
}

void main() {
    vec4 nearPoint = uInverseViewProjection * vec4(vNdc, -1.0, 1.0);
    vec4 farPoint = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
    vec3 o = nearPoint.xyz / nearPoint.w;
    vec3 d = normalize(farPoint.xyz / farPoint.w - o);

    // Sky: the theme's gradient by the ray's height above the horizon.
    float elevation = d.y;
    vec3 sky = mix(uHorizon, uSkyTop, smoothstep(0.0, 0.45, elevation));
#if THEME == 2
    sky = mix(sky, vec3(0.95, 0.45, 0.25), 0.35 * exp(-abs(elevation) * 14.0));
#endif
    vec4 colour = vec4(sky, 1.0);

#if DETAIL && THEME != 2
    if (d.z > 0.0) {
        // Clouds: soft, flattened puffs on a far sheet, drifting.
        float t = (FarZ * 0.8 - o.z) / d.z;
        vec2 c = (o + d * t).xy - vec2(uTime * 1.5, 0.0);
        float cell = floor(c.x / 130.0);
        float cloud = 0.0;
        for (int k = -1; k <= 1; ++k) {
            float i = cell + float(k);
            if (Hash(i + 0.3) < 0.3) continue;
            vec2 at = vec2((i + 0.5 + 0.3 * (Hash(i + 7.7) - 0.5)) * 130.0, uGroundY + 120.0 + 70.0 * Hash(i + 1.9));
            float size = 14.0 + 10.0 * Hash(i + 4.4);
            float puff = 0.0;
            for (int j = 0; j < 3; ++j) {
                vec2 off = vec2((float(j) - 1.0) * size * 0.9, (j == 1 ? 0.35 : 0.0) * size);
                vec2 q = (c - at - off) / vec2(size * 1.1, size * 0.55);
                puff = max(puff, smoothstep(1.0, 0.55, length(q)));
            }
            cloud = max(cloud, puff);
        }
        colour.rgb = mix(colour.rgb, vec3(1.0, 0.99, 0.97), cloud * 0.9);
    }
#endif

    // The ground plane behind the level.
    if (d.y < 0.0) {
        float t = (uGroundY - o.y) / d.y;
        vec3 g = o + d * t;
        float distance = g.z - LevelBackZ;
        vec3 ground = GroundColour(g.xz, distance);
        colour.rgb = mix(ground, uHorizon, smoothstep(0.0, 380.0, distance) * 0.85);
    }

    // Far to near: a layer shows where the ray crosses its plane above the ground.
    if (d.z > 0.0) {
        colour.rgb = Composite(colour.rgb, o, d, FarZ, 0.62, 2);
        colour.rgb = Composite(colour.rgb, o, d, MiddleZ, 0.38, 1);
        colour.rgb = Composite(colour.rgb, o, d, NearZ, 0.08, 0);
    }
#if DETAIL && THEME == 2
    colour.rgb += Embers(vNdc * 0.5 + 0.5, 1.6);
#endif
    oColour = vec4(colour.rgb, 1.0);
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
