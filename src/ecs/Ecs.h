#pragma once

// Everything a module needs to write systems against the ECS layer.
#include "ecs/Entity.h"
#include "ecs/Filter.h"
#include "ecs/ISystem.h"
#include "ecs/Inject.h"
#include "ecs/Systems.h"
#include "ecs/TypeName.h"
#include "ecs/World.h"
