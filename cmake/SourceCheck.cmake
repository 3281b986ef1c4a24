# Shared by the source checks the layer build runs as scripts (cmake -P): CheckLayerIncludes
# and CheckEngineGlobals.

# <out>: the line number in <text> of the character at <offset>, for an editor to jump to.
function(velmora_line_at text offset out)
  string(SUBSTRING "${text}" 0 ${offset} before)
  string(REGEX MATCHALL "\n" newlines "${before}")
  list(LENGTH newlines count)
  math(EXPR line "${count} + 1")
  set(${out} ${line} PARENT_SCOPE)
endfunction()

# With <problems> (one "file:line: error: ..." line each) prints them and fails with
# <summary>, removing STAMP so the check runs again; otherwise writes STAMP.
function(velmora_finish_check problems summary)
  if(problems)
    file(REMOVE ${STAMP})
    # NOTICE prints the lines as they are; FATAL_ERROR would rewrap them.
    message(NOTICE "${problems}")
    message(FATAL_ERROR "${summary}")
  endif()
  file(WRITE ${STAMP} "")
endfunction()
