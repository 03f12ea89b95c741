# Writes the page beside the program (cmake -P, after each link): the page with the catalogue's
# address, its manifest, the icon, and the service worker with the list of files it keeps and a version
# that changes with any of them.
cmake_minimum_required(VERSION 3.16)
file(COPY ${PAGE}/manifest.webmanifest DESTINATION ${OUT})
file(READ ${PAGE}/index.html _index)
string(REPLACE "@CATALOGUE@" "${CATALOGUE}" _index "${_index}")
file(WRITE ${OUT}/index.html "${_index}")
file(COPY ${PAGE}/../../../assets/icon/wheelix.svg DESTINATION ${OUT}/icons)
# The privacy pages, which links open in a tab of their own (the packed copies are the program's).
file(COPY ${PAGE}/../../../assets/privacy DESTINATION ${OUT})
file(GLOB _privacy RELATIVE ${OUT} ${OUT}/privacy/*)
list(SORT _privacy)
set(_files index.html manifest.webmanifest wheelix.js wheelix.wasm wheelix.data
           icons/wheelix.svg icons/wheelix-192.png icons/wheelix-512.png ${_privacy})
set(_list "")
set(_hashes "")
foreach(_f IN LISTS _files)
  file(SHA256 ${OUT}/${_f} _h)
  string(APPEND _hashes ${_h})
  string(APPEND _list "'${_f}', ")
endforeach()
string(SHA256 _version "${_hashes}")
string(SUBSTRING ${_version} 0 16 _version)
file(READ ${PAGE}/service-worker.js _sw)
string(REPLACE "@VERSION@" "${VERSION}-${_version}" _sw "${_sw}")
string(REPLACE "@FILES@" "${_list}" _sw "${_sw}")
file(WRITE ${OUT}/service-worker.js "${_sw}")
