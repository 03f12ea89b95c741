# Installing: the program in bin/, everything it reads in share/wheelix/ (where it looks first,
# relative to its own place), the desktop entry, icons and AppStream file where desktops find
# them; and a Debian package through CPack (`cpack -G DEB` in the build folder). Install with
# `cmake --install BUILD --strip`: the debugging symbols are most of the program's size.
include(GNUInstallDirs)
set(_share ${CMAKE_INSTALL_DATADIR}/wheelix)

install(TARGETS wheelix RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The rendered narrations, sounds and reduced fonts (with their licences), then the art, figures
# and texts of the shared assets.
install(DIRECTORY ${WHEELIX_RESOURCES_DIR}/ DESTINATION ${_share})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION ${_share}
        PATTERN "CMakeLists.txt" EXCLUDE PATTERN "narrations" EXCLUDE PATTERN "tools" EXCLUDE)
# Each game's own art and data, under the same relative names as in the source tree.
file(GLOB _game_asset_dirs LIST_DIRECTORIES true ${CMAKE_SOURCE_DIR}/games/*/assets)
foreach(_d IN LISTS _game_asset_dirs)
  get_filename_component(_game_dir ${_d} DIRECTORY)
  get_filename_component(_game ${_game_dir} NAME)
  install(DIRECTORY ${_d} DESTINATION ${_share}/games/${_game})
endforeach()
# The mark the program looks for to know its installed resources.
install(CODE "file(WRITE \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${_share}/.wheelix-resources\" \"${PROJECT_VERSION}\\n\")")

install(FILES ${CMAKE_SOURCE_DIR}/packaging/org.wheelix.Wheelix.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/org.wheelix.Wheelix.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${CMAKE_SOURCE_DIR}/assets/icon/wheelix.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME org.wheelix.Wheelix.svg)
foreach(_s 32 48 64 128 256)
  install(FILES ${CMAKE_BINARY_DIR}/icons/wheelix-${_s}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${_s}x${_s}/apps
          RENAME org.wheelix.Wheelix.png)
endforeach()

set(CPACK_PACKAGE_NAME wheelix)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Wheelix developers <dev@wheelix.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Learning games for young children with five friends")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_STRIP_FILES ON)
# libcurl is opened when the first download starts, out of the package tool's sight. The program
# carries its own reduced fonts; only a build made without fontTools draws with the system's.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libcurl4")
if(NOT TARGET program_fonts)
  string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS ", fonts-sil-andika, fonts-nanum")
endif()
set(CPACK_GENERATOR DEB)
include(CPack)
