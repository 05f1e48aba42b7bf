# Boost.Graph (header-only): A* and Dijkstra, the references of the path
# search benchmark, and connected_components, that of the AI's candidate
# filter. Its maps are built with the tests' map fixtures.
find_path(BOOST_GRAPH_INCLUDE boost/graph/astar_search.hpp REQUIRED)
target_include_directories(veltor-bench SYSTEM PRIVATE "${BOOST_GRAPH_INCLUDE}")
target_sources(veltor-bench PRIVATE "${CMAKE_SOURCE_DIR}/tests/TestSupport/MapFixtures.cpp"
                                    "${CMAKE_SOURCE_DIR}/tests/TestSupport/MemoryPackage.cpp")
