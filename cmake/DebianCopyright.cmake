# SPDX-FileCopyrightText: 2026 The Rollwright developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Writes the package's copyright file in Debian's machine-readable format from what `reuse lint` checks: the
# licence of the source files' SPDX headers, the paragraphs of .reuse/dep5 for the files that carry no header
# (their comments become Comment fields), and one License paragraph for each licence they name. Licences Debian
# keeps in /usr/share/common-licenses are named with a pointer there; any other is quoted from LICENSES/.
#
# Usage: cmake -DDEP5=.reuse/dep5 -DLICENSES_DIR=LICENSES -DOUTPUT=copyright -P DebianCopyright.cmake
cmake_minimum_required(VERSION 3.25)

# The copyright and licence every source file's SPDX header names.
set(sources_copyright "2026 The Rollwright developers")
set(sources_license GPL-3.0-or-later)

set(GPL-3.0-or-later_notice
    "This program is free software: you can redistribute it and/or modify it under"
    "the terms of the GNU General Public License as published by the Free Software"
    "Foundation, either version 3 of the License, or (at your option) any later"
    "version."
    ""
    "This program is distributed in the hope that it will be useful, but WITHOUT"
    "ANY WARRANTY<semicolon> without even the implied warranty of MERCHANTABILITY or"
    "FITNESS FOR A PARTICULAR PURPOSE. See the GNU General Public License for more"
    "details."
    ""
    "On Debian systems, the complete text of the GNU General Public License"
    "version 3 can be found in \"/usr/share/common-licenses/GPL-3\".")
set(CC0-1.0_notice
    "To the extent possible under law, the copyright holders have waived all"
    "copyright and related or neighbouring rights to the files under this licence,"
    "as the CC0 1.0 Universal Public Domain Dedication sets out. They are"
    "distributed without any warranty."
    ""
    "On Debian systems, the complete text of the CC0 1.0 Universal Public Domain"
    "Dedication can be found in \"/usr/share/common-licenses/CC0-1.0\".")

foreach(variable DEP5 LICENSES_DIR OUTPUT)
    if(NOT DEFINED ${variable})
        message(FATAL_ERROR "DebianCopyright.cmake needs -D${variable}=...")
    endif()
endforeach()

# Lines become list elements, so semicolons in the texts are kept apart until the file is written.
function(read_lines path out)
    file(READ "${path}" text)
    string(REPLACE ";" "<semicolon>" text "${text}")
    string(REGEX REPLACE "\n$" "" text "${text}")
    string(REPLACE "\n" ";" text "${text}")
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

# A field's value after its first line, from the list named LINES: each line indented by one blank, an empty line
# written as " .".
function(continuation_lines out lines)
    set(text "")
    foreach(line IN LISTS ${lines})
        if(line STREQUAL "")
            string(APPEND text " .\n")
        else()
            string(APPEND text " ${line}\n")
        endif()
    endforeach()
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

set(used_licenses ${sources_license})
set(copyright "")
set(paragraph "")
set(comment "")
set(paragraph_count 0)

# Ends the paragraph read so far: its fields, then the dep5 comments above it as a Comment field.
macro(end_paragraph)
    if(NOT paragraph STREQUAL "")
        string(APPEND copyright "${paragraph}")
        if(comment)
            list(POP_FRONT comment first_comment_line)
            continuation_lines(more_comment_lines comment)
            string(APPEND copyright "Comment: ${first_comment_line}\n${more_comment_lines}")
        endif()
        string(APPEND copyright "\n")
        math(EXPR paragraph_count "${paragraph_count} + 1")
        if(paragraph_count EQUAL 1)
            # After the header, the files that name their licence themselves: the whole tree unless a
            # paragraph below says otherwise.
            string(APPEND copyright "Files: *\nCopyright: ${sources_copyright}\nLicense: ${sources_license}\n"
                                    "Comment: Source files carry this copyright and licence in their SPDX headers.\n\n")
        endif()
    endif()
    set(paragraph "")
    set(comment "")
endmacro()

read_lines("${DEP5}" dep5_lines)
foreach(line IN LISTS dep5_lines)
    if(line MATCHES "^#[ ]?(.*)$")
        list(APPEND comment "${CMAKE_MATCH_1}")
    elseif(line STREQUAL "")
        end_paragraph()
    else()
        string(APPEND paragraph "${line}\n")
        if(line MATCHES "^License: *(.+)$")
            string(REGEX REPLACE "[()]| AND | OR | WITH " ";" ids "${CMAKE_MATCH_1}")
            foreach(id IN LISTS ids)
                string(STRIP "${id}" id)
                if(NOT id STREQUAL "")
                    list(APPEND used_licenses "${id}")
                endif()
            endforeach()
        endif()
    endif()
endforeach()
end_paragraph()

list(REMOVE_DUPLICATES used_licenses)
foreach(id IN LISTS used_licenses)
    set(license_file "${LICENSES_DIR}/${id}.txt")
    if(NOT EXISTS "${license_file}")
        message(FATAL_ERROR "${DEP5} names the licence ${id}, but ${license_file} does not exist")
    endif()
    if(DEFINED ${id}_notice)
        continuation_lines(text ${id}_notice)
    else()
        # Quoted whole, less the template's placeholder copyright line: the Files paragraphs give the holders.
        read_lines("${license_file}" license_lines)
        list(FILTER license_lines EXCLUDE REGEX "^Copyright \\(c\\) <year> <copyright holders>$")
        continuation_lines(text license_lines)
        string(REGEX REPLACE "( \\.\n)+$" "" text "${text}")
        string(REPLACE " .\n .\n" " .\n" text "${text}")
    endif()
    string(APPEND copyright "License: ${id}\n${text}\n")
endforeach()

string(REGEX REPLACE "\n+$" "\n" copyright "${copyright}")
string(REPLACE "<semicolon>" ";" copyright "${copyright}")
file(WRITE "${OUTPUT}" "${copyright}")
