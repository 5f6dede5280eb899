// SPDX-FileCopyrightText: 2026 The Rollwright developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

#include <optional>

// A folder that many new files are written into, one after another. Each file is written as Save writes one: into
// a temporary file in the folder that is flushed to the disk and only then given its name, so a file either has
// all its bytes or does not exist. A name is never given over a file that exists, even one that appears while the
// bytes are written: a taken stem + extension steps on to stem + " 2" + extension, " 3", and so on.
class NewFileFolder
{
public:
    // Unnamed temporary files leave nothing behind whatever happens to the program; a file system without them
    // gets a hidden named one, renamed without replacing. Named is chosen by itself where needed.
    enum class Temporary
    {
        Unnamed,
        Named,
    };

    struct Result
    {
        // The path written, or the one that could not be written.
        QString path;
        // The system's reason when the file could not be written.
        std::optional<QString> failure;
    };

    explicit NewFileFolder(const QString& path, Temporary temporary = Temporary::Unnamed);
    ~NewFileFolder();
    NewFileFolder(const NewFileFolder&) = delete;
    NewFileFolder& operator=(const NewFileFolder&) = delete;

    // Why no file can be written into the folder (missing, not a folder, not writable), as a sentence naming it,
    // or nothing.
    const std::optional<QString>& problem() const { return problem_; }

    // Writes bytes as a new file named stem + extension, or the first free name after it. A stem that would put
    // the file outside the folder (a slash, a null character, "." or "..") is refused and nothing is written.
    Result write(const QString& stem, const QString& extension, const QByteArray& bytes);

private:
    struct Temp;
    std::optional<QString> openTemporary(Temp& temp);
    int giveName(Temp& temp, const QByteArray& name);

    QString path_;
    int folder_ = -1;
    Temporary temporary_;
    bool renameWithoutReplacing_ = true;
    quint64 temporaryCount_ = 0;
    std::optional<QString> problem_;
    // The number to try first for each name already used in this run, so that the thousandth "Aache" does not
    // knock at the 999 names taken before it.
    QHash<QString, int> nextNumber_;
};
