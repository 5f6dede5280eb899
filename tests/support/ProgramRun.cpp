// SPDX-FileCopyrightText: 2026 The Rollwright developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/ProgramRun.h"

#include <QProcess>

ProgramRun runProcess(const QString& program, const QStringList& arguments, const ProgramStart& start)
{
    QProcess process;
    process.setProcessEnvironment(start.environment);
    process.setWorkingDirectory(start.folder);
    if (!start.outputFile.isEmpty())
        process.setStandardOutputFile(start.outputFile);
    process.start(program, arguments);
    ProgramRun run;
    if (!process.waitForStarted() || !process.waitForFinished(start.timeoutMs)) {
        process.kill();
        process.waitForFinished();
        run.crashed = true;
        return run;
    }
    run.crashed = process.exitStatus() != QProcess::NormalExit;
    run.exitCode = process.exitCode();
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

QProcessEnvironment withoutDisplay(const QString& locale)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY", "LANG", "LC_NUMERIC", "LC_MESSAGES"})
        environment.remove(QString::fromLatin1(name));
    environment.insert(QStringLiteral("LC_ALL"), locale);
    return environment;
}
