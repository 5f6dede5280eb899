// SPDX-FileCopyrightText: 2026 The Rollwright developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QTest>

// QtTest exits with 0 after QSKIP, so CTest would count a test that could not run where it was run as passed.
// A test that may have to skip does it through ROLLWRIGHT_SKIP and returns exitCodeForCTest() from main; CTest
// knows skippedExitCode as SKIP_RETURN_CODE and shows the test as skipped. A failure still wins over a skip.

inline constexpr int skippedExitCode = 77;

inline bool& someTestSkipped()
{
    static bool skipped = false;
    return skipped;
}

#define ROLLWRIGHT_SKIP(reason)                                                                                        \
    do {                                                                                                               \
        someTestSkipped() = true;                                                                                      \
        QSKIP(reason);                                                                                                 \
    } while (false)

inline int exitCodeForCTest(int failures)
{
    if (failures != 0)
        return failures;
    return someTestSkipped() ? skippedExitCode : 0;
}
