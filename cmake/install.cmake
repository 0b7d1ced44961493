# What `cmake --install` (make install) puts where, and the Debian package
# CPack makes of the same files (make deb): the programs and the tools in
# bin, their manual pages in share/man/man1 compressed as Debian wants
# (gzip -9n), a program without a page of its own (a slow program) a link to
# its task's page, and the installed user's README (packaging/README: the
# commands and their pages; the project's README.md is the source tree's),
# copyright and changelog in share/doc/PROJECT. The target `shipped` builds
# all of it; uninstall.cmake in the build tree removes it again.
include(GNUInstallDirs)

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

if(SCDOC)
  file(GLOB page_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/man/*.1.scd)
  set(page_names)
  set(shipped_pages)
  set(page_links)
  foreach(source ${page_sources})
    get_filename_component(name ${source} NAME)
    string(REGEX REPLACE "\\.1\\.scd$" "" name ${name})
    list(APPEND page_names ${name})
    ship_gzip(${CMAKE_BINARY_DIR}/man/${name}.1 ${shipped_dir}/man1/${name}.1.gz)
    list(APPEND shipped_pages ${shipped_dir}/man1/${name}.1.gz)
  endforeach()
  # A program without a page links to the page of the longest name it
  # begins with before a '-' (seqcount-slow to seqcount), which covers it.
  foreach(program ${installed_programs} ${installed_tools})
    set(page ${program})
    while(NOT page IN_LIST page_names AND page MATCHES "-")
      string(REGEX REPLACE "-[^-]*$" "" page ${page})
    endwhile()
    if(NOT page IN_LIST page_names)
      message(FATAL_ERROR "no manual page covers ${program}")
    endif()
    if(NOT page STREQUAL program)
      file(MAKE_DIRECTORY ${shipped_dir}/man1)
      file(CREATE_LINK ${page}.1.gz ${shipped_dir}/man1/${program}.1.gz SYMBOLIC)
      list(APPEND page_links ${shipped_dir}/man1/${program}.1.gz)
    endif()
  endforeach()
  add_custom_target(shipped-pages DEPENDS ${shipped_pages})
  add_dependencies(shipped-pages man)
  add_dependencies(shipped shipped-pages)
  install(FILES ${shipped_pages} ${page_links} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()

# The changelog in Debian's format, its version this project's.
configure_file(${CMAKE_SOURCE_DIR}/packaging/changelog.in ${shipped_dir}/changelog @ONLY)
ship_gzip(${shipped_dir}/changelog ${shipped_dir}/changelog.gz)
add_custom_target(shipped-changelog DEPENDS ${shipped_dir}/changelog.gz)
add_dependencies(shipped shipped-changelog)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/README ${CMAKE_SOURCE_DIR}/packaging/copyright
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
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "three programming-contest tasks, each with a fast and a slow program")
# CPack puts the summary on the first line, this under it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Six console filters, each reading its input on standard input and writing
its answer on standard output: seqcount counts the subsequences that spell
the pattern words a, aba, abacaba, ...; textpos answers queries between
positions and word numbers in a text edited one character at a time;
nearest names, for each point, another point at the smallest Manhattan
distance. Each task has an efficient program and a slow reference program
that must agree byte for byte.
.
The problem tools come with them: contest-gen writes seeded inputs,
contest-validate checks an input is well-formed, contest-check judges a
nearest answer, contest-stress runs a task's two programs against each
other, contest-draw pictures an input, and contest-judge judges
submissions on every case of a problem package and prints the verdicts.")
# libc6, libstdc++6 and libgcc-s1, as dpkg-shlibdeps finds them in the binaries.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# contest-judge is a Python program that reads problem.yaml by PyYAML.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "python3, python3-yaml")
# contest-draw writes PNG pictures through rsvg-convert; SVG needs nothing.
# contest-judge builds C++ submissions and validators with g++ (and -static
# with the static C and C++ libraries g++ brings); Python ones need none.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "librsvg2-bin, g++")
include(CPack)
