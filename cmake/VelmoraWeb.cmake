# The web build (preset "web", Debian's emscripten): the same layers as the native build,
# with the libraries the native build finds through pkg-config and CMake packages given as
# targets of the same names. SDL2, Bullet and the overlay's UI come from
# scripts/web-deps.sh (Debian's source packages compiled for the web, kept in the user's
# cache folder for every clone); the header-only
# libraries are Debian's own headers, reached through links in the build folder so that
# nothing else of /usr/include shadows emscripten's C library.
if(DEFINED ENV{VELMORA_WEB_DEPS})
  set(deps $ENV{VELMORA_WEB_DEPS})
elseif(DEFINED ENV{XDG_CACHE_HOME} AND NOT "$ENV{XDG_CACHE_HOME}" STREQUAL "")
  set(deps $ENV{XDG_CACHE_HOME}/velmora/web-deps)
else()
  set(deps $ENV{HOME}/.cache/velmora/web-deps)
endif()
set(VELMORA_WEB_DEPS ${deps} CACHE PATH "Output of scripts/web-deps.sh (the same default folder)")
if(NOT EXISTS ${VELMORA_WEB_DEPS}/lib/libSDL2.a)
  message(FATAL_ERROR "${VELMORA_WEB_DEPS}: no web libraries; run bash scripts/web-deps.sh first")
endif()

set(host ${CMAKE_BINARY_DIR}/host-include)
file(MAKE_DIRECTORY ${host})
foreach(dir fmt nlohmann glm CLI stb)
  if(NOT EXISTS ${host}/${dir})
    file(CREATE_LINK /usr/include/${dir} ${host}/${dir} SYMBOLIC)
  endif()
endforeach()

function(velmora_web_interface name)
  cmake_parse_arguments(W "" "" "INCLUDE;DEFINE;LINK" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${W_INCLUDE}"
    INTERFACE_COMPILE_DEFINITIONS "${W_DEFINE}" INTERFACE_LINK_LIBRARIES "${W_LINK}")
endfunction()

velmora_web_interface(fmt::fmt INCLUDE ${host} DEFINE FMT_HEADER_ONLY)
velmora_web_interface(nlohmann_json::nlohmann_json INCLUDE ${host})
velmora_web_interface(glm::glm INCLUDE ${host})
velmora_web_interface(CLI11::CLI11 INCLUDE ${host})
velmora_web_interface(Threads::Threads)
velmora_web_interface(PkgConfig::BULLET INCLUDE ${VELMORA_WEB_DEPS}/include/bullet LINK ${VELMORA_WEB_DEPS}/lib/libbullet.a)
velmora_web_interface(PkgConfig::SDL2 INCLUDE ${VELMORA_WEB_DEPS}/include/SDL2 LINK ${VELMORA_WEB_DEPS}/lib/libSDL2.a)
# WebGL 2 through emscripten's OpenGL ES 3 headers, under the name the renderer includes.
velmora_web_interface(PkgConfig::EPOXY)
velmora_web_interface(PkgConfig::IMGUI INCLUDE ${VELMORA_WEB_DEPS}/include/imgui LINK ${VELMORA_WEB_DEPS}/lib/libimgui.a)
# Debian's stb is headers plus a library of their implementations; here they compile in.
add_library(velmora_web_stb STATIC ${CMAKE_SOURCE_DIR}/web/StbImplementations.cpp)
target_include_directories(velmora_web_stb PUBLIC ${host}/stb)
target_compile_options(velmora_web_stb PRIVATE -w) # not our code
velmora_web_interface(PkgConfig::STB INCLUDE ${host}/stb LINK velmora_web_stb)

# web/include stands in for headers the web's libraries name differently (GL, coroutines).
include_directories(BEFORE SYSTEM ${CMAKE_SOURCE_DIR}/web/include)

# Exceptions are caught (content problems, a behaviour that throws), as natively.
# Coroutines resume each other through tail calls. The warnings turned off are clang's of
# what g++ accepts silently natively (a class declared as a struct, a designated initializer
# that leaves fields to their defaults, the window module's C-named entry returning a
# reference).
add_compile_options(-fexceptions -mtail-call -Wno-deprecated-experimental-coroutine -Wno-mismatched-tags
                    -Wno-missing-field-initializers -Wno-return-type-c-linkage)
add_link_options(-fexceptions -mtail-call)

# The page: velmora.html (web/velmora.html, which loads the rest), velmora.js, velmora.wasm
# and velmora.data (the packed assets), in build/web/site: a folder any static host serves.
set(VELMORA_WEB_FONTS /usr/share/fonts/truetype/dejavu)
function(velmora_web_page)
  target_compile_definitions(velmora_app PRIVATE VELMORA_VERSION="${PROJECT_VERSION}")
  add_executable(velmora ${CMAKE_SOURCE_DIR}/web/WebMain.cpp ${CMAKE_SOURCE_DIR}/web/WebStorage.cpp)
  target_link_libraries(velmora PRIVATE velmora_app_window)
  # emscripten's JavaScript optimiser needs Debian's node modules, which a node from
  # elsewhere does not look in.
  set(site ${CMAKE_BINARY_DIR}/site)
  set_target_properties(velmora PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${site}
    CXX_LINKER_LAUNCHER "${CMAKE_COMMAND};-E;env;NODE_PATH=/usr/share/nodejs")
  target_link_options(velmora PRIVATE
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
    -sENVIRONMENT=web -sDISABLE_EXCEPTION_CATCHING=0 -sEXIT_RUNTIME=0
    -sEXPORTED_FUNCTIONS=_main,_malloc,_free -sEXPORTED_RUNTIME_METHODS=ccall
    --js-library ${CMAKE_SOURCE_DIR}/web/library_velmora.js -lidbfs.js
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
    # The UI's fonts, where the game looks for them (Debian's fonts-dejavu-core).
    "SHELL:--preload-file ${VELMORA_WEB_FONTS}/DejaVuSans.ttf@${VELMORA_WEB_FONTS}/DejaVuSans.ttf"
    "SHELL:--preload-file ${VELMORA_WEB_FONTS}/DejaVuSans-Bold.ttf@${VELMORA_WEB_FONTS}/DejaVuSans-Bold.ttf")
  set_property(TARGET velmora APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/library_velmora.js)
  # The page is rebuilt when an asset changes: the packed assets are part of the link.
  file(GLOB_RECURSE assets CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
  set_property(TARGET velmora APPEND PROPERTY LINK_DEPENDS ${assets})
  configure_file(${CMAKE_SOURCE_DIR}/web/velmora.html ${site}/velmora.html COPYONLY)

  # The page played in the system's headless Chromium (tests/web; its node modules come
  # from scripts/setup.sh). It prints the download size, the start time and the in-page
  # frame benchmark beside the native one of build/release, when that is built.
  find_program(VELMORA_NODE node REQUIRED)
  add_test(NAME web.page COMMAND ${VELMORA_NODE} --test ${CMAKE_SOURCE_DIR}/tests/web/page.test.mjs
           WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
  set_tests_properties(web.page PROPERTIES ENVIRONMENT "VELMORA_WEB_SITE=${site}" TIMEOUT 300)
endfunction()
