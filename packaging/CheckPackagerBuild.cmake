# cmake -DSOURCE_DIR=<source> -DBUILD_DIR=<build> -DGENERATOR=<generator> -DCXX=<compiler> -P CheckPackagerBuild.cmake
# A packager's build has the tests and the benchmarks off: it must configure, and the build tool
# must find a way to every file of the program. (Building it would take the suite many minutes.)
cmake_minimum_required(VERSION 3.24)
set(scratch "${BUILD_DIR}/packager-build-check")
file(REMOVE_RECURSE "${scratch}")
execute_process(COMMAND ${CMAKE_COMMAND} -S "${SOURCE_DIR}" -B "${scratch}" -G "${GENERATOR}" -DCMAKE_CXX_COMPILER=${CXX}
                        -DCMAKE_BUILD_TYPE=Release -DCORVANE_TESTS=OFF -DCORVANE_BENCH=OFF
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "configure with CORVANE_TESTS=OFF and CORVANE_BENCH=OFF failed:\n${out}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build "${scratch}" --target corvane -- -n
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the build tool has no way to build the program:\n${out}")
endif()
file(REMOVE_RECURSE "${scratch}")
