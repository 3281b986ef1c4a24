# cmake -DSRC=<src> -DLAYER=<folder> -DSTAMP=<file> -P
# Fails when a file of src/<LAYER>, a layer outside src/engine, calls Engine::Current() or
# PhysicsWorld::Current(): code above the engine takes the engine and its modules as ecs
# services (ecs::Inject) or constructor arguments, never as "the one alive now". Writes
# STAMP when no file does.
cmake_minimum_required(VERSION 3.20)
include(${CMAKE_CURRENT_LIST_DIR}/SourceCheck.cmake)

file(GLOB files ${SRC}/${LAYER}/*.h ${SRC}/${LAYER}/*.inl ${SRC}/${LAYER}/*.cpp)
set(pattern "(Engine|PhysicsWorld)::Current[ \t]*\\(")
set(problems "")
foreach(file ${files})
  # The whole text, not file(STRINGS): a ";" would split a line.
  file(READ ${file} text)
  file(RELATIVE_PATH shown ${SRC}/.. ${file})
  set(offset 0)
  while(TRUE)
    string(SUBSTRING "${text}" ${offset} -1 rest)
    string(REGEX MATCH "${pattern}" call "${rest}")
    if(NOT call)
      break()
    endif()
    string(FIND "${rest}" "${call}" at)
    math(EXPR at "${offset} + ${at}")
    velmora_line_at("${text}" ${at} lineNo)
    string(APPEND problems "${shown}:${lineNo}: error: ${call}) is the engine's own; take the engine or its "
                           "physics world as an ecs::Inject service or a constructor argument\n")
    string(LENGTH "${call}" length)
    math(EXPR offset "${at} + ${length}")
  endwhile()
endforeach()

velmora_finish_check("${problems}" "src/${LAYER} reaches the engine through a global (lines above)")
