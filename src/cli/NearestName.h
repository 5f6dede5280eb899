// SPDX-FileCopyrightText: 2026 The Rollwright developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The name among names that the mistyped one most likely meant: one that starts with it, or that a letter or two
// left out, added, changed or swapped turn it into, letter case ignored. Nothing when none is that close, or when
// two are equally close.
std::optional<QString> nearestName(const QString& typed, const QStringList& names);
