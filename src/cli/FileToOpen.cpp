// SPDX-FileCopyrightText: 2026 The Rollwright developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/FileToOpen.h"

#include "cli/Command.h"

#include <QFile>

#include <sys/stat.h>

std::optional<QString> fileToOpen(const QStringList& arguments)
{
    QStringList paths = arguments.mid(1);
    if (paths.size() == 2 && paths.first() == QLatin1String("--"))
        paths.removeFirst();
    else if (paths.size() == 1 && paths.first().startsWith(QLatin1Char('-')))
        return std::nullopt; // an option, for the parser to name
    if (paths.size() != 1)
        return std::nullopt;
    const QString& path = paths.first();
    const bool looksLikeAPath = path.contains(QLatin1Char('/')) || path.contains(QLatin1Char('.'));
    // Looked up by its bytes, as the reader opens it: Qt would take a name that starts with ':' for a resource.
    struct stat status;
    if (!looksLikeAPath && ::lstat(QFile::encodeName(path).constData(), &status) != 0)
        return std::nullopt;
    return path;
}

std::variant<CharacterFileContents, int> readFileToOpen(const QString& path)
{
    auto read = readCharacterFile(path);
    if (const auto* failure = std::get_if<CharacterFileFailure>(&read)) {
        const bool refused = failure->kind == CharacterFileFailure::Kind::Refused;
        return report(QLatin1String(), failure->message, refused ? ExitStatus::usage : ExitStatus::failure);
    }
    return std::get<CharacterFileContents>(std::move(read));
}
