# Runs the undefined-shift probe on one bad input with UBSan told to carry
# on (halt_on_error=0): the build's -fno-sanitize-recover must stop it all
# the same, with a failing exit status and the input saved as a crash file.

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/corpus")
file(WRITE "${WORK}/corpus/input" "@")  # 64: a shift by 64 bits
set(ENV{UBSAN_OPTIONS} "halt_on_error=0:print_stacktrace=1")
# Fuzzing from a corpus that holds the input, as fuzz-smoke runs a target
# (libFuzzer keeps no crash file when it only replays single files).
execute_process(COMMAND "${PROBE}" -runs=1 "-artifact_prefix=${WORK}/" "${WORK}/corpus"
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
file(GLOB saved "${WORK}/crash-*")
file(REMOVE_RECURSE "${WORK}")
if(result EQUAL 0)
  message(FATAL_ERROR "the probe exited 0 after undefined behaviour:\n${err}")
endif()
if(NOT err MATCHES "runtime error: shift exponent")
  message(FATAL_ERROR "UBSan did not report the shift:\n${err}")
endif()
if(err MATCHES "carried on")
  message(FATAL_ERROR "the probe carried on past the undefined shift:\n${err}")
endif()
if(NOT saved)
  message(FATAL_ERROR "no crash file kept the input:\n${err}")
endif()
