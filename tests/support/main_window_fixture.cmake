# The main window with its real handlers, for tests and benchmarks (main_window_fixture.h): used by
# the app, hostile-file and converter tests and by the benchmarks, so included from both.
if(NOT TARGET quorvin_main_window_fixture)
  add_library(quorvin_main_window_fixture STATIC ${CMAKE_CURRENT_LIST_DIR}/main_window_fixture.cpp)
  target_include_directories(quorvin_main_window_fixture PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(quorvin_main_window_fixture
    PUBLIC quorvin_app quorvin_platform_testing Qt6::Widgets
    PRIVATE Qt6::Test)
endif()
