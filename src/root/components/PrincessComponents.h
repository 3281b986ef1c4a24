#pragma once

#include "root/components/EngineRefs.h"

// The princess records live in the global namespace.
struct Princess {
    Modules::Velmora::AnimatorRef Animator;
    Modules::Velmora::TransformRef ModelRoot;
    Modules::Velmora::MaterialRef HappyMaterial;
    Modules::Velmora::RendererRef MeshRenderer;
    Modules::Velmora::ParticlesRef LoveFx;
};

struct Tied {};
struct Dead {};
struct Escaped {};
