# Checks an installed tree, ROOT/usr, as `make install DESTDIR=ROOT
# PREFIX=/usr` or the Debian package's contents leave it (with BUILD, installs
# that build tree there first, through DESTDIR as make install does). SOURCE
# is the project's top folder. What should be there is read from the sources,
# not from cmake/install.cmake, so that a fault there shows:
# - bin: every program of tasks.json and a tool for every other manual page
#   man/NAME.1.scd (named contest-*, as no other package's command is), and
#   nothing else; a task's program runs each examples/TASK/*.in through
#   run_example.cmake, a tool answers --version with "NAME X.Y.Z";
# - share/man/man1: NAME.1.gz for each page, gzip'd with -9n, for each other
#   command a link to its task's page, and nothing else; man renders every
#   page without a warning;
# - share/doc/contest-tasks: README, copyright and changelog.gz; the README
#   names every command, only pages that are installed, no build path, no
#   link and no placeholder of its template (packaging/README.in) unfilled;
# - contest-judge judges a package with the modules installed beside it.
# - with CONTROL, the Debian package's relations (below) and a description
#   that names every command, its tables' rows shown as they are.
cmake_minimum_required(VERSION 3.25)
get_filename_component(ROOT ${ROOT} ABSOLUTE)
get_filename_component(SOURCE ${SOURCE} ABSOLUTE)
set(prefix ${ROOT}/usr)
set(man ${prefix}/share/man/man1)
set(doc ${prefix}/share/doc/contest-tasks)
if(BUILD)
  file(REMOVE_RECURSE ${ROOT})
  execute_process(COMMAND ${CMAKE_COMMAND} -E env DESTDIR=${ROOT} ${CMAKE_COMMAND} --install ${BUILD}
                          --prefix /usr
                  OUTPUT_QUIET RESULT_VARIABLE status)
  if(status)
    message(FATAL_ERROR "cmake --install ${BUILD} failed: ${status}")
  endif()
endif()

# The commands: each task's programs (task_of_PROGRAM its task), and the
# tools, whose pages are not a task's.
include(${SOURCE}/cmake/tasks.cmake)
read_tasks(${SOURCE}/tasks.json)
set(tasks ${TASKS})
set(programs)
foreach(task ${TASKS})
  foreach(program ${TASK_${task}_PROGRAMS})
    list(APPEND programs ${program})
    set(task_of_${program} ${task})
  endforeach()
endforeach()
file(GLOB sources RELATIVE ${SOURCE}/man ${SOURCE}/man/*.1.scd)
list(TRANSFORM sources REPLACE "\\.1\\.scd$" "" OUTPUT_VARIABLE pages)
set(tools ${pages})
list(REMOVE_ITEM tools ${tasks})
set(commands ${programs} ${tools})

set(failed "")
foreach(tool ${tools})
  if(NOT tool MATCHES "^contest-")
    string(APPEND failed "the tool ${tool} is not named contest-*\n")
  endif()
endforeach()
file(GLOB installed RELATIVE ${prefix}/bin ${prefix}/bin/*)
foreach(command ${commands})
  if(NOT command IN_LIST installed)
    string(APPEND failed "${command} is not installed in ${prefix}/bin\n")
  endif()
endforeach()
foreach(command ${installed})
  if(NOT command IN_LIST commands)
    string(APPEND failed "bin/${command} is installed, but it is neither a program of tasks.json nor a tool with a page\n")
  endif()
endforeach()

# check_named(TEXT WHOSE): a line for each command that TEXT, WHOSE, does
# not name as a word of its own.
function(check_named text whose)
  foreach(command ${commands})
    if(NOT text MATCHES "(^|[^-a-z])${command}([^-a-z]|$)")
      string(APPEND failed "${whose} does not name ${command}\n")
    endif()
  endforeach()
  set(failed "${failed}" PARENT_SCOPE)
endfunction()

# check_gzip(FILE): compressed as Debian wants, gzip -9n: no name and no time
# stamp in the header (flags and time 0), the best compression (XFL 2).
function(check_gzip file)
  file(READ ${file} head LIMIT 9 HEX)
  if(NOT head STREQUAL "1f8b08000000000002")
    set(failed "${failed}${file} is not gzip -9n: header ${head}\n" PARENT_SCOPE)
  endif()
endfunction()

# The example runner sets its variables in this function's scope, one call
# each, so that no expected file carries over to the next example.
function(run_one)
  include(${SOURCE}/tests/run_example.cmake)
endfunction()
foreach(program ${programs})
  if(NOT program IN_LIST installed)
    continue()
  endif()
  file(GLOB inputs ${SOURCE}/examples/${task_of_${program}}/*.in)
  set(WORK ${ROOT}/run.${program})
  foreach(input ${inputs})
    string(REGEX REPLACE "\\.in$" "" EXAMPLE ${input})
    set(PROGRAM ${prefix}/bin/${program})
    set(NAME ${program})
    run_one()
  endforeach()
  list(LENGTH inputs count)
  message(STATUS "${program}: ${count} examples")
endforeach()
foreach(tool ${tools})
  if(NOT tool IN_LIST installed)
    continue()
  endif()
  execute_process(COMMAND ${prefix}/bin/${tool} --version OUTPUT_VARIABLE line RESULT_VARIABLE status)
  if(NOT status EQUAL 0 OR NOT line MATCHES "^${tool} [0-9]+\\.[0-9]+\\.[0-9]+\n$")
    string(APPEND failed "${tool} --version: status ${status}, '${line}'\n")
  endif()
endforeach()
# contest-judge, a Python program, finds its modules where they are
# installed: it judges a package of one case written here (a command, so
# that no compiler is needed), every format's module loaded to read it.
if("contest-judge" IN_LIST installed)
  set(package ${ROOT}/judge.package)
  file(WRITE ${package}/problem.yaml "name: Copy\n")
  file(WRITE ${package}/data/sample/1.in "7\n")
  file(WRITE ${package}/data/sample/1.ans "7\n")
  execute_process(COMMAND ${prefix}/bin/contest-judge ${package} --command cat --time-limit 1
                  OUTPUT_VARIABLE text ERROR_VARIABLE errors RESULT_VARIABLE status)
  if(NOT status EQUAL 0 OR NOT text MATCHES "\ncontest-judge: every verdict as expected \\(1 submission, 1 case\\)\n$")
    string(APPEND failed "contest-judge on a package: status ${status}\n${text}${errors}")
  endif()
endif()

# A page of its own for each page source, a link to the task's page for a
# program without one (seqcount-slow.1.gz -> seqcount.1.gz).
list(TRANSFORM commands APPEND .1.gz OUTPUT_VARIABLE want_pages)
foreach(command ${commands})
  set(page ${man}/${command}.1.gz)
  if(command IN_LIST pages)
    if(IS_SYMLINK ${page} OR NOT EXISTS ${page})
      string(APPEND failed "share/man/man1/${command}.1.gz is not installed as a file\n")
    else()
      check_gzip(${page})
    endif()
  elseif(NOT IS_SYMLINK ${page})
    string(APPEND failed "share/man/man1/${command}.1.gz is not a link to its task's page\n")
  else()
    file(READ_SYMLINK ${page} target)
    if(NOT target STREQUAL "${task_of_${command}}.1.gz")
      string(APPEND failed "share/man/man1/${command}.1.gz links to ${target}, not ${task_of_${command}}.1.gz\n")
    endif()
  endif()
endforeach()
file(GLOB entries RELATIVE ${man} ${man}/*)
foreach(entry ${entries})
  if(NOT entry IN_LIST want_pages)
    string(APPEND failed "share/man/man1/${entry} is installed, but no command of ours has that name\n")
  endif()
endforeach()
file(GLOB rendered ${man}/*)
foreach(page ${rendered})
  execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C.UTF-8 MANWIDTH=80
                          man --warnings=w -l ${page}
                  OUTPUT_VARIABLE text ERROR_VARIABLE warnings RESULT_VARIABLE status)
  if(NOT status EQUAL 0 OR warnings OR NOT text MATCHES "NAME")
    string(APPEND failed "man -l ${page}: status ${status}\n${warnings}")
  endif()
endforeach()
list(LENGTH rendered count)
message(STATUS "${count} manual pages")

# The doc folder, for a user of the installed commands.
foreach(file README copyright changelog.gz)
  if(NOT EXISTS ${doc}/${file})
    string(APPEND failed "${file} is not installed in share/doc/contest-tasks\n")
  endif()
endforeach()
if(EXISTS ${doc}/changelog.gz)
  check_gzip(${doc}/changelog.gz)
endif()
if(EXISTS ${doc}/README)
  file(READ ${doc}/README text)
  check_named("${text}" "the installed README")
  string(REGEX MATCHALL "(^|[^a-z])man [a-z-]+" references "${text}")
  list(TRANSFORM references REPLACE "^.*man " "")
  foreach(page ${references})
    if(NOT EXISTS ${man}/${page}.1.gz)
      string(APPEND failed "the installed README names the page ${page}, which is not installed\n")
    endif()
  endforeach()
  if(text MATCHES "@[A-Z_]+@")
    string(APPEND failed "the installed README holds ${CMAKE_MATCH_0}, which its template left unfilled\n")
  endif()
  if(text MATCHES "build/|\\]\\(|://")
    string(APPEND failed "the installed README shows a build path or a link: ${CMAKE_MATCH_0}\n")
  endif()
endif()

# With CONTROL (the Debian package's control fields, make deb-check), what
# the package asks of a machine, as README.md promises: Depends the C and C++
# runtime, each at the version dpkg-shlibdeps finds in the binaries, and
# python3 and python3-yaml (contest-judge); Suggests librsvg2-bin
# (contest-draw --png) and g++ (contest-judge's C++ submissions); no other
# relation. And its Description names every command, in
# cmake/commands.cmake's tables, whose rows Debian shows as they are only
# behind two spaces.
if(CONTROL)
  file(STRINGS ${CONTROL} fields)
  foreach(relation Pre-Depends Depends Recommends Suggests Enhances)
    set(${relation} "")
    foreach(field ${fields})
      if(field MATCHES "^${relation}: (.*)$")
        set(${relation} ${CMAKE_MATCH_1})
      endif()
    endforeach()
  endforeach()
  string(REPLACE ", " ";" depends "${Depends}")
  list(TRANSFORM depends REPLACE " \\(>= [^)]+\\)$" "" OUTPUT_VARIABLE names)
  list(SORT names)
  list(FILTER depends EXCLUDE REGEX "^[a-z0-9.+-]+ \\(>= [^)]+\\)$")
  # The two with no version are contest-judge's, which any version serves.
  list(REMOVE_ITEM depends python3 python3-yaml)
  if(NOT names STREQUAL "libc6;libgcc-s1;libstdc++6;python3;python3-yaml" OR depends)
    string(APPEND failed "Depends is '${Depends}', not libc6, libgcc-s1 and libstdc++6 at the "
                         "versions found, python3 and python3-yaml\n")
  endif()
  if(NOT Suggests STREQUAL "librsvg2-bin, g++")
    string(APPEND failed "Suggests is '${Suggests}', not librsvg2-bin, g++\n")
  endif()
  # The description: its lines from the field's to the next field's.
  set(description "")
  set(reading NO)
  foreach(field ${fields})
    if(field MATCHES "^Description: ")
      set(reading YES)
    elseif(NOT field MATCHES "^ ")
      set(reading NO)
    endif()
    if(reading)
      string(APPEND description "${field}\n")
    endif()
  endforeach()
  check_named("${description}" "the package's Description")
  # Each task's row and each tool's, shown as they are: two spaces before.
  set(rows ${tools})
  foreach(task ${tasks})
    list(GET TASK_${task}_PROGRAMS 0 first)
    list(APPEND rows ${first})
  endforeach()
  foreach(row ${rows})
    if(NOT description MATCHES "\n  ${row}[ ,]")
      string(APPEND failed "the package's Description has no row of ${row} shown as it is\n")
    endif()
  endforeach()
  if(Pre-Depends OR Recommends OR Enhances)
    string(APPEND failed "relations beside Depends and Suggests: ${Pre-Depends} ${Recommends} ${Enhances}\n")
  endif()
endif()

if(failed)
  message(FATAL_ERROR "${failed}")
endif()
