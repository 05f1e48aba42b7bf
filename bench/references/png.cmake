# libpng and libspng: the references of the PNG decoder benchmark.
find_package(PNG REQUIRED)
pkg_check_modules(SPNG REQUIRED IMPORTED_TARGET spng)
target_link_libraries(veltor-bench PRIVATE PNG::PNG PkgConfig::SPNG)
