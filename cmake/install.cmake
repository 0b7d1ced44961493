# What `cmake --install` (make install) puts where, and the Debian package
# CPack makes of the same files (make deb): the programs and the tools in
# bin, their manual pages in share/man/man1 compressed as Debian wants
# (gzip -9n), each task's page man/TASK.1.scd, its programs' but the one
# named TASK links to it, and the installed user's README (packaging/README.in
# with the commands and their pages filled in by cmake/commands.cmake; the
# project's README.md is the source tree's), copyright and changelog in
# share/doc/PROJECT. The target `shipped` builds all of it; uninstall.cmake
# in the build tree removes it again.
include(GNUInstallDirs)
include(${CMAKE_CURRENT_LIST_DIR}/commands.cmake)

get_property(installed_programs TARGET programs PROPERTY MANUALLY_ADDED_DEPENDENCIES)
set(installed_tools contest-gen contest-validate contest-check contest-stress contest-draw)
add_custom_target(shipped ALL)
add_dependencies(shipped programs ${installed_tools})
install(TARGETS ${installed_programs} ${installed_tools} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# contest-judge (judge/run.py), a Python program: a launcher from
# judge/contest-judge.in in bin, its modules in share/PROJECT/judge (the
# judge's modules it imports: every format of FORMATS in judge/formats.py and
# what they share, and scripts/cli.py), found from the launcher's own folder.
set(judge_modules_dir ${CMAKE_INSTALL_DATADIR}/${PROJECT_NAME}/judge)
file(RELATIVE_PATH JUDGE_MODULES /${CMAKE_INSTALL_BINDIR} /${judge_modules_dir})
configure_file(${CMAKE_SOURCE_DIR}/judge/contest-judge.in ${CMAKE_BINARY_DIR}/shipped/contest-judge @ONLY)
install(PROGRAMS ${CMAKE_BINARY_DIR}/shipped/contest-judge DESTINATION ${CMAKE_INSTALL_BINDIR})
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/judge/formats.py)
file(STRINGS ${CMAKE_SOURCE_DIR}/judge/formats.py format_rows REGEX "^    \\(\"[a-z0-9_]+\", ")
set(judge_modules run judging unpack formats folder)
foreach(row ${format_rows})
  string(REGEX REPLACE "^    \\(\"([a-z0-9_]+)\".*" "\\1" module "${row}")
  list(APPEND judge_modules ${module})
endforeach()
list(TRANSFORM judge_modules REPLACE "(.+)" "${CMAKE_SOURCE_DIR}/judge/\\1.py")
install(FILES ${judge_modules} ${CMAKE_SOURCE_DIR}/scripts/cli.py DESTINATION ${judge_modules_dir})

# gzip -9n: the best compression, and no name or time stamp in the header, so
# that the same page gives the same bytes.
set(shipped_dir ${CMAKE_BINARY_DIR}/shipped)
function(ship_gzip source target)
  add_custom_command(OUTPUT ${target} COMMAND sh -c "gzip -9nc \"$0\" > \"$1\"" ${source} ${target}
                     DEPENDS ${source} VERBATIM)
endfunction()

# Every command has a page, whether scdoc builds them or not: configure stops
# with a line naming the page to add (read_commands, for a task's programs).
read_commands(${CMAKE_SOURCE_DIR})
file(GLOB page_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/man/*.1.scd)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${page_sources})
foreach(tool ${installed_tools})
  if(NOT tool IN_LIST COMMAND_TOOLS)
    message(FATAL_ERROR " no manual page covers ${tool}: add man/${tool}.1.scd")
  endif()
endforeach()
if(SCDOC)
  set(shipped_pages)
  set(page_links)
  foreach(name ${TASKS} ${COMMAND_TOOLS})
    ship_gzip(${CMAKE_BINARY_DIR}/man/${name}.1 ${shipped_dir}/man1/${name}.1.gz)
    list(APPEND shipped_pages ${shipped_dir}/man1/${name}.1.gz)
  endforeach()
  # A task's program of another name than the task's links to its page.
  foreach(task ${TASKS})
    foreach(program ${TASK_${task}_PROGRAMS})
      if(NOT program STREQUAL task)
        file(MAKE_DIRECTORY ${shipped_dir}/man1)
        file(CREATE_LINK ${task}.1.gz ${shipped_dir}/man1/${program}.1.gz SYMBOLIC)
        list(APPEND page_links ${shipped_dir}/man1/${program}.1.gz)
      endif()
    endforeach()
  endforeach()
  add_custom_target(shipped-pages DEPENDS ${shipped_pages})
  add_dependencies(shipped-pages man)
  add_dependencies(shipped shipped-pages)
  install(FILES ${shipped_pages} ${page_links} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()

# The installed README, its commands' tables from the registry and the
# pages, made again whenever one of them changes.
add_custom_command(OUTPUT ${shipped_dir}/README
                   COMMAND ${CMAKE_COMMAND} -DSOURCE=${CMAKE_SOURCE_DIR} -DOUTPUT=${shipped_dir}/README
                           -P ${CMAKE_CURRENT_LIST_DIR}/commands.cmake
                   DEPENDS ${CMAKE_SOURCE_DIR}/packaging/README.in ${CMAKE_SOURCE_DIR}/tasks.json
                           ${page_sources} ${CMAKE_CURRENT_LIST_DIR}/commands.cmake
                           ${CMAKE_CURRENT_LIST_DIR}/tasks.cmake
                   VERBATIM)
add_custom_target(shipped-readme DEPENDS ${shipped_dir}/README)
add_dependencies(shipped shipped-readme)

# The changelog in Debian's format, its version this project's.
configure_file(${CMAKE_SOURCE_DIR}/packaging/changelog.in ${shipped_dir}/changelog @ONLY)
ship_gzip(${shipped_dir}/changelog ${shipped_dir}/changelog.gz)
add_custom_target(shipped-changelog DEPENDS ${shipped_dir}/changelog.gz)
add_dependencies(shipped shipped-changelog)
install(FILES ${shipped_dir}/README ${CMAKE_SOURCE_DIR}/packaging/copyright
              ${shipped_dir}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})

# make uninstall: the files of install_manifest.txt, and of the folders only
# those no other package shares: the doc folder and contest-judge's modules'
# (each folder before the one that holds it).
set(uninstall_folders ${CMAKE_INSTALL_DOCDIR} ${judge_modules_dir} ${CMAKE_INSTALL_DATADIR}/${PROJECT_NAME})
configure_file(${CMAKE_CURRENT_LIST_DIR}/uninstall.cmake.in ${CMAKE_BINARY_DIR}/uninstall.cmake @ONLY)

# The Debian package, by `cpack` in the build tree, into build/PRESET/deb.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${PROJECT_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/deb)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# CPack's own install into its staging tree names the one component there is,
# so that it writes install_manifest_Unspecified.txt and leaves the
# install_manifest.txt of make install, which make uninstall reads, alone.
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};${PROJECT_NAME};Unspecified;/")
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "contest-tasks maintainers <maintainers@users.noreply.c-seed-dbf8b65c.example>")
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "programming-contest tasks, each with a fast and a slow program")
# CPack puts the summary on the first line, this under it, a space before
# each line: the tables' lines, with one more, are shown as they are. It
# strips the last line, which the table's final newline leaves empty.
command_table(deb_programs 1 "${COMMAND_TASKS}" "${COMMAND_TASK_WHATS}")
command_table(deb_tools 1 "${COMMAND_TOOLS}" "${COMMAND_TOOL_WHATS}")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Console filters, each reading its input on standard input and writing its
answer on standard output, for each task an efficient program and a slow
reference program that must agree byte for byte:
${deb_programs}.
The problem tools come with them:
${deb_tools}")
# libc6, libstdc++6 and libgcc-s1, as dpkg-shlibdeps finds them in the binaries.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# contest-judge is a Python program that reads problem.yaml by PyYAML.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "python3, python3-yaml")
# contest-draw writes PNG pictures through rsvg-convert; SVG needs nothing.
# contest-judge builds C++ submissions and validators with g++ (and -static
# with the static C and C++ libraries g++ brings); Python ones need none.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "librsvg2-bin, g++")
include(CPack)
