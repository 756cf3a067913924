# `cmake --install` puts the program in bin/, its read-only data in share/cindel/ (where the
# program looks when no data folder is beside it), and a desktop entry with the program's icon.
include(GNUInstallDirs)

install(TARGETS cindel RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/ DESTINATION ${CMAKE_INSTALL_DATADIR}/cindel)
install(FILES ${PROJECT_SOURCE_DIR}/resources/cindel.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

# The desktop's icon is the window's own, taken from its XPM rows in the program's resources.
file(READ ${PROJECT_SOURCE_DIR}/resources/icons/ProgramIcons.cpp program_icons)
string(REGEX MATCH "kApplicationIcon\\[\\] = {([^}]*)}" icon_rows "${program_icons}")
set(icon_rows "${CMAKE_MATCH_1}")
string(REGEX REPLACE "\n[ ]+" "\n" icon_rows "${icon_rows}")
string(REGEX REPLACE ",[ \n]*$" "\n" icon_rows "${icon_rows}")
file(WRITE ${CMAKE_BINARY_DIR}/cindel.xpm "/* XPM */\nstatic char *cindel[] = {${icon_rows}};\n")
install(FILES ${CMAKE_BINARY_DIR}/cindel.xpm DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/32x32/apps)
