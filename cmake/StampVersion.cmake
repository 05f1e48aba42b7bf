# Writes the source that stamps the project's version and the commit into
# the veltor program. Run at every build (cmake -P) with SOURCE_DIR, VERSION
# and OUTPUT; the file is rewritten only when its text changes, so an
# unchanged commit recompiles nothing.
find_package(Git QUIET)
set(commit "")
set(modified "")
if(GIT_FOUND)
  execute_process(COMMAND "${GIT_EXECUTABLE}" -C "${SOURCE_DIR}" rev-parse --short=12 HEAD
                  OUTPUT_VARIABLE commit OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE failed)
  if(failed)
    set(commit "")
  else()
    execute_process(COMMAND "${GIT_EXECUTABLE}" -C "${SOURCE_DIR}" status --porcelain --untracked-files=no
                    OUTPUT_VARIABLE changes OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    if(NOT changes STREQUAL "")
      set(modified ", modified")
    endif()
  endif()
endif()
if(commit STREQUAL "")
  set(text "${VERSION} (commit unknown)")
else()
  set(text "${VERSION} (commit ${commit}${modified})")
endif()
set(source "// Written by cmake/StampVersion.cmake at build time.\n#include \"Veltor.iOS/Shell/StampedVersion.h\"\n\nnamespace Veltor::iOS {\n\nconst char* StampedVersion() noexcept { return \"${text}\"; }\n\n} // namespace Veltor::iOS\n")
if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" previous)
else()
  set(previous "")
endif()
if(NOT previous STREQUAL source)
  file(WRITE "${OUTPUT}" "${source}")
endif()
