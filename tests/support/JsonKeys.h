// SPDX-FileCopyrightText: 2026 The Rollwright developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

// The keys of a line of JSON in the order they stand, which QJsonObject does not keep. Read from the text as it
// stands, so no string value in the line may hold a quoted word followed by a colon.
inline QStringList keysInOrder(const QByteArray& line)
{
    static const QRegularExpression key(QStringLiteral("\"([A-Za-z0-9]+)\":"));
    QStringList keys;
    for (const QRegularExpressionMatch& match : key.globalMatch(QString::fromUtf8(line)))
        keys << match.captured(1);
    return keys;
}
