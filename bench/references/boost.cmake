# Boost (header-only parts): the circular buffer, the reference of the ring
# buffer benchmark.
find_path(BOOST_CIRCULAR_BUFFER_INCLUDE boost/circular_buffer.hpp REQUIRED)
target_include_directories(veltor-bench SYSTEM PRIVATE "${BOOST_CIRCULAR_BUFFER_INCLUDE}")
