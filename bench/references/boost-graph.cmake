# Boost.Graph (header-only): A* and Dijkstra, the references of the path
# search benchmark, and connected_components, that of the AI's candidate
# filter. Its maps are built with the tests' map fixtures (linked in
# bench/CMakeLists.txt).
find_path(BOOST_GRAPH_INCLUDE boost/graph/astar_search.hpp REQUIRED)
target_include_directories(veltor-bench SYSTEM PRIVATE "${BOOST_GRAPH_INCLUDE}")
