#pragma once
// The web build's OpenGL: WebGL 2 through emscripten's OpenGL ES 3.0 headers, under the name
// the renderer includes natively (cmake/VelmoraWeb.cmake puts this folder on its path).
#include <GLES3/gl3.h>
