# The Debian package: cpack -G DEB in the build folder writes
# yorne-board_<version>_<arch>.deb. Its dependencies are what dpkg-shlibdeps
# finds for the linked libraries, plus what the program opens only while it
# runs: the libraries it may load on demand, the MeCab dictionary, the
# soundfont for MIDI, the Japanese fonts, Qt's platform plug-ins and the
# icon theme that Qt finds the program's icon through.
set(CPACK_PACKAGE_NAME ${YORNE_PACKAGE_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "YorneBoard")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Fare display board of a Japanese route bus, with the driver's console")
# Debian shows the description as it is: lines under 80 columns.
set(CPACK_PACKAGE_DESCRIPTION
  "A simulator of the fare display board at the front of a Japanese route bus
on which passengers take a numbered ticket when they board. The board shows
the fare of each ticket number stop by stop; a second window, the driver's
console, sets the route, steps stop by stop, doubles the fares at night,
switches the backlight, speaks the announcements and previews the printed
ticket. Comes with sample routes and hy3conv, which converts fare data
between the board's files and CSV, or makes it from a route of a GTFS-JP
feed, yomicheck, which shows how the voice will read a route's
announcements, and routeedit, which edits a route's fares as a table.")
set(CPACK_PACKAGE_HOMEPAGE_URL ${YORNE_HOMEPAGE_URL})
set(CPACK_PACKAGE_CONTACT ${YORNE_PACKAGE_MAINTAINER})
set(CPACK_GENERATOR DEB)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX ${YORNE_PACKAGE_PREFIX})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The libraries opened by their sonames (cmake/lazy-libraries.txt), then
# the data and plug-ins the program reads while it runs.
list(JOIN YORNE_LAZY_LIBRARY_PACKAGES ", " YORNE_DEB_RUNTIME_DEPENDS)
string(APPEND YORNE_DEB_RUNTIME_DEPENDS
  ", mecab-ipadic-utf8, skkdic-extra, espeak-ng-data, timgm6mb-soundfont, fonts-ipafont-gothic, fonts-ipafont-mincho, qt6-qpa-plugins, hicolor-icon-theme")
set(YORNE_DEB_EXTRA_DEPENDS "" CACHE STRING "Further Debian packages the package depends on, comma-separated")
if(YORNE_DEB_EXTRA_DEPENDS)
  string(APPEND YORNE_DEB_RUNTIME_DEPENDS ", ${YORNE_DEB_EXTRA_DEPENDS}")
endif()
set(CPACK_DEBIAN_PACKAGE_DEPENDS ${YORNE_DEB_RUNTIME_DEPENDS})
# Qt's own dialogs in Japanese.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
