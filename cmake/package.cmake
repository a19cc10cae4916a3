# The Debian package: `cpack -G DEB` in a build tree packs what `cmake --install` installs
# (both programs, the manual pages, the completion, the example configuration) under /usr.

# The package version is the release date of the version line, as year.month.day, read from
# the one place that holds it so that the two cannot drift.
file(STRINGS ${PROJECT_SOURCE_DIR}/lib/velk.h velk_release_line REGEX "kReleaseDate\\[\\] = ")
string(REGEX MATCH "\"([0-9]+) ([A-Za-z]+) ([0-9]+)\"" velk_release_match "${velk_release_line}")
set(velk_months January February March April May June July August September October November December)
list(FIND velk_months "${CMAKE_MATCH_2}" velk_month_index)
if(velk_month_index LESS 0)
  message(FATAL_ERROR "cannot read the release date from lib/velk.h: ${velk_release_line}")
endif()
math(EXPR velk_month "${velk_month_index} + 1")
set(velk_day ${CMAKE_MATCH_1})
string(LENGTH "${velk_day}" velk_day_length)
if(velk_day_length EQUAL 1)
  set(velk_day "0${velk_day}")
endif()
if(velk_month LESS 10)
  set(velk_month "0${velk_month}")
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velk)
set(CPACK_PACKAGE_VERSION "${CMAKE_MATCH_3}.${velk_month}.${velk_day}")
set(CPACK_PACKAGE_VENDOR "Velk")
set(CPACK_PACKAGE_CONTACT "Velk maintainers <velk@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "clean up and pretty print HTML, XHTML and XML")
set(CPACK_PACKAGE_DESCRIPTION
    "velk repairs HTML, XHTML and XML documents with an error-correcting parser, reports every repair with its line and column (as text, JSON Lines or SARIF), and writes the document indented and wrapped. zimmo times a run of any program.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION text)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The C and C++ runtime libraries the programs link, found by dpkg-shlibdeps.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
