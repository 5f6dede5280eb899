// SPDX-FileCopyrightText: 2026 The Rollwright developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArrayView>
#include <QString>

#include <optional>

// Offset of the first byte that does not start a well-formed UTF-8 sequence (shortest form, no surrogates,
// nothing above U+10FFFF), or nothing.
std::optional<qsizetype> invalidUtf8At(QByteArrayView bytes);

// The text the bytes spell, every character kept, a U+FEFF at the start included; nothing when they are not
// well-formed UTF-8, which Qt would otherwise turn into U+FFFD and so into another text.
std::optional<QString> fromUtf8Exactly(QByteArrayView bytes);
