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
# Sources compile in batches (CMake's own batching of a target's sources): up to eight
# sources of one folder are compiled as one file, so the shared headers are parsed once per
# batch rather than once per source. Names in a source's anonymous namespace therefore have
# to be unique in its folder; a source that cannot give its own a unique name may wrap them
# in `namespace VELMORA_UNIT_ID { ... }`, which is unique per source. Configure with
# -DVELMORA_BATCH_BUILD=OFF to compile each source alone.
option(VELMORA_BATCH_BUILD "Compile up to eight sources of a folder as one file" ON)

# Batches <target>'s sources (all of one folder) by eights, in their sorted order.
function(velmora_batch target)
  set_target_properties(${target} PROPERTIES UNITY_BUILD ${VELMORA_BATCH_BUILD} UNITY_BUILD_BATCH_SIZE 8
                        UNITY_BUILD_UNIQUE_ID VELMORA_UNIT_ID)
endfunction()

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
    velmora_batch(${target})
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
  add_executable(${target})
  # One object library per test folder, so a batch never mixes two folders.
  set(folders "")
  foreach(file ${ARGN})
    get_filename_component(dir ${file} DIRECTORY)
    file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR} ${dir})
    string(MAKE_C_IDENTIFIER "${folder}" folder)
    if(NOT folder IN_LIST folders)
      list(APPEND folders ${folder})
    endif()
    list(APPEND files_${folder} ${file})
  endforeach()
  foreach(folder ${folders})
    set(part ${target}_${folder})
    add_library(${part} OBJECT ${files_${folder}})
    velmora_batch(${part})
    target_include_directories(${part} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
    target_link_libraries(${part} PRIVATE velmora_app GTest::gtest GTest::gmock)
    target_compile_definitions(${part} PRIVATE
      VELMORA_SOURCE_DIR="${CMAKE_SOURCE_DIR}" VELMORA_BINARY="$<TARGET_FILE:velmora>")
    target_link_libraries(${target} PRIVATE ${part})
  endforeach()
  target_link_libraries(${target} PRIVATE velmora_app GTest::gtest GTest::gmock GTest::gtest_main)
  # Not position independent: CTest starts the program once per case, and a sanitizer
  # build's millions of start-up relocations would cost more than most cases take.
  target_link_options(${target} PRIVATE -no-pie)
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

# The thread-sanitizer program (preset tsan): the tests of the engine's threads — the
# write-behind file writer and the preferences, the asset loader's worker, the log's
# sinks and the audio hand-off — over the engine layers they need, run as one program.
function(velmora_thread_tests)
  set(sources "")
  foreach(name ThreadHandOffTests ServicesFileWriterTests ServicesPrefsTests ServicesAssetLoaderTests ServicesSoundTests)
    list(APPEND sources ${CMAKE_SOURCE_DIR}/tests/engine/${name}.cpp)
  endforeach()
  add_executable(velmora_thread_tests ${sources})
  target_include_directories(velmora_thread_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(velmora_thread_tests PRIVATE velmora_engine_content velmora_engine_audio
                        GTest::gtest GTest::gtest_main)
  target_compile_definitions(velmora_thread_tests PRIVATE VELMORA_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  add_test(NAME threads COMMAND velmora_thread_tests WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
endfunction()
