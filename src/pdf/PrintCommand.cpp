// SPDX-FileCopyrightText: 2026 The Rollwright developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "pdf/PrintCommand.h"

#include "charfile/CharacterInput.h"
#include "charfile/OutputFile.h"
#include "helpers/ProgressLine.h"
#include "helpers/VisibleText.h"
#include "pdf/CharacterPdf.h"

#include <QFile>
#include <QTemporaryFile>

#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <variant>

namespace {

const QLatin1String standardOutputName("-");

QString reasonNotWritten(const FileOutcome& outcome)
{
    using Kind = FileOutcome::Kind;
    switch (outcome.kind) {
    case Kind::NotAFile:
        return QStringLiteral("it is %1, which is never replaced").arg(pathKindName(outcome.found));
    case Kind::NotFollowed:
        return QStringLiteral("it is %1 that belongs to another user, in a folder anyone can write to (with the "
                              "sticky bit, as /tmp has), and is not followed there")
            .arg(pathKindName(outcome.found));
    case Kind::Terminal:
        return QStringLiteral("it is a terminal, which is sent no PDF");
    case Kind::Failed:
        return systemErrorText(outcome.error);
    default:
        return QStringLiteral("the name is refused");
    }
}

PrintOutcome notWritten(const FileOutcome& outcome)
{
    const int exitCode = outcome.kind == FileOutcome::Kind::Terminal ? ExitStatus::usage : ExitStatus::failure;
    if (outcome.path == standardOutputName)
        return {exitCode, QStringLiteral("cannot write to standard output: ") + reasonNotWritten(outcome)};
    return {exitCode,
            QStringLiteral("%1: cannot write: %2").arg(withVisibleControls(outcome.path), reasonNotWritten(outcome))};
}

PrintOutcome failed(const CharacterFileFailure& failure)
{
    return {failure.kind == CharacterFileFailure::Kind::Unreadable ? ExitStatus::failure : ExitStatus::usage,
            failure.message};
}

// Writing the PDF over one of its own inputs would lose that character file once the PDF took its place. The
// files are compared as the system finds them, links followed, so another name of the same file counts too.
std::optional<QString> outputIsAnInput(const QStringList& files, const QString& output)
{
    struct stat target = {};
    if (output == standardOutputName || ::stat(QFile::encodeName(output).constData(), &target) != 0 ||
        !S_ISREG(target.st_mode))
        return std::nullopt;
    for (const QString& file : files) {
        struct stat input = {};
        if (!CharacterInput::isStandardInput(file) && ::stat(QFile::encodeName(file).constData(), &input) == 0 &&
            input.st_dev == target.st_dev && input.st_ino == target.st_ino)
            return QStringLiteral("%1: is also one of the character files to print; name another file for the PDF")
                .arg(withVisibleControls(output));
    }
    return std::nullopt;
}

// Where each input is read from, and how messages name it: standard input kept in a temporary file is still
// "standard input".
struct Input
{
    QString path;
    std::optional<QString> shownName;
};

// The characters of every input, one after another in the order given.
class CharacterInputs
{
public:
    explicit CharacterInputs(const QList<Input>& inputs) : inputs_(inputs) {}

    CharacterInput::Next next()
    {
        while (index_ < inputs_.size()) {
            if (!input_)
                input_ = std::make_unique<CharacterInput>(inputs_[index_].path, QLocale(), inputs_[index_].shownName);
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
    const QList<Input>& inputs_;
    qsizetype index_ = 0;
    std::unique_ptr<CharacterInput> input_;
};

// Standard input, which can be read only once, copied into a temporary file where the inputs must be read twice;
// the problem when it cannot be read or kept.
std::optional<PrintOutcome> keepStandardInput(QTemporaryFile& kept)
{
    QFile in;
    const auto cannotKeep = [&] {
        return PrintOutcome{ExitStatus::failure,
                            QStringLiteral("cannot keep standard input to read it twice: ") + kept.errorString()};
    };
    const auto cannotRead = [&] {
        return PrintOutcome{ExitStatus::failure, QStringLiteral("standard input: cannot read: ") + in.errorString()};
    };
    if (!kept.open())
        return cannotKeep();
    if (!in.open(STDIN_FILENO, QIODevice::ReadOnly, QFileDevice::DontCloseHandle))
        return cannotRead();
    for (;;) {
        const QByteArray block = in.read(64 * 1024);
        if (in.error() != QFileDevice::NoError)
            return cannotRead();
        if (block.isEmpty()) {
            if (!kept.flush())
                return cannotKeep();
            return std::nullopt;
        }
        if (kept.write(block) != block.size())
            return cannotKeep();
    }
}

// The first input that cannot be printed, read and let go.
std::optional<CharacterFileFailure> firstUnprintable(const QList<Input>& inputs)
{
    CharacterInputs characters(inputs);
    for (;;) {
        CharacterInput::Next next = characters.next();
        if (std::holds_alternative<CharacterInput::End>(next))
            return std::nullopt;
        if (const auto* failure = std::get_if<CharacterFileFailure>(&next))
            return *failure;
    }
}

// The sheets into the device one character at a time; the first input that cannot be printed, if any.
std::optional<CharacterFileFailure> printSheets(const QList<Input>& inputs, QIODevice* device, PaperSize paper,
                                                ProgressLine& progress)
{
    // The first two characters are read before anything is drawn: the name of the first is the PDF's title when
    // there is no second.
    CharacterInputs characters(inputs);
    CharacterInput::Next first = characters.next();
    if (const auto* failure = std::get_if<CharacterFileFailure>(&first))
        return *failure;
    CharacterInput::Next second = characters.next();
    if (const auto* failure = std::get_if<CharacterFileFailure>(&second))
        return *failure;
    const QString title = std::holds_alternative<CharacterInput::End>(second)
                              ? pdfTitle(std::get<CharacterSheet>(first).characterName)
                              : severalCharactersTitle;
    CharacterPdf pdf(device, paper, title);
    pdf.add(std::get<CharacterSheet>(first));
    for (CharacterInput::Next next = std::move(second); !std::holds_alternative<CharacterInput::End>(next);
         next = characters.next()) {
        progress.update(characters.finished());
        if (const auto* failure = std::get_if<CharacterFileFailure>(&next))
            return *failure;
        pdf.add(std::get<CharacterSheet>(next));
    }
    progress.update(characters.finished());
    pdf.finish();
    return std::nullopt;
}

} // namespace

std::optional<QString> outputNameProblem(const QString& output)
{
    if (output == standardOutputName) {
        // A terminal would show a PDF as pages of binary noise.
        if (::isatty(STDOUT_FILENO))
            return QStringLiteral("writes no PDF to a terminal: send standard output to a file or a program, or "
                                  "name a file with -o");
        return std::nullopt;
    }
    const std::optional<FileOutcome> problem = fileNameProblem(output);
    if (!problem)
        return std::nullopt;
    const QString option =
        QStringLiteral("-o %1").arg(QLatin1Char('"') + withVisibleControls(output) + QLatin1Char('"'));
    switch (problem->kind) {
    case FileOutcome::Kind::EmptyName:
        return QStringLiteral("-o needs the name of the PDF to write, not an empty one");
    case FileOutcome::Kind::LineBreakInName:
        return QStringLiteral("%1: the name holds a line break; name the PDF without one").arg(option);
    case FileOutcome::Kind::ControlCharacterInName:
        return QStringLiteral("%1: the name holds a control character (%2); name the PDF without one")
            .arg(option, codePointName(problem->character));
    default:
        return QStringLiteral("%1: the name holds half of a surrogate pair (%2), which no file name can hold")
            .arg(option, codePointName(problem->character));
    }
}

PrintOutcome printCharacterFiles(const QStringList& files, const QString& output, PaperSize paper,
                                 std::FILE* progressStream)
{
    if (files.isEmpty())
        return {ExitStatus::usage, QStringLiteral("no character file to print")};
    if (files.count(QStringLiteral("-")) > 1)
        return {ExitStatus::usage, QStringLiteral("standard input (-) is named more than once; it can be read once")};
    if (const auto problem = outputNameProblem(output))
        return {ExitStatus::usage, *problem};
    if (const auto problem = outputIsAnInput(files, output))
        return {ExitStatus::usage, *problem};

    // Opened first: a FIFO waits here for its reader, who then sees the end of it whatever happens next.
    const auto file = output == standardOutputName
                          ? std::make_unique<OutputFile>(STDOUT_FILENO)
                          : std::make_unique<OutputFile>(output, OutputFile::Streams::WriteInto);
    if (!file->outcome().written())
        return notWritten(file->outcome());
    QList<Input> inputs;
    for (const QString& path : files)
        inputs.append({path, std::nullopt});
    QTemporaryFile keptInput;
    if (file->isStream()) {
        const qsizetype standardInput = files.indexOf(QStringLiteral("-"));
        if (standardInput >= 0) {
            if (const auto problem = keepStandardInput(keptInput))
                return *problem;
            inputs[standardInput] = {keptInput.fileName(), QStringLiteral("standard input")};
        }
        if (const auto failure = firstUnprintable(inputs))
            return failed(*failure);
    }
    ProgressLine progress(files.size(), sheetsQuietUpTo, "pdf", "sheets", progressStream);
    const auto failure = printSheets(inputs, file->device(), paper, progress);
    progress.finish();
    if (failure)
        return failed(*failure);
    const FileOutcome written = file->commit();
    if (!written.written())
        return notWritten(written);
    return {};
}
