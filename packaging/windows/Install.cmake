# Velmora for Windows: one folder with the program, its sounds, the help page, the fonts, the
# licenses, and the README with its pages and picture in docs/; the setup program (NSIS)
# installs it for the user, the zip carries it as it is.
#   cmake --build build/windows --target windows_packages

install(TARGETS velmora velmora-stats RUNTIME DESTINATION .)
install(FILES ${VELMORA_WAVES} DESTINATION .)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/Play DESTINATION .)
install(FILES ${VELMORA_FONT_FILES} DESTINATION fonts)
install(FILES ${VELMORA_IPA_FONT_DOC}/copyright DESTINATION fonts RENAME IPA_Font_License.txt)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.txt)
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION .)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/docs/ DESTINATION docs FILES_MATCHING PATTERN "*.md" PATTERN "*.png")

set(VELMORA_PACKAGE_DIR ${CMAKE_BINARY_DIR}/package)
set(VELMORA_STAGE ${VELMORA_PACKAGE_DIR}/Velmora)
set(VELMORA_SETUP ${VELMORA_PACKAGE_DIR}/velmora-setup-${PROJECT_VERSION}.exe)
set(VELMORA_ZIP ${VELMORA_PACKAGE_DIR}/velmora-${PROJECT_VERSION}-windows.zip)
find_program(VELMORA_MAKENSIS makensis REQUIRED)  # Debian's nsis
# Their paths, one a line, for scripts/build-windows.sh to name at its end.
file(WRITE ${CMAKE_BINARY_DIR}/windows-packages.txt "${VELMORA_SETUP}\n${VELMORA_ZIP}\n")

add_custom_target(windows_packages
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${VELMORA_STAGE}
  COMMAND ${CMAKE_COMMAND} --install ${CMAKE_BINARY_DIR} --prefix ${VELMORA_STAGE}
  COMMAND ${VELMORA_MAKENSIS} -V2 -INPUTCHARSET UTF8
          -DVERSION=${PROJECT_VERSION} -DSTAGE=${VELMORA_STAGE} -DOUTFILE=${VELMORA_SETUP}
          -DICON=${VELMORA_ICO} -DHOMEPAGE=${VELMORA_HOMEPAGE}
          ${PROJECT_SOURCE_DIR}/packaging/windows/velmora.nsi
  COMMAND ${CMAKE_COMMAND} -E rm -f ${VELMORA_ZIP}
  COMMAND ${CMAKE_COMMAND} -E chdir ${VELMORA_PACKAGE_DIR} ${CMAKE_COMMAND} -E tar cf ${VELMORA_ZIP} --format=zip Velmora
  DEPENDS velmora velmora-stats velmora_data
  COMMENT "Making the setup program and the zip"
  VERBATIM)
