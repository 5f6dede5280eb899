# SPDX-FileCopyrightText: 2026 The Rollwright developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The hardening Debian builds its packages with (dpkg-buildflags with hardening=+all), in every build rather than
# only when a packager remembers to pass the flags: a stack protector, stack clash probes, control-flow protection,
# checked libc calls, a position-independent program and a global offset table that is read-only once the
# program has started.
option(ROLLWRIGHT_HARDENING "Build with Debian's hardening flags" ON)
if(NOT ROLLWRIGHT_HARDENING)
    return()
endif()

include(CheckPIESupported)
check_pie_supported()
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

add_compile_options(-fstack-protector-strong -fstack-clash-protection -fcf-protection
                    -Wformat -Werror=format-security)
# glibc checks buffer sizes only when the optimiser has worked them out, and warns without it; the sanitizers
# bring checks of their own that the checked calls would bypass.
set(ROLLWRIGHT_FORTIFIED_CONFIGS Release,RelWithDebInfo,MinSizeRel)
if(CMAKE_CXX_FLAGS MATCHES "-fsanitize")
    set(ROLLWRIGHT_FORTIFY OFF)
else()
    set(ROLLWRIGHT_FORTIFY ON)
    add_compile_definitions($<$<CONFIG:${ROLLWRIGHT_FORTIFIED_CONFIGS}>:_FORTIFY_SOURCE=2>)
endif()
add_link_options(LINKER:-z,relro LINKER:-z,now)
