# spdlog: the reference of the log latency benchmark.
find_package(spdlog REQUIRED)
target_link_libraries(veltor-bench PRIVATE spdlog::spdlog)
