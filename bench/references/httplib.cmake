# cpp-httplib: the server on this machine that the package download
# benchmark fetches from (never linked into the engine).
pkg_check_modules(BENCH_HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
target_link_libraries(veltor-bench PRIVATE PkgConfig::BENCH_HTTPLIB)
