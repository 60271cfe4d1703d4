# The Windows program's resources: its icon at every size the shell draws it (made from the
# same pictures as the desktop icons on Linux), its version, and the IPA fonts beside it.

find_program(VELMORA_ICOTOOL icotool REQUIRED)  # Debian's icoutils
set(VELMORA_ICON_SIZES 16 24 32 48 64 128 256)
set(VELMORA_ICON_PICTURES "")
foreach(size ${VELMORA_ICON_SIZES})
  list(APPEND VELMORA_ICON_PICTURES ${PROJECT_SOURCE_DIR}/resources/AppIcon${size}.png)
endforeach()
set(VELMORA_ICO ${CMAKE_BINARY_DIR}/packaging/velmora.ico)
add_custom_command(OUTPUT ${VELMORA_ICO}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging
  # The largest as PNG inside the icon file, as Windows keeps it; the others as bitmaps.
  COMMAND ${VELMORA_ICOTOOL} -c -o ${VELMORA_ICO} -r ${PROJECT_SOURCE_DIR}/resources/AppIcon256.png
          ${PROJECT_SOURCE_DIR}/resources/AppIcon16.png ${PROJECT_SOURCE_DIR}/resources/AppIcon24.png
          ${PROJECT_SOURCE_DIR}/resources/AppIcon32.png ${PROJECT_SOURCE_DIR}/resources/AppIcon48.png
          ${PROJECT_SOURCE_DIR}/resources/AppIcon64.png ${PROJECT_SOURCE_DIR}/resources/AppIcon128.png
  DEPENDS ${VELMORA_ICON_PICTURES}
  COMMENT "Making the program's icon"
  VERBATIM)

set(VELMORA_RC ${CMAKE_BINARY_DIR}/packaging/velmora.rc)
configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/velmora.rc.in ${VELMORA_RC} @ONLY)
set_source_files_properties(${VELMORA_RC} PROPERTIES OBJECT_DEPENDS ${VELMORA_ICO})
target_sources(velmora PRIVATE ${VELMORA_RC})

# Windows has no IPA fonts of its own: the program takes them from the fonts folder beside it
# (platform/FontsWindows.cpp), with their license.
set(VELMORA_IPA_FONT_DIR /usr/share/fonts/opentype/ipafont-gothic CACHE PATH "The IPA Gothic fonts to ship")
set(VELMORA_IPA_FONT_DOC /usr/share/doc/fonts-ipafont-gothic CACHE PATH "Their license and readme")
set(VELMORA_FONT_FILES ${VELMORA_IPA_FONT_DIR}/ipag.ttf ${VELMORA_IPA_FONT_DIR}/ipagp.ttf)
foreach(file ${VELMORA_FONT_FILES} ${VELMORA_IPA_FONT_DOC}/copyright)
  if(NOT EXISTS ${file})
    message(FATAL_ERROR "${file} is missing: install the Debian package fonts-ipafont-gothic")
  endif()
endforeach()
add_custom_command(TARGET velmora_data POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E make_directory ${VELMORA_OUTPUT_DIR}/fonts
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${VELMORA_FONT_FILES} ${VELMORA_OUTPUT_DIR}/fonts/
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${VELMORA_IPA_FONT_DOC}/copyright
          ${VELMORA_OUTPUT_DIR}/fonts/IPA_Font_License.txt
  VERBATIM)
