# The installed commands as their users are told of them, from the registry
# and the manual pages: each task's programs (tasks.json) beside what its
# page's NAME line says they do, and each tool (every other page, man/NAME.1.scd)
# beside its own. read_commands() gives the rows; command_table() lays them
# out. Run as a script (cmake -DSOURCE=TOP -DOUTPUT=FILE -P commands.cmake)
# it writes the installed README, packaging/README.in with @PROGRAMS@ and
# @TOOLS@ filled in, at build time.
include_guard(GLOBAL)
include(${CMAKE_CURRENT_LIST_DIR}/tasks.cmake)

# page_line(FILE NAMES WHAT): the NAME line of the scdoc page FILE, "NAMES -
# WHAT", its escapes undone; a page without one, or with a ';' in it (which
# would split a CMake list), stops with a line naming it. Each refusal here
# is indented: CMake prints such a message as it is, on one line, where it
# wraps a plain one.
function(page_line file names what)
  file(STRINGS ${file} lines)
  set(seen NO)
  foreach(line IN LISTS lines)
    if(line STREQUAL "# NAME")
      set(seen YES)
    elseif(seen AND NOT line STREQUAL "" AND NOT line MATCHES "^;")
      if(line MATCHES ";" OR NOT line MATCHES "^(.+) - (.+)$")
        break()
      endif()
      set(${names} "${CMAKE_MATCH_1}" PARENT_SCOPE)
      string(REGEX REPLACE "\\\\(.)" "\\1" said "${CMAKE_MATCH_2}")
      set(${what} "${said}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
  message(FATAL_ERROR " ${file} has no NAME line \"NAMES - WHAT THEY DO\" without a ';'")
endfunction()

# read_commands(SOURCE): in the caller's scope, with read_tasks()'s lists,
# COMMAND_TASKS (each task's programs, ", " between them, one item a task,
# in the registry's order) and COMMAND_TASK_WHATS beside them, and
# COMMAND_TOOLS and COMMAND_TOOL_WHATS (each other page, in name order). A
# task's page is man/TASK.1.scd and names its programs as tasks.json does,
# a tool's names the tool; one that does not stops with a line saying so.
macro(read_commands source)
  read_tasks(${source}/tasks.json)
  set(COMMAND_TASKS)
  set(COMMAND_TASK_WHATS)
  foreach(_task ${TASKS})
    list(JOIN TASK_${_task}_PROGRAMS ", " _want)
    if(NOT EXISTS ${source}/man/${_task}.1.scd)
      message(FATAL_ERROR " no manual page covers ${_want}: add man/${_task}.1.scd, their task's page")
    endif()
    page_line(${source}/man/${_task}.1.scd _names _what)
    if(NOT _names STREQUAL _want)
      message(FATAL_ERROR " man/${_task}.1.scd's NAME line names '${_names}', not tasks.json's '${_want}'")
    endif()
    list(APPEND COMMAND_TASKS "${_want}")
    list(APPEND COMMAND_TASK_WHATS "${_what}")
  endforeach()
  file(GLOB COMMAND_TOOLS RELATIVE ${source}/man ${source}/man/*.1.scd)
  list(TRANSFORM COMMAND_TOOLS REPLACE "\\.1\\.scd$" "")
  list(REMOVE_ITEM COMMAND_TOOLS ${TASKS})
  list(SORT COMMAND_TOOLS)
  set(COMMAND_TOOL_WHATS)
  foreach(_tool ${COMMAND_TOOLS})
    page_line(${source}/man/${_tool}.1.scd _names _what)
    if(NOT _names STREQUAL _tool)
      message(FATAL_ERROR " man/${_tool}.1.scd's NAME line names '${_names}', not ${_tool}")
    endif()
    list(APPEND COMMAND_TOOL_WHATS "${_what}")
  endforeach()
endmacro()

# wrap(OUT TEXT WIDTH): TEXT's words in lines of at most WIDTH characters
# (a longer word alone on its line), a list.
function(wrap out text width)
  string(REPLACE " " ";" words "${text}")
  set(lines)
  set(line "")
  foreach(word ${words})
    string(LENGTH "${line} ${word}" length)
    if(line STREQUAL "")
      set(line "${word}")
    elseif(length GREATER width)
      list(APPEND lines "${line}")
      set(line "${word}")
    else()
      string(APPEND line " ${word}")
    endif()
  endforeach()
  list(APPEND lines "${line}")
  set(${out} "${lines}" PARENT_SCOPE)
endfunction()

# command_table(OUT INDENT NAMES WHATS): each of the lists NAMES and WHATS
# side by side as text, INDENT spaces before each row, the names in a column
# of their longest and three spaces, each WHAT wrapped under its column, no
# line past 78 characters.
function(command_table out indent names whats)
  set(width 0)
  foreach(name IN LISTS names)
    string(LENGTH "${name}" length)
    if(length GREATER width)
      set(width ${length})
    endif()
  endforeach()
  math(EXPR column "${indent} + ${width} + 3")
  math(EXPR room "78 - ${column}")
  string(REPEAT " " ${column} blank)
  string(REPEAT " " ${indent} lead)
  set(text "")
  foreach(name what IN ZIP_LISTS names whats)
    wrap(lines "${what}" ${room})
    set(head "${lead}${name}")
    foreach(line IN LISTS lines)
      string(LENGTH "${head}" length)
      math(EXPR pad "${column} - ${length}")
      string(REPEAT " " ${pad} gap)
      string(APPEND text "${head}${gap}${line}\n")
      set(head "")
    endforeach()
  endforeach()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# man_line(OUT PAGES TAIL): "  man A, man B, ... TAIL" wrapped as the tables are.
function(man_line out pages tail)
  list(TRANSFORM pages PREPEND "man ")
  list(JOIN pages ", " text)
  wrap(lines "${text}${tail}" 76)
  list(TRANSFORM lines PREPEND "  ")
  list(JOIN lines "\n" text)
  set(${out} "${text}\n" PARENT_SCOPE)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  get_filename_component(SOURCE ${SOURCE} ABSOLUTE)
  read_commands(${SOURCE})
  command_table(programs 2 "${COMMAND_TASKS}" "${COMMAND_TASK_WHATS}")
  man_line(program_pages "${TASKS}" " (a slow program shares its page)")
  command_table(tools 2 "${COMMAND_TOOLS}" "${COMMAND_TOOL_WHATS}")
  man_line(tool_pages "${COMMAND_TOOLS}" "")
  file(READ ${SOURCE}/packaging/README.in text)
  string(REPLACE "@PROGRAMS@\n" "${programs}\n${program_pages}" text "${text}")
  string(REPLACE "@TOOLS@\n" "${tools}\n${tool_pages}" text "${text}")
  file(WRITE ${OUTPUT} "${text}")
endif()
