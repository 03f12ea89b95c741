# Installing: the program in bin/ (games/ in the Debian package, as its section asks), everything
# it reads in share/wheelix/ (where it looks first, relative to its own place), the desktop entry,
# icons, AppStream file, manual page and the documents a package carries; and a Debian package
# through CPack (`cpack` in the build folder, or `make package`). Install with
# `cmake --install BUILD --strip`: the debugging symbols are most of the program's size.
include(GNUInstallDirs)
set(_share ${CMAKE_INSTALL_DATADIR}/wheelix)
set(WHEELIX_APP_ID org.wheelix.wheelix)
# The project's web site: the AppStream file points software centres at its pages and at the
# screenshots published there (the same pictures as packaging/screenshots/).
set(WHEELIX_WEBSITE "https://wheelix.org" CACHE STRING "The project's web site")
# Who answers for the package. The default is the address the project's own commits are made
# under; a distributor sets their own.
set(WHEELIX_MAINTAINER "Wheelix maintainers <maintainers@users.noreply.c-seed-88d34974.example>"
    CACHE STRING "Maintainer of the Debian package (Name <address>)")

# Where the program goes is decided when installing: bin/ for a plain install, games/ when CPack
# asks for it (Debian puts the programs of its "games" section in /usr/games). The program finds
# share/wheelix from either.
install(CODE "if(NOT DEFINED WHEELIX_PROGRAM_DIR)
  set(WHEELIX_PROGRAM_DIR \"${CMAKE_INSTALL_BINDIR}\")
endif()")
install(TARGETS wheelix RUNTIME DESTINATION "\${WHEELIX_PROGRAM_DIR}")
# The rendered narrations, sounds and reduced fonts (with their licences), then the art, figures
# and texts of the shared assets.
install(DIRECTORY ${WHEELIX_RESOURCES_DIR}/ DESTINATION ${_share})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION ${_share}
        PATTERN "CMakeLists.txt" EXCLUDE PATTERN "narrations" EXCLUDE PATTERN "tools" EXCLUDE
        PATTERN "STYLE.md" EXCLUDE)
# Each game's own art and data, under the same relative names as in the source tree.
file(GLOB _game_asset_dirs LIST_DIRECTORIES true ${CMAKE_SOURCE_DIR}/games/*/assets)
foreach(_d IN LISTS _game_asset_dirs)
  get_filename_component(_game_dir ${_d} DIRECTORY)
  get_filename_component(_game ${_game_dir} NAME)
  install(DIRECTORY ${_d} DESTINATION ${_share}/games/${_game} PATTERN "*.md" EXCLUDE)
endforeach()
# The mark the program looks for to know its installed resources.
install(CODE "file(WRITE \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${_share}/.wheelix-resources\" \"${PROJECT_VERSION}\\n\")")

# The desktop entry starts the program where this install put it, whether that folder is on the
# PATH or not (/usr/games is not on root's, ~/.local/bin not on every user's). Made for each
# install under a name of its own, so that two installs at once (cpack and a test) do not write
# over each other's.
install(CODE "set(WHEELIX_EXEC \"\${CMAKE_INSTALL_PREFIX}/\${WHEELIX_PROGRAM_DIR}/wheelix\")
  string(MD5 _for \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}\")
  set(_entry \"${CMAKE_BINARY_DIR}/packaging/\${_for}/${WHEELIX_APP_ID}.desktop\")
  configure_file(\"${CMAKE_SOURCE_DIR}/packaging/${WHEELIX_APP_ID}.desktop.in\" \"\${_entry}\" @ONLY)
  file(INSTALL DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/applications\"
       TYPE FILE FILES \"\${_entry}\")")
set(WHEELIX_RELEASE_DATE "2026-12-25")
configure_file(${CMAKE_SOURCE_DIR}/packaging/${WHEELIX_APP_ID}.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/packaging/${WHEELIX_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${WHEELIX_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${CMAKE_SOURCE_DIR}/assets/icon/wheelix.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME ${WHEELIX_APP_ID}.svg)
foreach(_s 32 48 64 128 256)
  install(FILES ${CMAKE_BINARY_DIR}/icons/wheelix-${_s}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${_s}x${_s}/apps
          RENAME ${WHEELIX_APP_ID}.png)
endforeach()

# The manual page and the Debian change log, compressed as Debian keeps them (gzip -9n: the
# same bytes on every build).
set(_doc ${CMAKE_INSTALL_DATADIR}/doc/wheelix)
set(_docs_gz "")
foreach(_p wheelix.6 changelog)
  add_custom_command(
    OUTPUT ${CMAKE_BINARY_DIR}/packaging/${_p}.gz
    COMMAND ${CMAKE_COMMAND} -DIN=${CMAKE_SOURCE_DIR}/packaging/${_p}
            -DOUT=${CMAKE_BINARY_DIR}/packaging/${_p}.gz -P ${CMAKE_SOURCE_DIR}/cmake/gzip_doc.cmake
    DEPENDS ${CMAKE_SOURCE_DIR}/packaging/${_p} ${CMAKE_SOURCE_DIR}/cmake/gzip_doc.cmake
    VERBATIM)
  list(APPEND _docs_gz ${CMAKE_BINARY_DIR}/packaging/${_p}.gz)
endforeach()
add_custom_target(package_docs ALL DEPENDS ${_docs_gz})
add_dependencies(wheelix package_docs)
install(FILES ${CMAKE_BINARY_DIR}/packaging/wheelix.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${CMAKE_BINARY_DIR}/packaging/changelog.gz DESTINATION ${_doc}
        RENAME changelog.Debian.gz)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/copyright DESTINATION ${_doc})
# What lintian says of the package that is meant so, each with its reason.
install(FILES ${CMAKE_SOURCE_DIR}/packaging/lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME wheelix)

# The package: only the program and what it reads. CPack builds those itself (below), so the
# `install` step does not build the whole tree (some seventy test programs) first.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY TRUE)
set(CPACK_PACKAGE_NAME wheelix)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${WHEELIX_MAINTAINER}")
set(CPACK_PACKAGE_VENDOR "Wheelix developers")
set(CPACK_PACKAGE_HOMEPAGE_URL "${WHEELIX_WEBSITE}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "learning games for young children with five friends")
file(READ ${CMAKE_SOURCE_DIR}/packaging/description.txt CPACK_PACKAGE_DESCRIPTION)
# The program is its own upstream; the package is its first Debian revision.
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_CUSTOM_INSTALL_VARIABLES "WHEELIX_PROGRAM_DIR=games")
set(CPACK_STRIP_FILES ON)
# libcurl is opened when the first download starts, out of the package tool's sight. The program
# carries its own reduced fonts; only a build made without fontTools draws with the system's.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libcurl4")
if(NOT TARGET program_fonts)
  string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS ", fonts-sil-andika, fonts-nanum")
endif()
# Links (the privacy page, other apps' pages) open through the desktop's opener.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
set(CPACK_GENERATOR DEB)
# Read by cpack itself: builds the program and its resources, in parallel, before installing.
set(WHEELIX_PACKAGE_JOBS "" CACHE STRING "Build jobs when cpack builds the program (empty: all cores)")
configure_file(${CMAKE_SOURCE_DIR}/cmake/cpack_build.cmake.in ${CMAKE_BINARY_DIR}/cpack_build.cmake @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_BINARY_DIR}/cpack_build.cmake)
include(CPack)
