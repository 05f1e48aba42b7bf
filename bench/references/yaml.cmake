# libyaml: the reference of the data-tree parser benchmark.
pkg_check_modules(YAML REQUIRED IMPORTED_TARGET yaml-0.1)
target_link_libraries(veltor-bench PRIVATE PkgConfig::YAML)
