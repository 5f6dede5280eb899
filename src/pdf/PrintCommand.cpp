// SPDX-FileCopyrightText: 2026 The Rollwright developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "pdf/PrintCommand.h"

#include "charfile/CharacterFileReader.h"
#include "helpers/ProgressLine.h"
#include "helpers/VisibleText.h"
#include "pdf/CharacterPdf.h"

#include <QFileInfo>
#include <QSaveFile>

#include <variant>

namespace {

QString cannotWrite(const QString& path, const QString& reason)
{
    return QStringLiteral("%1: cannot write: %2").arg(withVisibleControls(path), reason);
}

PrintOutcome failed(const CharacterFileFailure& failure)
{
    return {failure.kind == CharacterFileFailure::Kind::Unreadable ? ExitStatus::failure : ExitStatus::usage,
            failure.message};
}

// Writing the PDF over one of its own inputs would lose that character file once the PDF took its place.
std::optional<QString> outputIsAnInput(const QStringList& files, const QString& output)
{
    const QString target = QFileInfo(output).canonicalFilePath();
    if (target.isEmpty())
        return std::nullopt;
    for (const QString& file : files) {
        if (QFileInfo(file).canonicalFilePath() == target)
            return QStringLiteral("%1: is also one of the character files to print; name another file for the PDF")
                .arg(withVisibleControls(output));
    }
    return std::nullopt;
}

} // namespace

PrintOutcome printCharacterFiles(const QStringList& files, const QString& output, PaperSize paper,
                                 std::FILE* progressStream)
{
    if (files.isEmpty())
        return {ExitStatus::usage, QStringLiteral("no character file to print")};
    if (const auto problem = outputIsAnInput(files, output))
        return {ExitStatus::usage, *problem};

    // The first file is read before anything is written: its name is the PDF's title when it is the only one.
    auto first = readCharacterFile(files.first());
    if (const auto* failure = std::get_if<CharacterFileFailure>(&first))
        return failed(*failure);

    QSaveFile file(output);
    if (!file.open(QIODevice::WriteOnly))
        return {ExitStatus::failure, cannotWrite(output, file.errorString())};
    const QString title = files.size() == 1 ? pdfTitle(std::get<CharacterFileContents>(first).sheet.characterName)
                                            : severalCharactersTitle;
    ProgressLine progress(files.size(), sheetsQuietUpTo, "pdf", "sheets", progressStream);
    {
        CharacterPdf pdf(&file, paper, title);
        pdf.add(std::get<CharacterFileContents>(first).sheet);
        progress.step();
        for (qsizetype i = 1; i < files.size(); ++i) {
            const auto read = readCharacterFile(files[i]);
            if (const auto* failure = std::get_if<CharacterFileFailure>(&read)) {
                progress.finish();
                file.cancelWriting();
                return failed(*failure);
            }
            pdf.add(std::get<CharacterFileContents>(read).sheet);
            progress.step();
        }
        pdf.finish();
    }
    progress.finish();
    // A full disk shows only when the last buffer is flushed: flushing first keeps commit() from taking a
    // truncated PDF for a whole one.
    if (!file.flush() || !file.commit())
        return {ExitStatus::failure, cannotWrite(output, file.errorString())};
    return {};
}
