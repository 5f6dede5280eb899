// SPDX-FileCopyrightText: 2026 The Rollwright developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Replaces the file at path (relative to the working folder) with bytes, all or nothing: the bytes go to a
// temporary file beside it that is renamed over the target only once complete. Returns a text for the user that
// names the path and the reason when that fails, and refuses empty paths and paths holding control characters.
std::optional<QString> writeTextFile(const QString& path, const QByteArray& bytes);
