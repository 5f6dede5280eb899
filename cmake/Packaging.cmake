# SPDX-FileCopyrightText: 2026 The Rollwright developers
# SPDX-License-Identifier: GPL-3.0-or-later
# `cpack -G DEB` in the build folder makes a Debian package of what `cmake --install` puts in place.
set(CPACK_PACKAGE_NAME rollwright)
set(CPACK_PACKAGE_VENDOR "Rollwright")
set(CPACK_PACKAGE_CONTACT "Rollwright maintainers <rollwright@users.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Character maker for Advanced Dungeons And Dragons")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Rolls the six ability scores, applies the race, draws a class the scores and race allow, sets the hit points "
    "and saves the character as a plain-text file. A name generator proposes names from over 8,000 entries.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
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
