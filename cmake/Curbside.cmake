# Shared build settings and the helpers every module's CMakeLists uses.

add_library(curbside_options INTERFACE)
target_compile_options(curbside_options INTERFACE -Wall -Wextra -Wpedantic -Werror
  -Wno-missing-field-initializers)
# GCC 12 at -O3 reports overlapping copies inside std::string's own joins (operator+ of short
# strings) that cannot happen: a known false warning of that compiler, which would fail the
# optimised builds of correct code. Kept as a warning, not an error, and only there.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
   AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(curbside_options INTERFACE -Wno-error=restrict)
endif()
target_include_directories(curbside_options INTERFACE ${PROJECT_SOURCE_DIR})
target_compile_definitions(curbside_options INTERFACE
  CURBSIDE_VERSION="${PROJECT_VERSION}"
  CURBSIDE_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
if(CURBSIDE_SANITIZE)
  target_compile_options(curbside_options INTERFACE
    -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all)
  target_link_options(curbside_options INTERFACE -fsanitize=address,undefined)
endif()

# curbside_library(NAME [DEPS ...]): a static library from every .cpp below the calling folder.
function(curbside_library name)
  cmake_parse_arguments(A "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_link_libraries(${name} PUBLIC curbside_options ${A_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE curbside_options ${A_DEPS})
  endif()
endfunction()

# curbside_test(NAME [COUNTING_NEW] [WINDOW_TESTS FILTER] [DEPS ...] [SOURCES ...] [LABELS ...]):
# a GoogleTest program registered with ctest. Without SOURCES it takes every .cpp in the calling
# folder. COUNTING_NEW links the counting allocation functions of tests/support/CountingNew.h.
# WINDOW_TESTS names (as a gtest filter) the tests that open a real window: they run as a ctest
# test of their own, NAME_window, one such at a time, since a second window on the same display
# takes the focus and the first one's game pauses.
function(curbside_test name)
  cmake_parse_arguments(A "COUNTING_NEW" "WINDOW_TESTS" "DEPS;SOURCES;LABELS" ${ARGN})
  if(NOT A_SOURCES)
    file(GLOB A_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  if(NOT A_SOURCES)
    return()  # a test folder still being written
  endif()
  if(A_COUNTING_NEW)
    list(APPEND A_SOURCES ${PROJECT_SOURCE_DIR}/tests/support/CountingNew.cpp)
  endif()
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE curbside_options ${A_DEPS} GTest::gtest GTest::gtest_main)
  set(env "CURBSIDE_ASSETS=${PROJECT_SOURCE_DIR}/assets;SDL_AUDIODRIVER=dummy;LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0")
  if(A_WINDOW_TESTS)
    add_test(NAME ${name} COMMAND ${name} --gtest_brief=1 --gtest_filter=-${A_WINDOW_TESTS})
    add_test(NAME ${name}_window COMMAND ${name} --gtest_brief=1 --gtest_filter=${A_WINDOW_TESTS})
    set_tests_properties(${name}_window PROPERTIES ENVIRONMENT "${env}" LABELS "window;${A_LABELS}"
      RESOURCE_LOCK real_window)
  else()
    add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
  endif()
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}" LABELS "${A_LABELS}")
endfunction()

# curbside_bench(NAME [COUNTING_MALLOC] SOURCES ... [DEPS ...]): a Google Benchmark program.
# COUNTING_MALLOC links the counting allocation functions of bench/support/CountingMalloc.h.
function(curbside_bench name)
  cmake_parse_arguments(A "COUNTING_MALLOC" "" "DEPS;SOURCES" ${ARGN})
  if(A_COUNTING_MALLOC)
    list(APPEND A_SOURCES ${PROJECT_SOURCE_DIR}/bench/support/CountingMalloc.cpp)
  endif()
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE curbside_options ${A_DEPS} benchmark::benchmark)
endfunction()

# curbside_game_sources(VAR folder...): the .cpp files of game/<folder> (recursively), for tests
# and tools that build a subsystem on its own.
function(curbside_game_sources var)
  set(out)
  foreach(f ${ARGN})
    file(GLOB_RECURSE s CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/game/${f}/*.cpp)
    list(APPEND out ${s})
  endforeach()
  set(${var} ${out} PARENT_SCOPE)
endfunction()

# curbside_optimised_program(): the target curbside_optimised, an optimised build of the program
# made beside this build whatever its type, in build/optimised; CURBSIDE_OPTIMISED_BIN names
# it. The tests that run whole levels in the real program run this one, so a debug or sanitizer
# suite does not spend its time in unoptimised game code.
function(curbside_optimised_program)
  # One such build for every preset of the tree (the suites of the presets run one after another).
  set(dir ${PROJECT_SOURCE_DIR}/build/optimised)
  set(CURBSIDE_OPTIMISED_BIN ${dir}/game/curbside PARENT_SCOPE)
  if(TARGET curbside_optimised)
    return()
  endif()
  include(ExternalProject)
  ExternalProject_Add(curbside_optimised
    SOURCE_DIR ${PROJECT_SOURCE_DIR}
    BINARY_DIR ${dir}
    CMAKE_GENERATOR ${CMAKE_GENERATOR}
    CMAKE_ARGS -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCURBSIDE_TESTS=OFF -DCURBSIDE_BENCH=OFF
      -DCURBSIDE_SANITIZE=OFF -DCMAKE_CXX_COMPILER=${CMAKE_CXX_COMPILER}
    BUILD_COMMAND ${CMAKE_COMMAND} --build ${dir} --target curbside --parallel 8
    INSTALL_COMMAND ""
    BUILD_ALWAYS ON
    BUILD_BYPRODUCTS ${dir}/game/curbside)
endfunction()
