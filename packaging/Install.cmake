# What `cmake --install` puts where, and the Debian package made of it (scripts/package.sh).
# The program goes to bin/, its sounds and help page to share/velmora/, where it finds them
# from its own place; the desktop finds its menu entry, metadata and icons in share/.
set(VELMORA_APP_ID org.velmora.velmora)
set(VELMORA_RELEASE_DATE 2026-12-15)

install(TARGETS velmora RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${VELMORA_WAVES} DESTINATION ${CMAKE_INSTALL_DATADIR}/velmora)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/Play DESTINATION ${CMAKE_INSTALL_DATADIR}/velmora)

configure_file(${CMAKE_CURRENT_LIST_DIR}/velmora.desktop.in ${CMAKE_BINARY_DIR}/packaging/${VELMORA_APP_ID}.desktop @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/velmora.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/packaging/${VELMORA_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${VELMORA_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${VELMORA_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 16 24 32 48 64 128 256)
  install(FILES ${PROJECT_SOURCE_DIR}/resources/AppIcon${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME ${VELMORA_APP_ID}.png)
endforeach()
install(FILES ${CMAKE_CURRENT_LIST_DIR}/velmora.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The Debian package. Its library dependencies are read off the program (dpkg-shlibdeps);
# the font is named, as nothing links it. It installs nothing in a home folder, so removing
# it leaves every player's records where they are.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velmora)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Velmora developers")
set(CPACK_PACKAGE_CONTACT "${VELMORA_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "pachislot machine simulator")
set(CPACK_PACKAGE_DESCRIPTION "Velmora is the Japanese pachislot machine \"ベルモラ\" on your desktop: three reels,
a lever and three stop buttons, an internal lottery on each game, BIG, REG and single
bonuses with their JAC games, sound, lamps, counters, a bonus history and a coin graph.
Five players keep their records under their names; the Japanese user interface is that of
the machine's own menu.")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${VELMORA_HOMEPAGE}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-ipafont-gothic")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
include(CPack)

# The desktop's own checkers accept the menu entry and the metadata.
if(VELMORA_TESTS)
  add_test(NAME desktop_entry_is_valid COMMAND desktop-file-validate ${CMAKE_BINARY_DIR}/packaging/${VELMORA_APP_ID}.desktop)
  add_test(NAME appstream_metadata_is_valid
           COMMAND appstreamcli validate --no-net --pedantic ${CMAKE_BINARY_DIR}/packaging/${VELMORA_APP_ID}.metainfo.xml)
  # The scripts that install what is missing wait for another apt instead of failing at once.
  add_test(NAME apt_waits_for_lock COMMAND bash ${PROJECT_SOURCE_DIR}/tests/packaging/apt_waits_for_lock.sh ${PROJECT_SOURCE_DIR})
  set_tests_properties(apt_waits_for_lock PROPERTIES SKIP_RETURN_CODE 77)
endif()
