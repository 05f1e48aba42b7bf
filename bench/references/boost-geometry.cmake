# Boost.Geometry (header-only): the reference of the binned rectangle index
# benchmark, its R-tree.
find_package(Boost REQUIRED)
target_link_libraries(veltor-bench PRIVATE Boost::headers)
