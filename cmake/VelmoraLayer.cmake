# velmora_layer(<folder under src> DEPS <targets>... [ONLY_IN <folder>=<file stem regex>]...)
# Makes target velmora_<folder with / replaced by _> from the .cpp files directly in
# that folder (an interface library while the folder has none). Headers are included
# as "folder/Name.h" from src/.
#
# Layers are declared bottom up. A layer may include headers of its own folder and of
# the layers it links, directly or through them; anything else is an include that runs
# back up, and the build stops on it (see CheckLayerIncludes.cmake). ONLY_IN narrows a
# lower layer to some files of this one (render may use ecs in the world inspector only).
# Layers outside src/engine may not call Engine::Current() or PhysicsWorld::Current() either
# (see CheckEngineGlobals.cmake).
#
# The presets build in unity mode (CMAKE_UNITY_BUILD): a layer's sources compile a few at a
# time as one file, so the shared headers are parsed once per batch rather than once per
# source. Names in a source's anonymous namespace therefore have to be unique in its folder.
# Configure with -DCMAKE_UNITY_BUILD=OFF to compile each source alone.
if(CMAKE_UNITY_BUILD AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # A source included into a batch counts as a header, where an anonymous-namespace type
  # inside a named one is worth a warning; here it is not.
  add_compile_options(-Wno-subobject-linkage)
endif()
set(VELMORA_LAYERS "" CACHE INTERNAL "")
set(VELMORA_LAYER_CHECK ${CMAKE_CURRENT_LIST_DIR}/CheckLayerIncludes.cmake)
set(VELMORA_GLOBALS_CHECK ${CMAKE_CURRENT_LIST_DIR}/CheckEngineGlobals.cmake)
set(VELMORA_CHECK_HELPERS ${CMAKE_CURRENT_LIST_DIR}/SourceCheck.cmake)

function(velmora_layer dir)
  cmake_parse_arguments(L "" "" "DEPS;ONLY_IN" ${ARGN})
  string(REPLACE "/" "_" name "${dir}")
  set(target velmora_${name})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${dir}/*.cpp)
  file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${dir}/*.h ${CMAKE_SOURCE_DIR}/src/${dir}/*.inl)
  list(FILTER sources EXCLUDE REGEX ".*/app/main\\.cpp$")
  if(sources)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${target} PUBLIC ${L_DEPS})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${target} INTERFACE ${L_DEPS})
  endif()

  # The folders this layer may include: those of the layers it links, and theirs.
  set(allowed "")
  foreach(dep ${L_DEPS})
    if(dep MATCHES "^velmora_")
      get_property(depDir GLOBAL PROPERTY VELMORA_DIR_${dep})
      if(NOT depDir)
        message(FATAL_ERROR "velmora_layer(${dir}): ${dep} is not declared yet; declare layers bottom up")
      endif()
      get_property(depAllowed GLOBAL PROPERTY VELMORA_ALLOWED_${dep})
      list(APPEND allowed ${depDir} ${depAllowed})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES allowed)
  set_property(GLOBAL PROPERTY VELMORA_DIR_${target} ${dir})
  set_property(GLOBAL PROPERTY VELMORA_ALLOWED_${target} ${allowed})

  # Lists go to the script with "|" between items: a ";" would split the argument.
  string(REPLACE ";" "|" allowedArg "${allowed}")
  string(REPLACE ";" "|" onlyInArg "${L_ONLY_IN}")
  set(stamp ${CMAKE_BINARY_DIR}/layer-checks/${name}.ok)
  set(globalsCheck "")
  set(checked "the includes")
  if(NOT dir MATCHES "^engine(/|$)")
    set(checked "the includes and engine globals")
    set(globalsCheck COMMAND ${CMAKE_COMMAND} -DSRC=${CMAKE_SOURCE_DIR}/src -DLAYER=${dir}
                     -DSTAMP=${stamp} -P ${VELMORA_GLOBALS_CHECK})
  endif()
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DSRC=${CMAKE_SOURCE_DIR}/src -DLAYER=${dir}
            "-DALLOWED=${allowedArg}" "-DONLY_IN=${onlyInArg}"
            -DSTAMP=${stamp} -P ${VELMORA_LAYER_CHECK}
    ${globalsCheck}
    DEPENDS ${sources} ${headers} ${VELMORA_LAYER_CHECK} ${VELMORA_GLOBALS_CHECK} ${VELMORA_CHECK_HELPERS}
    COMMENT "Checking ${checked} of src/${dir}" VERBATIM)
  add_custom_target(${target}_includes ALL DEPENDS ${stamp})
  add_dependencies(${target} ${target}_includes)
  set(VELMORA_LAYERS ${VELMORA_LAYERS} ${dir} CACHE INTERNAL "")
endfunction()

# The tests are two GoogleTest programs that link the whole game, so tests may use any
# layer: velmora_render_tests from tests/render/ (it draws through the system GL driver,
# whose allocations outlive it, so that program alone runs without leak checking, see
# tests/render/LeakCheckOptions.cpp) and velmora_tests from every other tests/**/*.cpp.
# Shared test helpers live in tests/support/. CTest gets one test per case (Suite.Name),
# listed when ctest starts rather than by running each program at build time.
function(velmora_test_program target)
  add_executable(${target} ${ARGN})
  target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(${target} PRIVATE velmora_app GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${target} PRIVATE
    VELMORA_SOURCE_DIR="${CMAKE_SOURCE_DIR}" VELMORA_BINARY="$<TARGET_FILE:velmora>")
  # Not position independent: CTest starts the program once per case, and a sanitizer
  # build's millions of start-up relocations would cost more than most cases take.
  target_link_options(${target} PRIVATE -no-pie)
  # Unity batches of up to eight sources of one folder, so that a new test file shifts
  # batches only in its own folder.
  set_target_properties(${target} PROPERTIES UNITY_BUILD_MODE GROUP)
  foreach(file ${ARGN})
    get_filename_component(dir ${file} DIRECTORY)
    file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR}/tests ${dir})
    string(MAKE_C_IDENTIFIER "${folder}" folder)
    if(NOT DEFINED count_${folder})
      set(count_${folder} 0)
    endif()
    math(EXPR batch "${count_${folder}} / 8")
    math(EXPR count_${folder} "${count_${folder}} + 1")
    set_source_files_properties(${file} PROPERTIES UNITY_GROUP ${target}_${folder}_${batch})
  endforeach()
  add_dependencies(${target} velmora)
  gtest_discover_tests(${target} WORKING_DIRECTORY ${CMAKE_SOURCE_DIR} DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "VELMORA_ASSETS=${CMAKE_SOURCE_DIR}/assets")
endfunction()

function(velmora_tests)
  file(GLOB_RECURSE tests CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/*.cpp)
  list(SORT tests)
  set(renderTests ${tests})
  list(FILTER renderTests INCLUDE REGEX "^${CMAKE_SOURCE_DIR}/tests/render/")
  list(REMOVE_ITEM tests ${renderTests})
  velmora_test_program(velmora_tests ${tests})
  velmora_test_program(velmora_render_tests ${renderTests})
endfunction()
