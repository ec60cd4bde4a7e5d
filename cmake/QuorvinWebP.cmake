# libwebp as two interface targets: quorvin_webp (decoding and the demuxer, for the decoders) and
# quorvin_webp_encode (the encoder and the muxer, for tests that make WebP files). A libwebp built
# with CMake (the Windows build) brings its own package; Debian's has pkg-config files only.
find_package(WebP CONFIG QUIET)
add_library(quorvin_webp INTERFACE)
add_library(quorvin_webp_encode INTERFACE)
if(WebP_FOUND)
  target_link_libraries(quorvin_webp INTERFACE WebP::webpdemux WebP::webp)
  target_link_libraries(quorvin_webp_encode INTERFACE WebP::libwebpmux WebP::webp)
else()
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(QUORVIN_WEBP REQUIRED IMPORTED_TARGET libwebpdemux libwebp)
  pkg_check_modules(QUORVIN_WEBP_ENCODE REQUIRED IMPORTED_TARGET libwebpmux libwebp)
  target_link_libraries(quorvin_webp INTERFACE PkgConfig::QUORVIN_WEBP)
  target_link_libraries(quorvin_webp_encode INTERFACE PkgConfig::QUORVIN_WEBP_ENCODE)
endif()
