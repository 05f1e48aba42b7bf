# nlohmann-json (header-only): the reference of the command record benchmark.
find_package(nlohmann_json REQUIRED)
target_link_libraries(veltor-bench PRIVATE nlohmann_json::nlohmann_json)
