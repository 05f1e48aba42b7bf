# FreeType: the reference of the text drawing benchmark (rasterising every
# character anew), and the recording platform the engine's side draws into.
pkg_check_modules(BENCH_FREETYPE REQUIRED IMPORTED_TARGET freetype2)
target_link_libraries(veltor-bench PRIVATE PkgConfig::BENCH_FREETYPE)
if(VELTOR_TESTS)
  target_link_libraries(veltor-bench PRIVATE VeltorTestSupport)
endif()
