# The installed game: `cmake --install` puts broody in bin/, its assets in
# share/broody (the executable finds them from its own path), and the files
# a Linux desktop reads: the launcher, the icon at the hicolor sizes, the
# AppStream metainfo and the manual page. `make package` makes a .deb of it
# with CPack.
include(GNUInstallDirs)

set(BROODY_APP_ID "${BROODY_STORE_ID}")
set(BROODY_PACKAGING_DIR ${CMAKE_CURRENT_LIST_DIR})
set(BROODY_PACKAGING_OUT ${PROJECT_BINARY_DIR}/packaging)

configure_file(${BROODY_PACKAGING_DIR}/broody.desktop.in
               ${BROODY_PACKAGING_OUT}/${BROODY_APP_ID}.desktop @ONLY)
configure_file(${BROODY_PACKAGING_DIR}/broody.metainfo.xml.in
               ${BROODY_PACKAGING_OUT}/${BROODY_APP_ID}.metainfo.xml @ONLY)
install(FILES ${BROODY_PACKAGING_OUT}/${BROODY_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${BROODY_PACKAGING_OUT}/${BROODY_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size IN ITEMS 16 24 32 48 64 128 256 512)
  install(FILES ${BROODY_PACKAGING_DIR}/icons/broody-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME broody.png)
endforeach()

install(TARGETS broody RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/broody)

# The manual page is the program's own --help and --version, written by
# help2man when the executable is built; compressed as Debian keeps them.
find_program(HELP2MAN help2man REQUIRED)
find_program(GZIP gzip REQUIRED)
add_custom_command(
  OUTPUT ${BROODY_PACKAGING_OUT}/broody.6.gz
  COMMAND ${HELP2MAN} --no-info --section=6 --name "a casual monster-collecting game"
          --output=${BROODY_PACKAGING_OUT}/broody.6 ${BROODY_RUN}
  COMMAND ${GZIP} -9nf ${BROODY_PACKAGING_OUT}/broody.6
  DEPENDS broody
  COMMENT "Writing the manual page broody.6 from --help"
  VERBATIM)
add_custom_target(broody_manual ALL DEPENDS ${BROODY_PACKAGING_OUT}/broody.6.gz)
install(FILES ${BROODY_PACKAGING_OUT}/broody.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

# Debian wants the copyright and a compressed changelog in the package's doc folder.
add_custom_command(
  OUTPUT ${BROODY_PACKAGING_OUT}/changelog.gz
  COMMAND ${GZIP} -9nc ${BROODY_PACKAGING_DIR}/changelog > ${BROODY_PACKAGING_OUT}/changelog.gz
  DEPENDS ${BROODY_PACKAGING_DIR}/changelog)
add_custom_target(broody_changelog ALL DEPENDS ${BROODY_PACKAGING_OUT}/changelog.gz)
install(FILES ${BROODY_PACKAGING_DIR}/copyright ${BROODY_PACKAGING_OUT}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${BROODY_PACKAGING_DIR}/lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME broody)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME broody)
set(CPACK_PACKAGE_VENDOR Vellanor)
set(CPACK_PACKAGE_CONTACT "Vellanor <${BROODY_SUPPORT_MAIL}>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "casual monster-collecting game")
set(CPACK_PACKAGE_INSTALL_DIRECTORY broody)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${BROODY_SITE_URL}")
# The first line of the package's description is the summary above.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Monsters wander across the player's field; tapping them gives coins\nand eggs, perfumes bring other visitors, and the collection keeps every\nmonster met. Plays in a window or fullscreen, in English and Japanese.")
# The libraries the executable links are found by dpkg-shlibdeps; the font
# every label is drawn with is read from its file at run time.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-noto-cjk)
include(CPack)
