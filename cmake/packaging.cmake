# Installs the program as a desktop application (executable, manual page, menu entry, icons,
# AppStream metainfo, copyright and changelog) and packs the installation as a Debian package
# with `cpack`.
include(GNUInstallDirs)

set(PARVEK_APP_ID org.example.parvek_04)
set(PARVEK_PACKAGE_NAME parvek-04)
set(PARVEK_RESOURCES ${PROJECT_SOURCE_DIR}/resources)
set(PARVEK_PACKAGING ${PROJECT_SOURCE_DIR}/packaging)
# Debian keeps a package's copyright and changelog under its package name.
set(PARVEK_PACKAGE_DOC_DIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/${PARVEK_PACKAGE_NAME})

install(TARGETS Parvek_04 RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
parvek_add_man_page(Parvek_04 1 ${PROJECT_SOURCE_DIR}/doc/parvek_04.1.scd)
install(FILES ${PARVEK_RESOURCES}/${PARVEK_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PARVEK_RESOURCES}/${PARVEK_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${PARVEK_RESOURCES}/parvek_04.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/32x32/apps RENAME ${PARVEK_APP_ID}.png)
install(FILES ${PARVEK_RESOURCES}/parvek_04_256.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps RENAME ${PARVEK_APP_ID}.png)

install(FILES ${PARVEK_PACKAGING}/copyright DESTINATION ${PARVEK_PACKAGE_DOC_DIR})
# Compressed as Debian wants it: the best compression, no name or time stamp inside.
set(PARVEK_CHANGELOG ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz)
add_custom_command(
  OUTPUT ${PARVEK_CHANGELOG}
  COMMAND ${GZIP} -9 -n -c ${PARVEK_PACKAGING}/changelog > ${PARVEK_CHANGELOG}
  DEPENDS ${PARVEK_PACKAGING}/changelog
  COMMENT "Compressing the changelog"
  VERBATIM)
add_custom_target(changelog ALL DEPENDS ${PARVEK_CHANGELOG})
install(FILES ${PARVEK_CHANGELOG} DESTINATION ${PARVEK_PACKAGE_DOC_DIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${PARVEK_PACKAGE_NAME})
set(CPACK_PACKAGE_VENDOR "Parvek_04 developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "calculator for the parameters of loudspeaker drivers")
# Debian's control lines stay within 80 columns.
set(CPACK_PACKAGE_DESCRIPTION
    "Parvek_04 turns a hobbyist's measurements of a loudspeaker driver into its\n"
    "small-signal parameters: the equivalent volume Vas by the added-mass method\n"
    "or from the resonance in a closed box, the level Rx and the quality factors\n"
    "Qms, Qes and Qts.")
list(JOIN CPACK_PACKAGE_DESCRIPTION "" CPACK_PACKAGE_DESCRIPTION)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Parvek_04 developers <parvek_04@example.org>")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Found at run time, so dpkg-shlibdeps cannot see them: the family that stands in for the window
# font (through fontconfig) and Qt's own texts in the user's language. (Debian's libqt6gui6 carries
# the X11 platform plugin itself.)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2, qt6-translations-l10n")
include(CPack)
