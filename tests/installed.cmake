# Checks an installed tree, ROOT/usr, as `make install DESTDIR=ROOT
# PREFIX=/usr` or the Debian package's contents leave it (with BUILD, installs
# that build tree there first, through DESTDIR as make install does). Every
# program named after a task (TASK or TASK-...) runs each examples/TASK/*.in
# through run_example.cmake; every other program answers --version with
# "NAME X.Y.Z"; every program has a manual page; man renders every page
# without a warning. PROGRAMS, when given, must all be installed. SOURCE is
# the project's top folder.
cmake_minimum_required(VERSION 3.25)
get_filename_component(ROOT ${ROOT} ABSOLUTE)
get_filename_component(SOURCE ${SOURCE} ABSOLUTE)
set(prefix ${ROOT}/usr)
if(BUILD)
  file(REMOVE_RECURSE ${ROOT})
  execute_process(COMMAND ${CMAKE_COMMAND} -E env DESTDIR=${ROOT} ${CMAKE_COMMAND} --install ${BUILD}
                          --prefix /usr
                  OUTPUT_QUIET RESULT_VARIABLE status)
  if(status)
    message(FATAL_ERROR "cmake --install ${BUILD} failed: ${status}")
  endif()
endif()

file(GLOB installed RELATIVE ${prefix}/bin ${prefix}/bin/*)
foreach(program ${PROGRAMS})
  if(NOT program IN_LIST installed)
    message(FATAL_ERROR "${program} is not installed in ${prefix}/bin")
  endif()
endforeach()
if(NOT installed)
  message(FATAL_ERROR "nothing installed in ${prefix}/bin")
endif()

file(GLOB tasks RELATIVE ${SOURCE}/examples ${SOURCE}/examples/*)
set(failed "")
# The example runner sets its variables in this function's scope, one call
# each, so that no expected file carries over to the next example.
function(run_one)
  include(${SOURCE}/tests/run_example.cmake)
endfunction()
foreach(program ${installed})
  set(task "")
  foreach(t ${tasks})
    if(program MATCHES "^${t}(-.*)?$")
      set(task ${t})
    endif()
  endforeach()
  if(task)
    file(GLOB inputs ${SOURCE}/examples/${task}/*.in)
    set(WORK ${ROOT}/run.${program})
    foreach(input ${inputs})
      string(REGEX REPLACE "\\.in$" "" EXAMPLE ${input})
      set(PROGRAM ${prefix}/bin/${program})
      set(NAME ${program})
      run_one()
    endforeach()
    list(LENGTH inputs count)
    message(STATUS "${program}: ${count} examples")
  else()
    execute_process(COMMAND ${prefix}/bin/${program} --version OUTPUT_VARIABLE line
                    RESULT_VARIABLE status)
    if(NOT status EQUAL 0 OR NOT line MATCHES "^${program} [0-9]+\\.[0-9]+\\.[0-9]+\n$")
      string(APPEND failed "${program} --version: status ${status}, '${line}'\n")
    endif()
  endif()
  if(NOT EXISTS ${prefix}/share/man/man1/${program}.1.gz)
    string(APPEND failed "${program} has no manual page\n")
  endif()
endforeach()

file(GLOB pages ${prefix}/share/man/man1/*)
foreach(page ${pages})
  execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C.UTF-8 MANWIDTH=80
                          man --warnings=w -l ${page}
                  OUTPUT_VARIABLE text ERROR_VARIABLE warnings RESULT_VARIABLE status)
  if(NOT status EQUAL 0 OR warnings OR NOT text MATCHES "NAME")
    string(APPEND failed "man -l ${page}: status ${status}\n${warnings}")
  endif()
endforeach()
list(LENGTH pages count)
message(STATUS "${count} manual pages")
if(failed)
  message(FATAL_ERROR "${failed}")
endif()
