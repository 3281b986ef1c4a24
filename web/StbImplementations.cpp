// The web build's stb: Debian's stb headers with their implementations compiled here (the
// native build links Debian's library of them).
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
