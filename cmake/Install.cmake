# What `cmake --install` puts under the prefix, in the places desktops look (XDG), and the
# Debian package CPack makes of it (scripts/package).
install(TARGETS driftwalk RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/ DESTINATION ${CMAKE_INSTALL_DATADIR}/driftwalk)
install(FILES ${PROJECT_SOURCE_DIR}/dist/driftwalk.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/dist/driftwalk.svg
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

