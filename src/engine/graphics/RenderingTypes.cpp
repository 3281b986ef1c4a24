/*
 * Ties the text names that content uses to the C++ members and enum values behind them. Each
 * Describe passes a SchemaBuilder pairs of name and member pointer, with any limit chained
 * straight after the field it applies to, while the DescribeEnum overloads supply the spellings of
 * enum values. RegisterRenderingTypes then lists the types under their own names. The strings are
 * separate from the C++ identifiers, so a member can be renamed freely, but changing a string
 * changes what content has to write.
 */
#include "engine/graphics/RenderingTypes.h"

#include "engine/graphics/Backdrop.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/ContactShadow.h"
#include "engine/graphics/LineRenderer.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/graphics/Trail.h"
#include "engine/content/Schema.h"
#include "engine/core/Transform.h"
#include "engine/content/TypeRegistry.h"
#include "engine/graphics/CameraImpulseSource.h"
#include "engine/graphics/VirtualCamera.h"

namespace engine {

// The unnamed parameter only selects the overload; its value is not read. A new enumerator needs
// its own row here, because nothing derives the text from the enum.
EnumNames<PrimitiveType> DescribeEnum(PrimitiveType)
{
    return {{PrimitiveType::Box, "Box"},
            {PrimitiveType::Sphere, "Sphere"},
            {PrimitiveType::Capsule, "Capsule"},
            {PrimitiveType::Cylinder, "Cylinder"},
            {PrimitiveType::Quad, "Quad"},
            {PrimitiveType::RoundedBox, "RoundedBox"}};
}

EnumNames<EmitterShape> DescribeEnum(EmitterShape)
{
    return {{EmitterShape::Cone, "Cone"}, {EmitterShape::Sphere, "Sphere"}, {EmitterShape::Ring, "Ring"}};
}

// These names are lower case, unlike the other enum tables here, so keep that spelling when adding
// a theme.
EnumNames<BackdropTheme> DescribeEnum(BackdropTheme)
{
    return {{BackdropTheme::Meadow, "meadow"}, {BackdropTheme::Castle, "castle"}, {BackdropTheme::Volcano, "volcano"}};
}

void Backdrop::Describe(SchemaBuilder<Backdrop>& s)
{
    s.Field("Theme", &Backdrop::Theme);
}

EnumNames<CameraClear> DescribeEnum(CameraClear)
{
    return {{CameraClear::Sky, "Sky"}, {CameraClear::SolidColor, "SolidColor"}, {CameraClear::DepthOnly, "DepthOnly"}};
}

EnumNames<ShadingModel> DescribeEnum(ShadingModel)
{
    return {{ShadingModel::Smooth, "Smooth"}, {ShadingModel::Toon, "Toon"}};
}

EnumNames<SurfacePattern> DescribeEnum(SurfacePattern)
{
    return {{SurfacePattern::None, "None"},   {SurfacePattern::Wood, "Wood"},   {SurfacePattern::Stone, "Stone"},
            {SurfacePattern::Straw, "Straw"}, {SurfacePattern::Grass, "Grass"}, {SurfacePattern::Steel, "Steel"},
            {SurfacePattern::Lava, "Lava"}};
}

void Material::Describe(SchemaBuilder<Material>& s)
{
    // Range binds to the field named just before it: Rim takes 0 to 1 and Emission 0 to 4, while
    // Floats carries no limit. Moving a Field call without its Range would hand the limit to a
    // different field.
    s.Field("Color", &Material::Colour)
        .Field("Unlit", &Material::Unlit)
        .Field("Shading", &Material::Shading)
        .Field("Pattern", &Material::Pattern)
        .Field("Rim", &Material::Rim).Range(0, 1)
        .Field("Emission", &Material::Emission).Range(0, 4)
        .Field("Floats", &Material::_floats);
}

void Renderer::Describe(SchemaBuilder<Renderer>& s)
{
    // "Material" is the first of "Materials"; a blueprint writes one or the other.
    s.Property("Material", &Renderer::SharedMaterial, &Renderer::SetMaterial)
        .Field("Materials", &Renderer::_materials);
}

void ContactShadow::Describe(SchemaBuilder<ContactShadow>& s)
{
    // Positive excludes zero for Radius and MaxHeight, while Strength may be 0, and Offset is left
    // without a limit.
    s.Field("Radius", &ContactShadow::Radius).Positive()
        .Field("MaxHeight", &ContactShadow::MaxHeight).Positive()
        .Field("Strength", &ContactShadow::Strength).Range(0, 1)
        .Field("Offset", &ContactShadow::Offset);
}

void Trail::Describe(SchemaBuilder<Trail>& s)
{
    // Trail drops samples older than this many seconds. MaxPoints is a compile-time constant and
    // so has no entry.
    s.Field("Duration", &Trail::Duration).Positive();
}

void MeshRenderer::Describe(SchemaBuilder<MeshRenderer>& s)
{
    // Inherit brings in the Renderer schema, so "Material" and "Materials" need no second listing.
    // "Mesh" goes through SetPrimitive instead of writing a member directly.
    s.Inherit<Renderer>().Property("Mesh", &MeshRenderer::Primitive, &MeshRenderer::SetPrimitive);
}

void LineRenderer::Describe(SchemaBuilder<LineRenderer>& s)
{
    // Min(0) lets a width be exactly zero, so a line can taper to a point. Positions goes through
    // its setter, unlike the plain fields after it.
    s.Inherit<Renderer>()
        .Property("Positions", &LineRenderer::Positions, &LineRenderer::SetPositions)
        .Field("StartWidth", &LineRenderer::StartWidth).Min(0)
        .Field("EndWidth", &LineRenderer::EndWidth).Min(0)
        .Field("Color", &LineRenderer::Colour)
        .Field("EndColor", &LineRenderer::EndColour)
        .Field("UseEndColor", &LineRenderer::UseEndColour)
        .Field("UseWorldSpace", &LineRenderer::UseWorldSpace)
        .Field("Loop", &LineRenderer::Loop);
}

void ParticleSystem::Describe(SchemaBuilder<ParticleSystem>& s)
{
    // BurstCount and MaxParticles share the cap Limits::ParticlesPerSystem, so changing that
    // constant moves both limits. StartSpeed and GravityModifier accept negative values, which
    // reverse their direction, while Stretch starts at 0.05 and so cannot be zero.
    s.Inherit<Renderer>()
        .Field("Duration", &ParticleSystem::Duration).Min(0)
        .Field("Looping", &ParticleSystem::Looping)
        .Field("PlayOnAwake", &ParticleSystem::PlayOnAwake)
        .Field("EmissionRate", &ParticleSystem::EmissionRate).Range(0, 100000)
        .Field("BurstCount", &ParticleSystem::BurstCount).Range(0, Limits::ParticlesPerSystem)
        .Field("StartLifetime", &ParticleSystem::StartLifetime).Min(0)
        .Field("StartSpeed", &ParticleSystem::StartSpeed).Range(-10000, 10000)
        .Field("StartSize", &ParticleSystem::StartSize).Min(0)
        .Field("StartColor", &ParticleSystem::StartColour)
        .Field("FadeOut", &ParticleSystem::FadeOut)
        .Field("EndSizeScale", &ParticleSystem::EndSizeScale).Range(0, 100)
        .Field("EndColor", &ParticleSystem::EndColour)
        .Field("UseEndColor", &ParticleSystem::UseEndColour)
        .Field("GravityModifier", &ParticleSystem::GravityModifier).Range(-1000, 1000)
        .Field("Drag", &ParticleSystem::Drag).Range(0, 100)
        .Field("Stretch", &ParticleSystem::Stretch).Range(0.05, 20)
        .Field("SpinSpeed", &ParticleSystem::SpinSpeed).Range(0, 10000)
        .Field("OwnRandom", &ParticleSystem::OwnRandom)
        .Field("Shape", &ParticleSystem::Shape)
        .Field("ConeAngle", &ParticleSystem::ConeAngle).Range(0, 180)
        .Field("ShapeRadius", &ParticleSystem::ShapeRadius).Min(0)
        .Field("MaxParticles", &ParticleSystem::MaxParticles).Range(0, Limits::ParticlesPerSystem);
}

void Camera::Describe(SchemaBuilder<Camera>& s)
{
    // The limits of 1 and 179 stay clear of 0 and 180 degrees, where a perspective projection
    // breaks down because the tangent of half the angle becomes zero or unbounded. Positive
    // likewise keeps NearClip off zero.
    s.Field("FieldOfView", &Camera::FieldOfView).Range(1, 179)
        .Field("NearClip", &Camera::NearClip).Positive()
        .Field("FarClip", &Camera::FarClip).Positive()
        .Field("Orthographic", &Camera::Orthographic)
        .Field("OrthographicSize", &Camera::OrthographicSize).Positive()
        .Field("Depth", &Camera::Depth)
        .Field("CullingMask", &Camera::CullingMask)
        .Field("Clear", &Camera::Clear)
        .Field("ClearColor", &Camera::ClearColor)
        .Field("SkyTop", &Camera::SkyTop)
        .Field("SkyBottom", &Camera::SkyBottom);
}

void NoiseSettings::Describe(SchemaBuilder<NoiseSettings>& s)
{
    // The gains cannot go below zero, but the amplitudes may be negative, which mirrors the shake
    // on that axis. This schema is reached through the Noise field of VirtualCamera, not through a
    // registered name.
    s.Field("AmplitudeGain", &NoiseSettings::AmplitudeGain).Min(0)
        .Field("FrequencyGain", &NoiseSettings::FrequencyGain).Min(0)
        .Field("PositionAmplitude", &NoiseSettings::PositionAmplitude).Range(-100, 100)
        .Field("RotationAmplitude", &NoiseSettings::RotationAmplitude).Range(-360, 360)
        .Field("Frequency", &NoiseSettings::Frequency).Min(0);
}

void CameraImpulseSource::Describe(SchemaBuilder<CameraImpulseSource>& s)
{
    s.Field("Amplitude", &CameraImpulseSource::Amplitude).Range(0, 100).Field("Duration", &CameraImpulseSource::Duration).Min(0);
}

void VirtualCamera::Describe(SchemaBuilder<VirtualCamera>& s)
{
    // The range starts at 0 here, not at 1 as for Camera, because 0 means that the camera keeps
    // its own field of view.
    s.Field("Priority", &VirtualCamera::Priority)
        .Field("LookAt", &VirtualCamera::LookAt)
        .Field("Follow", &VirtualCamera::Follow)
        .Field("FollowOffset", &VirtualCamera::FollowOffset)
        .Field("FieldOfView", &VirtualCamera::FieldOfView).Range(0, 179)
        .Field("Noise", &VirtualCamera::Noise);
}

void RegisterRenderingTypes(TypeRegistry& registry)
{
    // Material goes in as Config and the rest as Behaviour. Renderer and NoiseSettings have
    // schemas but no entry: the first is pulled in by Inherit, the second as a field. A new
    // drawing behaviour needs both a Describe and a line here.
    registry.Config<Material>("Material")
        .Behaviour<MeshRenderer>("MeshRenderer")
        .Behaviour<LineRenderer>("LineRenderer")
        .Behaviour<ParticleSystem>("ParticleSystem")
        .Behaviour<Camera>("Camera")
        .Behaviour<VirtualCamera>("VirtualCamera")
        .Behaviour<CameraImpulseSource>("CameraImpulseSource")
        .Behaviour<Backdrop>("Backdrop")
        .Behaviour<ContactShadow>("ContactShadow")
        .Behaviour<Trail>("Trail");
}

} // namespace engine
