# The Debian package: `cpack -G DEB` in the release build folder makes
# velmora_<version>_<arch>.deb with the game under /usr/games (its window module in
# /usr/lib/velmora), its assets under
# /usr/share/velmora, a desktop entry and an icon the game renders of its own archer.

install(TARGETS velmora RUNTIME DESTINATION games)
install(TARGETS velmora_window LIBRARY DESTINATION lib/velmora)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION share/velmora/assets)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/velmora.desktop DESTINATION share/applications)
# The icon is a screenshot of the archer's scene, taken while packaging (SDL's off-screen
# driver when there is no display).
install(CODE "
  set(icon \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/share/icons/hicolor/512x512/apps/velmora.png\")
  file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/share/icons/hicolor/512x512/apps\")
  if(NOT DEFINED ENV{DISPLAY} OR \"\$ENV{DISPLAY}\" STREQUAL \"\")
    set(ENV{SDL_VIDEODRIVER} offscreen)
  endif()
  execute_process(COMMAND \"$<TARGET_FILE:velmora>\" screenshot --scene Icon --size 512x512 --frames 3
                          --assets \"${CMAKE_SOURCE_DIR}/assets\" --out \"\${icon}\"
                  RESULT_VARIABLE shot OUTPUT_QUIET ERROR_QUIET)
  if(NOT shot EQUAL 0 OR NOT EXISTS \"\${icon}\")
    message(FATAL_ERROR \"the icon could not be rendered (velmora screenshot: \${shot})\")
  endif()
")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velmora)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Velmora developers <velmora@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "physics archery game: cut the ropes, save the princess")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Beyond the libraries dpkg-shlibdeps finds: the font, and a GL driver that also runs
# without a GPU.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, libgl1-mesa-dri")
set(CPACK_STRIP_FILES ON)
include(CPack)
