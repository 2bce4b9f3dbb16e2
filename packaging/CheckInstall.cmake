# cmake -DBUILD_DIR=<build> -P CheckInstall.cmake
# Installs into a scratch prefix, checks the files, then builds the .deb into a scratch folder and
# has lintian check it: its errors fail the test.
cmake_minimum_required(VERSION 3.24)
set(scratch "${BUILD_DIR}/packaging-check")
file(REMOVE_RECURSE "${scratch}")
execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix "${scratch}/prefix"
                RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${rc}")
endif()
foreach(f bin/corvane share/applications/corvane.desktop share/icons/hicolor/scalable/apps/corvane.svg
          share/corvane/manual/index.htm share/doc/corvane/copyright share/doc/corvane/changelog.gz
          share/man/man1/corvane.1.gz)
  if(NOT EXISTS "${scratch}/prefix/${f}")
    message(FATAL_ERROR "not installed: ${f}")
  endif()
endforeach()
execute_process(COMMAND cpack -G DEB -B "${scratch}/deb" WORKING_DIRECTORY "${BUILD_DIR}"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
file(GLOB debs "${scratch}/deb/*.deb")
if(NOT rc EQUAL 0 OR NOT debs)
  message(FATAL_ERROR "cpack -G DEB failed: ${out}")
endif()
# What the program loads or starts at run time, which the library scan cannot see: the database
# drivers (the server's for Engine=PostgreSQL), xdg-email for mail, the fonts the printed reports
# are laid out in.
execute_process(COMMAND dpkg-deb -f ${debs} Depends OUTPUT_VARIABLE depends RESULT_VARIABLE rc)
string(REGEX REPLACE "[ \n]*\\([^)]*\\)" "" depends "${depends}") # versions
string(REGEX REPLACE "[ \n]" "" depends "${depends}")
string(REPLACE "," ";" depends "${depends}")
foreach(needed libqt6sql6-sqlite libqt6sql6-psql xdg-utils fonts-liberation)
  if(NOT needed IN_LIST depends)
    message(FATAL_ERROR "the package does not depend on ${needed}: Depends is ${depends}")
  endif()
endforeach()
find_program(LINTIAN lintian)
if(NOT LINTIAN)
  message(FATAL_ERROR "lintian is missing: scripts/install-deps installs it")
endif()
execute_process(COMMAND ${LINTIAN} --fail-on error ${debs} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
message(STATUS "lintian:\n${out}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "lintian found errors in the package")
endif()
file(REMOVE_RECURSE "${scratch}")
