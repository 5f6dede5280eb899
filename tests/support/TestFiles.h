// SPDX-FileCopyrightText: 2026 The Rollwright developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

bool writeFile(const QString& path, const QByteArray& bytes);

// The file's bytes, or "<unreadable>".
QByteArray readFile(const QString& path);

// Every entry under folder, hidden ones included, with its size and a hash of its contents: any file added,
// removed or changed, a forgotten temporary file among them, makes a difference.
QStringList snapshot(const QString& folder);

// Every entry under folder, hidden ones included, as its path relative to folder followed by what describe says
// of the entry at path; sorted.
QStringList describedEntries(const QString& folder, const std::function<QString(const QString& path)>& describe);

// "23 bytes <sha1>": enough to tell any two contents apart.
QString sizeAndHash(const QByteArray& bytes);
