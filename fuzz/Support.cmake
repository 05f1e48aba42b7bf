# The in-memory packages, file systems, map fixtures and temporary folders
# the unit tests build their inputs with; the fuzz targets that need a whole
# package or a folder share them, in the fuzz build and in the seed replay
# of the ordinary build alike.
add_library(VeltorFuzzSupport STATIC
  "${CMAKE_SOURCE_DIR}/tests/TestSupport/Worlds/MapFixtures.cpp"
  "${CMAKE_SOURCE_DIR}/tests/TestSupport/Content/MemoryFileSystem.cpp"
  "${CMAKE_SOURCE_DIR}/tests/TestSupport/Content/MemoryPackage.cpp"
  "${CMAKE_SOURCE_DIR}/tests/TestSupport/Graphics/RecordingGraphics.cpp"
  "${CMAKE_SOURCE_DIR}/tests/TestSupport/Files/TempDirectory.cpp"
  "${CMAKE_SOURCE_DIR}/tests/TestSupport/Widgets/TestLayoutContent.cpp")
# The targets below fuzz/ reach the helpers they share (FuzzSupport.h and the
# like) from fuzz/ itself.
target_include_directories(VeltorFuzzSupport PUBLIC "${CMAKE_SOURCE_DIR}/tests" "${CMAKE_SOURCE_DIR}/fuzz")
target_link_libraries(VeltorFuzzSupport PUBLIC Veltor.iOS)
# Targets that draw read the shaders from the source tree, as the tests do.
target_compile_definitions(VeltorFuzzSupport PUBLIC VELTOR_SOURCE_DIR="${CMAKE_SOURCE_DIR}")

# One source below fuzz/ is one target, named after its file; the targets lie
# in folders that follow the sources they exercise.
file(GLOB_RECURSE VELTOR_FUZZ_TARGET_SOURCES CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/fuzz/*.cpp")
list(FILTER VELTOR_FUZZ_TARGET_SOURCES EXCLUDE REGEX "/fuzz/(checks|replay|corpus|dictionaries)/")
# A target is named after its file alone, so two files may not share a name.
set(fuzz_names "")
foreach(source IN LISTS VELTOR_FUZZ_TARGET_SOURCES)
  get_filename_component(fuzz_name "${source}" NAME_WE)
  if(fuzz_name IN_LIST fuzz_names)
    message(FATAL_ERROR "Two fuzz targets are named ${fuzz_name}; ${source} needs another name")
  endif()
  list(APPEND fuzz_names ${fuzz_name})
endforeach()
