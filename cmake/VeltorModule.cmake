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
endfunction()

# veltor_test_module(<module> [LABELS <labels>...])
#
# One GoogleTest executable per module, from tests/<module>/**.cpp plus the
# shared helpers in tests/TestSupport. LABELS are given to every test of it.
function(veltor_test_module module)
  cmake_parse_arguments(ARG "" "" "LABELS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       "${CMAKE_SOURCE_DIR}/tests/${module}/*.cpp")
  if(NOT sources)
    return()
  endif()
  set(target "${module}.Tests")
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE ${module} VeltorTestSupport
                        GTest::gtest GTest::gmock GTest::gtest_main)
  # Listing happens when ctest runs, not at build time, so a build stays fast.
  # The discovered tests' properties travel as one flat list, which splits
  # any list value, so each property here has a single value: test programs
  # that need more environment (SDL_VIDEODRIVER) set it themselves.
  set(properties ENVIRONMENT "SDL_AUDIODRIVER=dummy")
  if(ARG_LABELS)
    list(APPEND properties LABELS "${ARG_LABELS}")
  endif()
  # Listing the tests of a sanitizer build's large binaries takes seconds on
  # a busy machine, longer than the default five.
  gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST
                       DISCOVERY_TIMEOUT 120
                       WORKING_DIRECTORY "${CMAKE_BINARY_DIR}"
                       PROPERTIES ${properties})
endfunction()
