# The peak resident memory of this process (tests/hostile/peak_memory.h): used by the hostile
# workflow tests and by the benchmarks that print memory, so included from both.
if(NOT TARGET quorvin_peak_memory)
  add_library(quorvin_peak_memory STATIC ${CMAKE_CURRENT_LIST_DIR}/peak_memory.cpp)
  target_include_directories(quorvin_peak_memory PUBLIC ${PROJECT_SOURCE_DIR})
endif()
