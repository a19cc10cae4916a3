# What `cmake --install` puts under the prefix: the two programs, their manual pages, the
# bash completion of velk and an example configuration file with the README under share/doc.
include(GNUInstallDirs)

install(TARGETS velk zimmo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_BINARY_DIR}/doc/velk.1 ${PROJECT_SOURCE_DIR}/doc/zimmo.1
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
# bash-completion loads a command's completion on first use from this folder, by its name.
install(FILES ${PROJECT_BINARY_DIR}/doc/velk.bash
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME velk)
install(FILES ${PROJECT_SOURCE_DIR}/doc/velk.conf.example ${PROJECT_SOURCE_DIR}/README.md
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
