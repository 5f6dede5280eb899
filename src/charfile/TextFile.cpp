// SPDX-FileCopyrightText: 2026 The Rollwright developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "charfile/TextFile.h"

#include "helpers/VisibleText.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>

namespace {

bool isLineBreak(QChar c)
{
    return c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QChar::LineSeparator ||
           c == QChar::ParagraphSeparator;
}

bool isControl(QChar c)
{
    return c.category() == QChar::Other_Control;
}

// The name box accepts line breaks and passes them on to the file name; the system would accept most of them
// in a name, leaving a file nobody can find again, so they are refused before anything is written.
std::optional<QString> nameProblem(const QString& path)
{
    if (std::any_of(path.begin(), path.end(), isLineBreak))
        return QStringLiteral("The file name holds a line break. Remove it from the file name and save again.");
    const auto control = std::find_if(path.begin(), path.end(), isControl);
    if (control != path.end())
        return QStringLiteral("The file name holds a control character (U+%1). Remove it from the file name and "
                              "save again.")
            .arg(QString::number(control->unicode(), 16).toUpper().rightJustified(4, QLatin1Char('0')));
    return std::nullopt;
}

QString failure(const QString& shownPath, const QString& reason)
{
    return QStringLiteral("Could not save \"%1\".\n%2").arg(shownPath, reason);
}

} // namespace

std::optional<QString> writeTextFile(const QString& path, const QByteArray& bytes)
{
    if (path.isEmpty())
        return QStringLiteral("Could not save: the file name is empty. Type a file name and save again.");
    if (const auto problem = nameProblem(path))
        return failure(withVisibleControls(path), *problem);

    // QFileInfo would leave a name that starts with ':' as it is, taking it for one of Qt's compiled-in resources;
    // the file is written on disk, in the working folder, so that is where the box says it went.
    const QString onDisk = path.startsWith(QLatin1Char('/')) ? path : QDir::currentPath() + QLatin1Char('/') + path;
    const QString shownPath = QFileInfo(onDisk).absoluteFilePath();
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return failure(shownPath, file.errorString());
    // A full disk shows up only when the buffer is flushed, and commit() overlooks a failed flush of its own:
    // flushing here keeps a truncated file from replacing the old one. The destructor discards the temporary file.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return failure(shownPath, reason);
    }
    if (!file.commit())
        return failure(shownPath, file.errorString());
    return std::nullopt;
}
