// SPDX-FileCopyrightText: 2026 The Rollwright developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "sheetwindow/SavedCharacterDrop.h"

#include "character/CharacterSheet.h"
#include "helpers/VisibleText.h"

#include <QMimeData>
#include <QUrl>

namespace {

// A name in a box: on one line, and short enough that a pasted novel does not fill the screen.
QString quotedName(const QString& name)
{
    return QLatin1Char('"') + withVisibleControls(name, 60) + QLatin1Char('"');
}

const QString openTitle = QStringLiteral("Open");

} // namespace

std::optional<QString> draggedFile(const QMimeData* data)
{
    if (!data || !data->hasUrls())
        return std::nullopt;
    const QList<QUrl> urls = data->urls();
    if (urls.size() != 1 || !urls.first().isLocalFile())
        return std::nullopt;
    return urls.first().toLocalFile();
}

Message replaceCharacterQuestion(const CharacterSheet& onSheet, const CharacterSheet& inFile)
{
    const QString current = quotedName(onSheet.characterName);
    return {QStringLiteral("Replace %1 on the sheet with %2 from the file \"%3\"? What has not been saved of %1 is "
                           "lost.")
                .arg(current, quotedName(inFile.characterName), withVisibleControls(inFile.fileName)),
            openTitle, MessageStyle::yesNoInformationDefaultNo};
}

Message openFailureMessage(const CharacterFileFailure& failure)
{
    return {failure.message, openTitle, MessageStyle::stop};
}
