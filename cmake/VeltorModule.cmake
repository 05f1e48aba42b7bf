# veltor_module(<name> [DEPENDS <targets>...] [EXCLUDE <regex>...])
#
# A module is a static library of every source below its folder. Sources are
# globbed so that people adding files side by side never touch this file.
function(veltor_module name)
  cmake_parse_arguments(ARG "" "" "DEPENDS;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       "${CMAKE_SOURCE_DIR}/${name}/*.cpp")
  foreach(pattern IN LISTS ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${pattern}")
  endforeach()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}")
  target_link_libraries(${name} PUBLIC ${ARG_DEPENDS})
  veltor_precompile(${name})
  veltor_unity(${name})
endfunction()

# veltor_test_module(<module> [LABELS <labels>...] [COST <cost>] [APART <gtest patterns>...])
#
# One GoogleTest executable per module, from tests/<module>/**.cpp plus the
# shared helpers in tests/TestSupport. LABELS are given to every test of it;
# COST tells CTest how long each of them takes before it has timed a run
# (a fresh build), so that the slow ones start first. The tests that APART
# matches are left out of discovery: they run only as the entries added for
# them by name, with their own environment, locks and processor counts.
function(veltor_test_module module)
  cmake_parse_arguments(ARG "" "COST" "LABELS;APART" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       "${CMAKE_SOURCE_DIR}/tests/${module}/*.cpp")
  if(NOT sources)
    return()
  endif()
  set(target "${module}.Tests")
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE ${module} VeltorTestSupport
                        GTest::gtest GTest::gmock GTest::gtest_main)
  veltor_precompile(${target} HEADERS <gtest/gtest.h>)
  veltor_unity(${target})
  # The tests' own code is checks and set-up, compiled once and run once:
  # optimising it costs more compile time than it saves at run time (-O1
  # took a quarter more compile time of the test batches, about 400 s of
  # processor time in a fresh build, and saved about 70 s in a run of every
  # test). The engine's code under test keeps its optimisation.
  target_compile_options(${target} PRIVATE $<$<CONFIG:RelWithDebInfo>:-O0>)
  # Listing happens when ctest runs, not at build time, so a build stays fast.
  # The discovered tests' properties travel as one flat list, which splits
  # any list value, so each property here has a single value: test programs
  # that need more environment (SDL_VIDEODRIVER) set it themselves.
  set(properties ENVIRONMENT "SDL_AUDIODRIVER=dummy")
  if(ARG_LABELS)
    list(APPEND properties LABELS "${ARG_LABELS}")
  endif()
  if(ARG_COST)
    list(APPEND properties COST "${ARG_COST}")
  endif()
  # A test that only its named entry may run is not discovered at all: a
  # discovered copy that skips unless a variable is set would run a second
  # time beside the named entry whenever a developer exports that variable.
  set(filter)
  if(ARG_APART)
    list(JOIN ARG_APART ":" apart)
    set(filter TEST_FILTER "-${apart}")
  endif()
  # Listing the tests of a sanitizer build's large binaries takes seconds on
  # a busy machine, longer than the default five.
  gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST
                       DISCOVERY_TIMEOUT 120
                       WORKING_DIRECTORY "${CMAKE_BINARY_DIR}"
                       ${filter}
                       PROPERTIES ${properties})
endfunction()

# veltor_precompile(<target> [HEADERS <extra headers>...])
#
# Precompiles the standard and fmt headers that most sources include, so that
# each source no longer parses them again. Only third-party headers go in:
# an engine header here would make every source of the target rebuild when
# it changes. A build with -DVELTOR_PCH=OFF compiles the same sources without
# it, which is how a missing include is found.
function(veltor_precompile target)
  if(NOT VELTOR_PCH)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "HEADERS" ${ARGN})
  target_precompile_headers(${target} PRIVATE
    <algorithm> <array> <cstdint> <functional> <map> <memory> <optional> <set> <span>
    <string> <string_view> <utility> <vector> <fmt/format.h> ${ARG_HEADERS})
endfunction()

# veltor_unity(<target>)
#
# Compiles the target's sources in batches of VELTOR_UNITY_BATCH, each batch
# one translation unit, so that the headers they share are parsed once per
# batch instead of once per source. Sources of one batch share a scope: a
# file's own helpers live in a namespace named after the file (tests) or
# carry names of their own (libraries). With -DVELTOR_UNITY=OFF every source
# compiles alone; `make plain-check` does that for the include check.
function(veltor_unity target)
  if(NOT VELTOR_UNITY)
    return()
  endif()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${VELTOR_UNITY_BATCH})
  # g++ warns of a type with a member of a type that has no linkage (a local
  # class, a lambda) or is in an anonymous namespace unless the type is
  # defined in the main file, as another translation unit could define it
  # again. In a batch every source is an included file, so the coroutine
  # frames of a source's own functions, and of templates it instantiates
  # with its own types, draw that warning although only that source has
  # them. Compiled alone (-DVELTOR_UNITY=OFF, make plain-check) the sources
  # keep the check.
  target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
endfunction()
