# `cmake --install` puts the program in bin/, its read-only data in share/cindel/ (where the
# program looks when no data folder is beside it), and a desktop entry with the program's icon.
include(GNUInstallDirs)

install(TARGETS cindel RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The .keep files only hold empty folders in the repository.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/ DESTINATION ${CMAKE_INSTALL_DATADIR}/cindel PATTERN .keep EXCLUDE)
install(FILES ${PROJECT_SOURCE_DIR}/resources/cindel.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

# The desktop's icon: the picture at the sizes desktops look for, and the drawing for any other size.
foreach(size 16 22 24 32 48 64 128 256)
    install(FILES ${PROJECT_SOURCE_DIR}/resources/icons/hicolor/${size}.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME cindel.png)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/resources/icons/cindel.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
