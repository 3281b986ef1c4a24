#pragma once

// Entity handle; its template members forward to World, whose header completes them.
#include "ecs/EntityHandle.h"
#include "ecs/World.h"
