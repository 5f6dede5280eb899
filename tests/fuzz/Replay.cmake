# SPDX-FileCopyrightText: 2026 The Rollwright developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Every fuzz target is also built with the ordinary compiler and an ordinary main that replays its hand-written
# seeds and its committed corpus, so the test run keeps each input that once broke a property fixed.
function(rollwright_add_fuzz_replay name)
    add_executable(replay_${name} ${CMAKE_CURRENT_LIST_DIR}/${name}.cpp ${CMAKE_CURRENT_LIST_DIR}/ReplayMain.cpp
                                  ${CMAKE_CURRENT_LIST_DIR}/FuzzInput.h)
    target_link_libraries(replay_${name} PRIVATE ${ARGN})
    add_test(NAME replay_${name} COMMAND replay_${name} ${CMAKE_CURRENT_LIST_DIR}/seeds/${name}
                                                        ${CMAKE_CURRENT_LIST_DIR}/corpus/${name})
    set_tests_properties(replay_${name} PROPERTIES TIMEOUT 300)
endfunction()

rollwright_add_fuzz_replay(fuzz_text_to_number rollwright_helpers)
rollwright_add_fuzz_replay(fuzz_to_int16 rollwright_helpers)
rollwright_add_fuzz_replay(fuzz_number_to_text rollwright_helpers)
rollwright_add_fuzz_replay(fuzz_character_file rollwright_charfile)
rollwright_add_fuzz_replay(fuzz_character_file_read rollwright_charfile)
rollwright_add_fuzz_replay(fuzz_command_line rollwright_cli)
