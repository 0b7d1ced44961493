# Runs PROGRAM (named NAME) with EXAMPLE.in on standard input and checks, byte
# for byte, its standard output against EXAMPLE.NAME.out or else EXAMPLE.out,
# its exit status against EXAMPLE.NAME.status, EXAMPLE.status or else 0, and,
# where EXAMPLE.NAME.err exists, its standard error. Writes to WORK.*.
# Optional: LAUNCHER runs PROGRAM (wine for a Windows build).
foreach(kind out status err)
  if(EXISTS "${EXAMPLE}.${NAME}.${kind}")
    set(want_${kind} "${EXAMPLE}.${NAME}.${kind}")
  elseif(NOT kind STREQUAL "err" AND EXISTS "${EXAMPLE}.${kind}")
    set(want_${kind} "${EXAMPLE}.${kind}")
  endif()
endforeach()
if(NOT DEFINED want_out)
  message(FATAL_ERROR "no expected output for ${EXAMPLE} and ${NAME}")
endif()

execute_process(COMMAND ${LAUNCHER} "${PROGRAM}" INPUT_FILE "${EXAMPLE}.in"
                OUTPUT_FILE "${WORK}.out" ERROR_FILE "${WORK}.err" RESULT_VARIABLE status)
set(expected_status 0)
if(DEFINED want_status)
  file(STRINGS "${want_status}" expected_status LIMIT_COUNT 1)
endif()

set(failed "")
if(NOT status STREQUAL expected_status)
  string(APPEND failed "exit status ${status}, expected ${expected_status}\n")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${WORK}.out" "${want_out}"
                RESULT_VARIABLE differs)
if(differs)
  file(READ "${WORK}.out" got LIMIT 2000)
  file(READ "${want_out}" want LIMIT 2000)
  string(APPEND failed "standard output differs\n--- got\n${got}--- expected\n${want}")
endif()
if(DEFINED want_err)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${WORK}.err" "${want_err}"
                  RESULT_VARIABLE differs)
  if(differs)
    file(READ "${WORK}.err" got LIMIT 2000)
    string(APPEND failed "standard error differs\n--- got\n${got}")
  endif()
endif()
if(failed)
  message(FATAL_ERROR "${NAME} < ${EXAMPLE}.in:\n${failed}")
endif()
