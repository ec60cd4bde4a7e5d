# libwebp as two interface targets: quorvin_webp (decoding and the demuxer, for the decoders) and
# quorvin_webp_encode (the encoder, for tests that make WebP files). The Windows build's libwebp
# is built with CMake and brings its own package; Debian's has pkg-config files only.
add_library(quorvin_webp INTERFACE)
add_library(quorvin_webp_encode INTERFACE)
if(WIN32)
  find_package(WebP CONFIG REQUIRED)
  target_link_libraries(quorvin_webp INTERFACE WebP::webpdemux WebP::webp)
  target_link_libraries(quorvin_webp_encode INTERFACE WebP::webp)
else()
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(QUORVIN_WEBP REQUIRED IMPORTED_TARGET libwebpdemux libwebp)
  target_link_libraries(quorvin_webp INTERFACE PkgConfig::QUORVIN_WEBP)
  target_link_libraries(quorvin_webp_encode INTERFACE PkgConfig::QUORVIN_WEBP)
endif()
