# What `cmake --install` puts where; the Debian package (debian/, scripts/package.sh) is made of
# the same install. The game goes to VELMORA_INSTALL_GAMEDIR (bin/, or games/ for Debian), its
# sounds and help page to share/velmora/, where it finds them from its own place; the
# statistics tool to bin/; the desktop finds its menu entry, metadata and icons in share/.
set(VELMORA_APP_ID org.velmora.velmora)
set(VELMORA_RELEASE_DATE 2026-12-15)

install(TARGETS velmora RUNTIME DESTINATION ${VELMORA_INSTALL_GAMEDIR})
install(FILES ${VELMORA_WAVES} DESTINATION ${CMAKE_INSTALL_DATADIR}/velmora)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/Play DESTINATION ${CMAKE_INSTALL_DATADIR}/velmora)
install(TARGETS velmora-stats RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

configure_file(${CMAKE_CURRENT_LIST_DIR}/velmora.desktop.in ${CMAKE_BINARY_DIR}/packaging/${VELMORA_APP_ID}.desktop @ONLY)
# AppStream takes a screenshot only from a web address (a path on the computer is an error),
# so the metadata lists one once VELMORA_SCREENSHOT_URL gives it.
function(velmora_metainfo file screenshot_url)
  set(VELMORA_SCREENSHOTS "")
  if(screenshot_url)
    set(VELMORA_SCREENSHOTS "<screenshots>
    <screenshot type=\"default\">
      <caption>The machine during a play period, with its data panel</caption>
      <image>${screenshot_url}</image>
    </screenshot>
  </screenshots>")
  endif()
  configure_file(${PROJECT_SOURCE_DIR}/packaging/velmora.metainfo.xml.in ${file} @ONLY)
endfunction()
velmora_metainfo(${CMAKE_BINARY_DIR}/packaging/${VELMORA_APP_ID}.metainfo.xml "${VELMORA_SCREENSHOT_URL}")
install(FILES ${CMAKE_BINARY_DIR}/packaging/${VELMORA_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${VELMORA_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 16 24 32 48 64 128 256)
  install(FILES ${PROJECT_SOURCE_DIR}/resources/AppIcon${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME ${VELMORA_APP_ID}.png)
endforeach()

# The manual pages carry the version and the release date.
configure_file(${CMAKE_CURRENT_LIST_DIR}/velmora.6.in ${CMAKE_BINARY_DIR}/packaging/velmora.6 @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/velmora-stats.1.in ${CMAKE_BINARY_DIR}/packaging/velmora-stats.1 @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/packaging/velmora.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${CMAKE_BINARY_DIR}/packaging/velmora-stats.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
# The README with its pages and picture in docs/ beside it, where its links find them.
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/docs/ DESTINATION ${CMAKE_INSTALL_DOCDIR}/docs
        FILES_MATCHING PATTERN "*.md" PATTERN "*.png")

if(VELMORA_TESTS)
  # The desktop's own checkers accept the menu entry and the metadata, without a remark; the
  # metadata also as it is once a screenshot's address is given.
  add_test(NAME desktop_entry_is_valid COMMAND desktop-file-validate ${CMAKE_BINARY_DIR}/packaging/${VELMORA_APP_ID}.desktop)
  velmora_metainfo(${CMAKE_BINARY_DIR}/packaging/with-screenshot/${VELMORA_APP_ID}.metainfo.xml
                   https://velmora.example.org/velmora.png)
  set(remarks "! appstreamcli validate --no-net --pedantic \"$1\" | grep -E '^[EWIP]: ' || { echo remarks above; exit 1; }")
  add_test(NAME appstream_metadata_is_valid
           COMMAND bash -c "${remarks}" -- ${CMAKE_BINARY_DIR}/packaging/${VELMORA_APP_ID}.metainfo.xml)
  add_test(NAME appstream_metadata_with_screenshot_is_valid
           COMMAND bash -c "${remarks}" -- ${CMAKE_BINARY_DIR}/packaging/with-screenshot/${VELMORA_APP_ID}.metainfo.xml)
  # The README, the manual page and --help tell the same keys.
  add_test(NAME keys_documented_alike
           COMMAND bash ${PROJECT_SOURCE_DIR}/tests/packaging/keys_documented.sh $<TARGET_FILE:velmora> ${PROJECT_SOURCE_DIR})

  # The README's and the docs pages' links lead to what they name.
  add_test(NAME doc_links_resolve COMMAND bash ${PROJECT_SOURCE_DIR}/tests/packaging/doc_links.sh ${PROJECT_SOURCE_DIR})

  # The scripts that install what is missing wait for another apt instead of failing at once.
  add_test(NAME apt_waits_for_lock COMMAND bash ${PROJECT_SOURCE_DIR}/tests/packaging/apt_waits_for_lock.sh ${PROJECT_SOURCE_DIR})
  set_tests_properties(apt_waits_for_lock PROPERTIES SKIP_RETURN_CODE 77)

  # The Debian packages, built as a distribution builds them (a release build with LTO, some
  # minutes): once, for the checks that need them.
  add_test(NAME debian_package_builds COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/build-package.sh ${CMAKE_BINARY_DIR}/package)
  set_tests_properties(debian_package_builds PROPERTIES FIXTURES_SETUP debian_package TIMEOUT 1800)
  add_test(NAME debian_package_is_lintian_clean
           COMMAND bash -c "lintian --pedantic -I -E --fail-on error,warning,info,pedantic \"$1\"/velmora_*.changes" --
                   ${CMAKE_BINARY_DIR}/package)
  add_test(NAME e2e_installed_program COMMAND bash ${PROJECT_SOURCE_DIR}/tests/packaging/installed_program.sh ${CMAKE_BINARY_DIR})
  set_tests_properties(debian_package_is_lintian_clean e2e_installed_program PROPERTIES FIXTURES_REQUIRED debian_package)
  # Alone, as the other end-to-end checks, so its real-time pauses are not starved.
  set_tests_properties(e2e_installed_program PROPERTIES TIMEOUT 300 RUN_SERIAL TRUE)
  # All of the package kind (cmake/TestLabels.cmake), the installed program's play too: it needs
  # the packages, which only these build.
  velmora_label(package desktop_entry_is_valid appstream_metadata_is_valid appstream_metadata_with_screenshot_is_valid
                keys_documented_alike doc_links_resolve apt_waits_for_lock debian_package_builds
                debian_package_is_lintian_clean e2e_installed_program)
endif()
