# stb_rect_pack (header-only): the reference of the sheet builder benchmark.
find_path(STB_INCLUDE_DIR stb_rect_pack.h PATH_SUFFIXES stb REQUIRED)
target_include_directories(veltor-bench PRIVATE "${STB_INCLUDE_DIR}")
