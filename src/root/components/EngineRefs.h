#pragma once

// Non-owning references from components to engine objects. The engine owns the
// objects; a reference reads empty once its object is gone.
#include "engine/math/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class Collider;
class LineRenderer;
class Material;
class ParticleSystem;
class Renderer;
class Rigidbody;
class SceneObject;
class SkinnedMeshRenderer;
class Transform;
} // namespace engine

namespace Modules::Velmora {

using TransformRef = engine::Ref<engine::Transform>;
using SceneObjectRef = engine::Ref<engine::SceneObject>;
using ColliderRef = engine::Ref<engine::Collider>;
using RigidbodyRef = engine::Ref<engine::Rigidbody>;
using AnimatorRef = engine::Ref<engine::Animator>;
using ParticlesRef = engine::Ref<engine::ParticleSystem>;
using LineRendererRef = engine::Ref<engine::LineRenderer>;
using RendererRef = engine::Ref<engine::Renderer>;
using MaterialRef = engine::Ref<engine::Material>;

} // namespace Modules::Velmora
