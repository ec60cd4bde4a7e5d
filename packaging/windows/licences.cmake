# Writes LICENSES.txt: Quorvin's own licence, then every statically linked library's Debian
# copyright file (which holds its licence text), then the LGPL-3.0 and the GPL-3.0 it builds on.
#   cmake -DOUT=... -DCOPYRIGHT=packaging/copyright -P licences.cmake
set(packages libqt6core6 libqt6svg6 libjpeg62-turbo libpng16-16 zlib1g libgif7 libwebp7)
file(READ "${COPYRIGHT}" text)
set(out "Quorvin\n=======\n\n${text}\n")
foreach(package IN LISTS packages)
  set(file "/usr/share/doc/${package}/copyright")
  if(NOT EXISTS "${file}")
    message(FATAL_ERROR "${file} is missing: install ${package}")
  endif()
  file(READ "${file}" text)
  string(APPEND out "\n\n${package} (linked statically)\n==========\n\n${text}\n")
endforeach()
foreach(licence LGPL-3 GPL-3)
  file(READ "/usr/share/common-licenses/${licence}" text)
  string(APPEND out "\n\n${licence}.0\n==========\n\n${text}\n")
endforeach()
file(WRITE "${OUT}" "${out}")
