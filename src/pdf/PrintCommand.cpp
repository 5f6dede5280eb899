// SPDX-FileCopyrightText: 2026 The Rollwright developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "pdf/PrintCommand.h"

#include "charfile/CharacterInput.h"
#include "helpers/ProgressLine.h"
#include "helpers/VisibleText.h"
#include "pdf/CharacterPdf.h"

#include <QFileInfo>
#include <QSaveFile>

#include <memory>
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
        if (!CharacterInput::isStandardInput(file) && QFileInfo(file).canonicalFilePath() == target)
            return QStringLiteral("%1: is also one of the character files to print; name another file for the PDF")
                .arg(withVisibleControls(output));
    }
    return std::nullopt;
}

// The characters of every input, one after another in the order given.
class CharacterInputs
{
public:
    explicit CharacterInputs(const QStringList& paths) : paths_(paths) {}

    CharacterInput::Next next()
    {
        while (index_ < paths_.size()) {
            if (!input_)
                input_ = std::make_unique<CharacterInput>(paths_[index_]);
            CharacterInput::Next next = input_->next();
            if (!std::holds_alternative<CharacterInput::End>(next))
                return next;
            input_.reset();
            ++index_;
        }
        return CharacterInput::End{};
    }

    // Inputs read to their end.
    qsizetype finished() const { return index_; }

private:
    const QStringList& paths_;
    qsizetype index_ = 0;
    std::unique_ptr<CharacterInput> input_;
};

} // namespace

PrintOutcome printCharacterFiles(const QStringList& files, const QString& output, PaperSize paper,
                                 std::FILE* progressStream)
{
    if (files.isEmpty())
        return {ExitStatus::usage, QStringLiteral("no character file to print")};
    if (files.count(QStringLiteral("-")) > 1)
        return {ExitStatus::usage, QStringLiteral("standard input (-) is named more than once; it can be read once")};
    if (const auto problem = outputIsAnInput(files, output))
        return {ExitStatus::usage, *problem};

    // The first two characters are read before anything is written: the name of the first is the PDF's title when
    // there is no second.
    CharacterInputs inputs(files);
    CharacterInput::Next first = inputs.next();
    if (const auto* failure = std::get_if<CharacterFileFailure>(&first))
        return failed(*failure);
    CharacterInput::Next second = inputs.next();
    if (const auto* failure = std::get_if<CharacterFileFailure>(&second))
        return failed(*failure);

    QSaveFile file(output);
    if (!file.open(QIODevice::WriteOnly))
        return {ExitStatus::failure, cannotWrite(output, file.errorString())};
    const QString title = std::holds_alternative<CharacterInput::End>(second)
                              ? pdfTitle(std::get<CharacterSheet>(first).characterName)
                              : severalCharactersTitle;
    ProgressLine progress(files.size(), sheetsQuietUpTo, "pdf", "sheets", progressStream);
    {
        CharacterPdf pdf(&file, paper, title);
        pdf.add(std::get<CharacterSheet>(first));
        for (CharacterInput::Next next = std::move(second); !std::holds_alternative<CharacterInput::End>(next);
             next = inputs.next()) {
            progress.update(inputs.finished());
            if (const auto* failure = std::get_if<CharacterFileFailure>(&next)) {
                progress.finish();
                file.cancelWriting();
                return failed(*failure);
            }
            pdf.add(std::get<CharacterSheet>(next));
        }
        progress.update(inputs.finished());
        pdf.finish();
    }
    progress.finish();
    // A full disk shows only when the last buffer is flushed: flushing first keeps commit() from taking a
    // truncated PDF for a whole one.
    if (!file.flush() || !file.commit())
        return {ExitStatus::failure, cannotWrite(output, file.errorString())};
    return {};
}
