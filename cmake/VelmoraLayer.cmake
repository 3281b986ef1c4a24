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

# One GoogleTest program per folder with tests (tests/<folder>/*.cpp, any depth), named
# after the folder; it links the whole program, so tests may use any layer.
# Shared test helpers live in tests/support/ and are linked into every program.
function(velmora_tests)
  file(GLOB support CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/support/*.cpp)
  file(GLOB_RECURSE allTests CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/*.cpp)
  set(dirs "")
  foreach(file ${allTests})
    get_filename_component(d ${file} DIRECTORY)
    file(RELATIVE_PATH d ${CMAKE_SOURCE_DIR}/tests ${d})
    if(NOT d STREQUAL "support")
      list(APPEND dirs ${d})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES dirs)
  foreach(dir ${dirs})
    file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${dir}/*.cpp)
    string(REPLACE "/" "_" name "${dir}")
    add_executable(test_${name} ${tests} ${support})
    target_include_directories(test_${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
    target_link_libraries(test_${name} PRIVATE velmora_app GTest::gtest GTest::gmock GTest::gtest_main)
    target_compile_definitions(test_${name} PRIVATE
      VELMORA_SOURCE_DIR="${CMAKE_SOURCE_DIR}" VELMORA_BINARY="$<TARGET_FILE:velmora>")
    add_dependencies(test_${name} velmora)
    gtest_discover_tests(test_${name} WORKING_DIRECTORY ${CMAKE_SOURCE_DIR} DISCOVERY_TIMEOUT 60
      PROPERTIES ENVIRONMENT "VELMORA_ASSETS=${CMAKE_SOURCE_DIR}/assets")
  endforeach()
endfunction()
