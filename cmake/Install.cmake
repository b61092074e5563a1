# What `cmake --install` puts under the prefix, in the places desktops look (XDG), and the
# Debian package CPack makes of it (scripts/package).
install(TARGETS driftwalk RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/ DESTINATION ${CMAKE_INSTALL_DATADIR}/driftwalk)
install(FILES ${PROJECT_SOURCE_DIR}/dist/driftwalk.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/dist/driftwalk.svg
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME driftwalk)
set(CPACK_PACKAGE_VENDOR driftwalk)
set(CPACK_PACKAGE_CONTACT "driftwalk developers <driftwalk@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "casual 3D puzzle game: draw each leader's trail home")
set(CPACK_PACKAGE_DESCRIPTION "Press a leader, drag a trail of dots to its house and let go.
When every leader has a trail they walk at once, collecting the stickmen of
their colour on the way home. Fill every house to win the level.")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time, so dpkg-shlibdeps cannot see them: SDL opens libGL (X11) or libEGL
# (Wayland) for its window, Mesa's drivers draw when there is no other GPU driver, and the
# labels use DejaVu Sans.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1, libegl1, libgl1-mesa-dri, fonts-dejavu-core")
include(CPack)
