// SPDX-FileCopyrightText: 2026 The Rollwright developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// A read-only folder and a full disk are made real with small tmpfs mounts, in a mount namespace of the test
// process alone (and of the programs it starts), so they vanish with it even if a test crashes.

// Enters the namespace; without root a user namespace grants the right to mount. Must run while the process has
// a single thread, so before QTest starts its watchdog. Returns why mounting is not possible, or an empty text.
QString enterPrivateMountNamespace();

// The system's text for an errno value.
QString systemReason(int error);

// Fills the file system holding folder until a write fails for lack of space.
bool fillUp(const QString& folder);

// Unmounts what it mounted when it goes out of scope, passed or failed.
class TmpfsMount
{
public:
    TmpfsMount() = default;
    TmpfsMount(const TmpfsMount&) = delete;
    TmpfsMount& operator=(const TmpfsMount&) = delete;
    ~TmpfsMount();

    bool mountAt(const QString& folder, int kibibytes);
    bool makeReadOnly();

private:
    QString mountedAt;
};
