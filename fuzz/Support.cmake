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
target_include_directories(VeltorFuzzSupport PUBLIC "${CMAKE_SOURCE_DIR}/tests")
target_link_libraries(VeltorFuzzSupport PUBLIC Veltor.iOS)
# Targets that draw read the shaders from the source tree, as the tests do.
target_compile_definitions(VeltorFuzzSupport PUBLIC VELTOR_SOURCE_DIR="${CMAKE_SOURCE_DIR}")

# One source in fuzz/ is one target, named after its file.
file(GLOB VELTOR_FUZZ_TARGET_SOURCES CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/fuzz/*.cpp")
