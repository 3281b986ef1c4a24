# velmora_layer(<folder under src> DEPS <targets>...)
# Makes target velmora_<folder with / replaced by _> from the .cpp files directly in
# that folder (an interface library while the folder has none). Headers are included
# as "folder/Name.h" from src/.
set(VELMORA_LAYERS "" CACHE INTERNAL "")

function(velmora_layer dir)
  cmake_parse_arguments(L "" "" "DEPS" ${ARGN})
  string(REPLACE "/" "_" name "${dir}")
  set(target velmora_${name})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${dir}/*.cpp)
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
  set(VELMORA_LAYERS ${VELMORA_LAYERS} ${dir} CACHE INTERNAL "")
endfunction()

# One GoogleTest program per layer that has tests under tests/<folder>/.
# Shared test helpers live in tests/support/ and are linked into every program.
function(velmora_tests)
  file(GLOB support CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/support/*.cpp)
  foreach(dir ${VELMORA_LAYERS})
    file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${dir}/*.cpp)
    if(NOT tests)
      continue()
    endif()
    string(REPLACE "/" "_" name "${dir}")
    add_executable(test_${name} ${tests} ${support})
    target_include_directories(test_${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
    target_link_libraries(test_${name} PRIVATE velmora_${name} velmora_app GTest::gtest GTest::gmock GTest::gtest_main)
    target_compile_definitions(test_${name} PRIVATE
      VELMORA_SOURCE_DIR="${CMAKE_SOURCE_DIR}" VELMORA_BINARY="$<TARGET_FILE:velmora>")
    add_dependencies(test_${name} velmora)
    gtest_discover_tests(test_${name} WORKING_DIRECTORY ${CMAKE_SOURCE_DIR} DISCOVERY_TIMEOUT 60
      PROPERTIES ENVIRONMENT "VELMORA_ASSETS=${CMAKE_SOURCE_DIR}/assets")
  endforeach()
endfunction()
