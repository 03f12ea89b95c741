# The browser build: the same program compiled by emscripten into a page (scripts/web-build.sh
# configures it). Its libraries come from the web prefix (scripts/web-prefix.sh); the sounds and
# narrations are those a desktop build rendered, since the tools that render them run on the
# build machine.
set(WHEELIX_WEB_PREFIX "" CACHE PATH "The prefix of scripts/web-prefix.sh")
set(WHEELIX_HOST_BUILD "" CACHE PATH "A desktop build folder with the rendered resources")
if(NOT IS_DIRECTORY "${WHEELIX_WEB_PREFIX}/lib")
  message(FATAL_ERROR "WHEELIX_WEB_PREFIX must name the prefix that scripts/web-prefix.sh built")
endif()
if(NOT IS_DIRECTORY "${WHEELIX_HOST_BUILD}/resources/Narrations")
  message(FATAL_ERROR "WHEELIX_HOST_BUILD must name a desktop build with its resources "
                      "(cmake --build build --target narrations program_sounds)")
endif()
# The more-apps catalogue of the page (the desktop's --catalogue): fixed when the page is built.
set(WHEELIX_WEB_CATALOGUE "" CACHE STRING "http(s) address of the page's more-apps catalogue")
if(WHEELIX_WEB_CATALOGUE AND NOT WHEELIX_WEB_CATALOGUE MATCHES "^https?://[^ \"'<>]+$")
  message(FATAL_ERROR "WHEELIX_WEB_CATALOGUE must be an http or https address")
endif()
# emcc takes any flag that begins with -g for a debug level: the desktop's compressed debug
# sections (-gz=zlib) would keep the names and the debug sections in the page's .wasm, more
# than half of it, for every player to download.
foreach(_p COMPILE_OPTIONS LINK_OPTIONS)
  get_directory_property(_o ${_p})
  list(REMOVE_ITEM _o -gz=zlib)
  set_directory_properties(PROPERTIES ${_p} "${_o}")
endforeach()
set(WHEELIX_TESTS OFF)
set(WHEELIX_BENCH OFF)
set(WHEELIX_FUZZ OFF)

list(APPEND CMAKE_PREFIX_PATH "${WHEELIX_WEB_PREFIX}")
list(APPEND CMAKE_FIND_ROOT_PATH "${WHEELIX_WEB_PREFIX}")
find_package(SDL2 2.26 REQUIRED CONFIG)
# SDL2_image reads PNG with its own stb_image, but its package file still asks for libpng:
# there is none, and nothing of it is linked.
add_library(PNG::PNG INTERFACE IMPORTED)
find_package(SDL2_image 2.6 REQUIRED CONFIG)
find_package(SDL2_ttf 2.20 REQUIRED CONFIG)
# The prefix has static libraries only, under their "-static" names.
foreach(_t SDL2::SDL2 SDL2_image::SDL2_image SDL2_ttf::SDL2_ttf)
  if(NOT TARGET ${_t})
    add_library(${_t} INTERFACE IMPORTED)
    target_link_libraries(${_t} INTERFACE ${_t}-static)
  endif()
endforeach()
find_package(box2d 2.4 REQUIRED CONFIG)
find_package(pugixml 1.13 REQUIRED CONFIG)
# Header-only, copied into the prefix from the desktop's package.
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE "${WHEELIX_WEB_PREFIX}/include")
# Emscripten's own OpenAL, over Web Audio.
add_library(OpenAL::OpenAL INTERFACE IMPORTED)
target_link_options(OpenAL::OpenAL INTERFACE -lopenal)
# One thread: nothing may block the page's.
add_library(Threads::Threads INTERFACE IMPORTED)

# What the browser's C++ library lacks of C++20, and the headers emscripten does not ship,
# ahead of the system's own.
include_directories(BEFORE SYSTEM "${CMAKE_SOURCE_DIR}/platform/browser/compat")
add_compile_options(-Wno-deprecated-experimental-coroutine)
# Exceptions are caught as on the desktop (a failing file system is reported, not fatal).
option(WHEELIX_WEB_EXCEPTIONS "Catch C++ exceptions in the browser build" ON)
if(WHEELIX_WEB_EXCEPTIONS)
  add_compile_options(-fexceptions)
  add_link_options(-fexceptions -sDISABLE_EXCEPTION_CATCHING=0)
endif()

# The page's icons, rendered by the desktop build's tool; the program waits for them as the
# desktop one waits for its own.
set(_out ${CMAKE_BINARY_DIR})
set(_icons)
foreach(_s 192 512)
  list(APPEND _icons ${_out}/icons/wheelix-${_s}.png)
endforeach()
add_custom_command(
  OUTPUT ${_icons}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${_out}/icons
  COMMAND ${WHEELIX_HOST_BUILD}/tools/render_icon ${CMAKE_SOURCE_DIR}/assets/icon/wheelix.svg
          ${_out}/icons 192 512
  DEPENDS ${CMAKE_SOURCE_DIR}/assets/icon/wheelix.svg
  COMMENT "Rendering the page's icons"
  VERBATIM)
add_custom_target(icons DEPENDS ${_icons})

function(wheelix_browser_page)
  set(_out ${CMAKE_BINARY_DIR})
  # The files the program reads, packed into one download beside the page: the rendered
  # sounds, the art, and each game's own art under the source tree's names.
  # (SHELL: keeps the repeated flags, which CMake would otherwise fold into one.)
  set(_pack
    "SHELL:--preload-file ${WHEELIX_HOST_BUILD}/resources@/resources"
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
    "SHELL:--exclude-file *.py" "SHELL:--exclude-file *.md")
  file(GLOB _game_assets LIST_DIRECTORIES true ${CMAKE_SOURCE_DIR}/games/*/assets)
  foreach(_a IN LISTS _game_assets)
    file(RELATIVE_PATH _rel ${CMAKE_SOURCE_DIR} ${_a})
    list(APPEND _pack "SHELL:--preload-file ${_a}@/src/${_rel}")
  endforeach()
  target_link_options(wheelix PRIVATE
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
    -lidbfs.js -sFORCE_FILESYSTEM=1
    "-sEXPORTED_RUNTIME_METHODS=['FS','callMain']" -sEXPORTED_FUNCTIONS=['_main','_malloc','_free','_wheelix_storage_flushed']
    "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/platform/browser/page/prelude.js"
    ${_pack})
  # A changed sound or picture packs the files again.
  file(GLOB_RECURSE _packed CONFIGURE_DEPENDS ${WHEELIX_HOST_BUILD}/resources/*
       ${CMAKE_SOURCE_DIR}/assets/* ${CMAKE_SOURCE_DIR}/games/*/assets/*)
  set_target_properties(wheelix PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${_out}
    LINK_DEPENDS "${CMAKE_SOURCE_DIR}/platform/browser/page/prelude.js;${_packed}")

  # The page, its manifest, the service worker with the list of what it keeps, and the icons.
  set(_page ${CMAKE_SOURCE_DIR}/platform/browser/page)
  file(GLOB _privacy CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/privacy/*)
  # Rewritten only when the address changes, so that the page is written again then.
  file(CONFIGURE OUTPUT ${_out}/catalogue.stamp CONTENT "${WHEELIX_WEB_CATALOGUE}\n")
  add_custom_command(
    OUTPUT ${_out}/index.html ${_out}/manifest.webmanifest ${_out}/service-worker.js
    COMMAND ${CMAKE_COMMAND} -DPAGE=${_page} -DOUT=${_out} -DVERSION=${PROJECT_VERSION}
            -DCATALOGUE=${WHEELIX_WEB_CATALOGUE}
            -P ${CMAKE_SOURCE_DIR}/cmake/browser_page.cmake
    DEPENDS wheelix icons ${_page}/index.html ${_page}/manifest.webmanifest
            ${_page}/service-worker.js ${CMAKE_SOURCE_DIR}/cmake/browser_page.cmake ${_privacy}
            ${_out}/catalogue.stamp
    COMMENT "Writing the page and its offline list"
    VERBATIM)
  add_custom_target(page ALL DEPENDS ${_out}/index.html)
endfunction()
