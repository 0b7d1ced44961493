# The task registry, tasks.json, read once: read_tasks(FILE) sets, in the
# caller's scope, TASKS (the names in the registry's order) and for each task
# NAME the lists and values below, which every other CMake file loops over;
# write_task_headers(DIR) writes the headers generated from them. No other
# CMake file reads tasks.json (tests/installed.cmake includes this one).
#
#   TASK_NAME_PROGRAMS, TASK_NAME_SOURCES    the programs (the fast one first) and their sources
#   TASK_NAME_EXAMPLES, TASK_NAME_FEATURED   the examples folder and the example make demo shows
#   TASK_NAME_MODES, TASK_NAME_UNCHECKED     the generator's modes (the default first) and those
#                                            outside the problem statement
#   TASK_NAME_ALPHABET, TASK_NAME_GEN_SIZE   the generator's default alphabet and size
#   TASK_NAME_STRESS_SIZE, TASK_NAME_TEST_RUNS  the stress runner's default largest size and
#                                            make test's runs
#   TASK_NAME_LEAST, TASK_NAME_PROGRAM_SIZE  the least size inside the statement and the
#                                            stress runner's largest when the fast program
#                                            is the reference
#   TASK_NAME_DRAW                           whether contest-draw pictures it (ON or OFF);
#                                            DRAW_TASKS, those that it pictures, in name order
#   TASK_NAME_DRAW_LINKS                     the tasks whose fast program its drawing runs;
#                                            DRAW_CORES, those programs, each once, the ones
#                                            contest-draw links (built without their main)
#   TASK_NAME_VALIDATORS, TASK_NAME_VALIDATOR_SOURCES  the packages' validators
#   TASK_NAME_READ_SIZE                      a generated input's size that its input validator
#                                            reads in more than one block
include_guard(GLOBAL)

# json_strings(OUT JSON PATH...): the strings of the array at PATH in JSON, a
# list; empty when the array is empty or absent.
function(json_strings out json)
  set(items)
  string(JSON count ERROR_VARIABLE missing LENGTH "${json}" ${ARGN})
  if(NOT missing AND count GREATER 0)
    math(EXPR last "${count} - 1")
    foreach(k RANGE ${last})
      string(JSON item GET "${json}" ${ARGN} ${k})
      list(APPEND items "${item}")
    endforeach()
  endif()
  set(${out} "${items}" PARENT_SCOPE)
endfunction()

# json_fields(OUT_A OUT_B JSON FIELD_A FIELD_B PATH...): the fields FIELD_A
# and FIELD_B of each object of the array at PATH, two lists in step.
function(json_fields out_a out_b json field_a field_b)
  set(as)
  set(bs)
  string(JSON count LENGTH "${json}" ${ARGN})
  math(EXPR last "${count} - 1")
  foreach(k RANGE ${last})
    string(JSON a GET "${json}" ${ARGN} ${k} ${field_a})
    string(JSON b GET "${json}" ${ARGN} ${k} ${field_b})
    list(APPEND as "${a}")
    list(APPEND bs "${b}")
  endforeach()
  set(${out_a} "${as}" PARENT_SCOPE)
  set(${out_b} "${bs}" PARENT_SCOPE)
endfunction()

macro(read_tasks file)
  file(READ ${file} _registry)
  if(CMAKE_SCRIPT_MODE_FILE STREQUAL "")
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${file})
  endif()
  string(JSON _count LENGTH "${_registry}" tasks)
  math(EXPR _last "${_count} - 1")
  set(TASKS)
  set(DRAW_TASKS)
  foreach(_i RANGE ${_last})
    string(JSON _task GET "${_registry}" tasks ${_i} name)
    list(APPEND TASKS ${_task})
    json_fields(TASK_${_task}_PROGRAMS TASK_${_task}_SOURCES "${_registry}" name source
                tasks ${_i} programs)
    string(JSON TASK_${_task}_EXAMPLES GET "${_registry}" tasks ${_i} examples)
    string(JSON TASK_${_task}_FEATURED GET "${_registry}" tasks ${_i} featured example)
    json_strings(TASK_${_task}_MODES "${_registry}" tasks ${_i} gen modes)
    json_strings(TASK_${_task}_UNCHECKED "${_registry}" tasks ${_i} gen unchecked)
    string(JSON TASK_${_task}_ALPHABET GET "${_registry}" tasks ${_i} gen alphabet)
    string(JSON TASK_${_task}_GEN_SIZE GET "${_registry}" tasks ${_i} gen size)
    string(JSON TASK_${_task}_STRESS_SIZE GET "${_registry}" tasks ${_i} stress size)
    string(JSON TASK_${_task}_TEST_RUNS GET "${_registry}" tasks ${_i} stress test_runs)
    string(JSON TASK_${_task}_LEAST GET "${_registry}" tasks ${_i} stress least)
    string(JSON TASK_${_task}_PROGRAM_SIZE GET "${_registry}" tasks ${_i} stress program_size)
    string(JSON TASK_${_task}_DRAW GET "${_registry}" tasks ${_i} draw)
    json_fields(TASK_${_task}_VALIDATORS TASK_${_task}_VALIDATOR_SOURCES "${_registry}" name source
                tasks ${_i} package validators)
    string(JSON TASK_${_task}_READ_SIZE GET "${_registry}" tasks ${_i} package read_size)
    set(TASK_${_task}_DRAW_LINKS)
    if(TASK_${_task}_DRAW)
      list(APPEND DRAW_TASKS ${_task})
      string(JSON _links LENGTH "${_registry}" tasks ${_i} draw_links)
      math(EXPR _links "${_links} - 1")
      if(_links GREATER_EQUAL 0)
        foreach(_k RANGE ${_links})
          string(JSON _link MEMBER "${_registry}" tasks ${_i} draw_links ${_k})
          list(APPEND TASK_${_task}_DRAW_LINKS ${_link})
        endforeach()
      endif()
    endif()
  endforeach()
  list(SORT DRAW_TASKS)
  set(DRAW_CORES)
  foreach(_task ${DRAW_TASKS})
    foreach(_link ${TASK_${_task}_DRAW_LINKS})
      list(GET TASK_${_link}_PROGRAMS 0 _fast)
      list(APPEND DRAW_CORES ${_fast})
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES DRAW_CORES)
endmacro()

# write_task_headers(DIR): under DIR, tools/task_list.h (each task's entry
# header tools/TASK/task.h, its shrinker tools/TASK/shrink.h and its row
# X(NAME, ALPHABET, MODES, STRESS_SIZE, GEN_SIZE, UNCHECKED, LEAST,
# PROGRAM_SIZE) of the X-macro TOOLS_TASKS, the lists comma-separated),
# tools/draw_list.h (the tasks contest-draw pictures, by name: tools/TASK/draw.h
# and X(NAME) of TOOLS_DRAWS) and tests/program_list.h (each task's header and
# X(TASK, FAST, SLOW, INPUT) of TEST_PROGRAMS, INPUT its featured example's
# input, one with an answer).
function(write_task_headers dir)
  set(task_includes "")
  set(task_rows "")
  set(program_includes "")
  set(program_rows "")
  foreach(task ${TASKS})
    list(JOIN TASK_${task}_MODES "," modes)
    list(JOIN TASK_${task}_UNCHECKED "," unchecked)
    string(REPLACE "\\" "\\\\" alphabet "${TASK_${task}_ALPHABET}")
    string(REPLACE "\"" "\\\"" alphabet "${alphabet}")
    string(APPEND task_includes "#include \"tools/${task}/task.h\"\n"
                                "#include \"tools/${task}/shrink.h\"\n")
    string(APPEND task_rows "  X(${task}, \"${alphabet}\", \"${modes}\", ${TASK_${task}_STRESS_SIZE}, "
                            "${TASK_${task}_GEN_SIZE}, \"${unchecked}\", ${TASK_${task}_LEAST}, "
                            "${TASK_${task}_PROGRAM_SIZE}) \\\n")
    list(GET TASK_${task}_PROGRAMS 0 fast)
    list(GET TASK_${task}_PROGRAMS 1 slow)
    string(APPEND program_includes "#include \"${task}/${task}.h\"\n")
    string(APPEND program_rows "  X(${task}, \"${fast}\", \"${slow}\", "
                               "\"${CMAKE_SOURCE_DIR}/${TASK_${task}_EXAMPLES}/${TASK_${task}_FEATURED}.in\") \\\n")
  endforeach()
  set(draw_includes "")
  set(draw_rows "")
  foreach(task ${DRAW_TASKS})
    string(APPEND draw_includes "#include \"tools/${task}/draw.h\"\n")
    string(APPEND draw_rows "  X(${task}) \\\n")
  endforeach()
  file(GENERATE OUTPUT ${dir}/tools/task_list.h CONTENT
"// Generated from tasks.json by cmake/tasks.cmake: every task's entry, its
// shrinker and its row X(NAME, ALPHABET, MODES, STRESS_SIZE, GEN_SIZE,
// UNCHECKED, LEAST, PROGRAM_SIZE), in the registry's order.
#pragma once

${task_includes}
#define TOOLS_TASKS(X) \\
${task_rows}
")
  file(GENERATE OUTPUT ${dir}/tools/draw_list.h CONTENT
"// Generated from tasks.json by cmake/tasks.cmake: every task contest-draw
// pictures, by name, and its row X(NAME).
#pragma once

${draw_includes}
#define TOOLS_DRAWS(X) \\
${draw_rows}
")
  file(GENERATE OUTPUT ${dir}/tests/program_list.h CONTENT
"// Generated from tasks.json by cmake/tasks.cmake: every task's programs
// and an input with an answer, X(TASK, FAST, SLOW, INPUT).
#pragma once

${program_includes}
#define TEST_PROGRAMS(X) \\
${program_rows}
")
endfunction()
