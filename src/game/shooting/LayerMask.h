#pragma once

// The layer mask lives with the characters, whose view cones need it too.
#include "game/characters/LayerMask.h"
