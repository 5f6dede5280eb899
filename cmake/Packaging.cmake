# SPDX-FileCopyrightText: 2026 The Rollwright developers
# SPDX-License-Identifier: GPL-3.0-or-later
# `cpack -G DEB` in the build folder makes a Debian package of what `cmake --install` puts in place.
include(GNUInstallDirs)

# Debian asks every package for its copyright file and its changelog, gzipped, in share/doc/<package>. Both are
# installed by `cmake --install` too, so any installation says under which licences it may be passed on.
set(ROLLWRIGHT_DOC_DIR ${CMAKE_BINARY_DIR}/packaging)
file(GLOB license_texts CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/LICENSES/*.txt)
add_custom_command(
    OUTPUT ${ROLLWRIGHT_DOC_DIR}/copyright
    COMMAND ${CMAKE_COMMAND} -DDEP5=${CMAKE_SOURCE_DIR}/.reuse/dep5 -DLICENSES_DIR=${CMAKE_SOURCE_DIR}/LICENSES
            -DOUTPUT=${ROLLWRIGHT_DOC_DIR}/copyright -P ${CMAKE_CURRENT_LIST_DIR}/DebianCopyright.cmake
    DEPENDS ${CMAKE_SOURCE_DIR}/.reuse/dep5 ${license_texts} ${CMAKE_CURRENT_LIST_DIR}/DebianCopyright.cmake
    COMMENT "Writing the Debian copyright file from .reuse/dep5 and LICENSES"
    VERBATIM)
# -n leaves the name and time out of the gzip header, so the same changelog always gives the same file.
find_program(GZIP_EXECUTABLE gzip REQUIRED)
add_custom_command(
    OUTPUT ${ROLLWRIGHT_DOC_DIR}/changelog.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/packaging/changelog ${ROLLWRIGHT_DOC_DIR}/changelog
    COMMAND ${GZIP_EXECUTABLE} -9nf ${ROLLWRIGHT_DOC_DIR}/changelog
    DEPENDS ${CMAKE_SOURCE_DIR}/packaging/changelog
    COMMENT "Compressing the changelog"
    VERBATIM)
add_custom_target(rollwright_package_docs ALL
                  DEPENDS ${ROLLWRIGHT_DOC_DIR}/copyright ${ROLLWRIGHT_DOC_DIR}/changelog.gz)
install(FILES ${ROLLWRIGHT_DOC_DIR}/copyright ${ROLLWRIGHT_DOC_DIR}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/rollwright)

set(CPACK_PACKAGE_NAME rollwright)
set(CPACK_PACKAGE_VENDOR "Rollwright")
set(CPACK_PACKAGE_CONTACT "Rollwright maintainers <rollwright@users.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Character maker for Advanced Dungeons And Dragons")
# One line of the package's long description each: Debian shows them as they stand, 80 columns at most.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Rollwright rolls the six ability scores, applies the race, draws a class\n"
    "the scores and race allow, sets the hit points and saves the character as\n"
    "a plain-text file. A name generator proposes names from over 8,000 entries.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# A game aid: Debian files it with the games, whose programs live in /usr/games.
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# dpkg-shlibdeps (dpkg-dev) turns the libraries the program links into Depends: libqt6widgets6 and the rest.
# libqt6gui6 carries the X11 platform plugin itself.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt loads its SVG icon engine as a plugin, which dpkg-shlibdeps cannot see: the window icons are drawn from SVG.
# The PDF sheets are set in DejaVu, loaded from its files by name.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6svg6, fonts-dejavu-core")
# The windows are laid out for "MS Sans Serif" (fonts-wine), with Liberation Sans as the fallback. Qt's Wayland
# platform plugin runs the program natively on a Wayland desktop; without it Qt falls back to X11 there.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-wine, fonts-liberation2, qt6-wayland")

include(CPack)
