# Pictures made in memory (tests/codecs/fixtures.h, webp_fixture.h) and the hostile inputs built
# on them (hostile_inputs.h): used by the codec tests and by the benchmarks, so included from both.
if(NOT TARGET quorvin_codecs_fixtures)
  add_library(quorvin_codecs_fixtures STATIC
    ${CMAKE_CURRENT_LIST_DIR}/exif_fixture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/fixtures.cpp
    ${CMAKE_CURRENT_LIST_DIR}/hostile_inputs.cpp
    ${CMAKE_CURRENT_LIST_DIR}/webp_fixture.cpp)
  target_include_directories(quorvin_codecs_fixtures PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(quorvin_codecs_fixtures PUBLIC quorvin_codecs quorvin_core
    JPEG::JPEG PNG::PNG GIF::GIF ZLIB::ZLIB quorvin_webp_encode)
endif()
