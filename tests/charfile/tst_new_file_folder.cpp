// SPDX-FileCopyrightText: 2026 The Rollwright developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "NewFileFolder.h"
#include "PrivateMounts.h"
#include "TestFiles.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>

namespace {

QString mountProblem;

using Temporary = NewFileFolder::Temporary;

// Distinct bytes for the n-th file, long enough that a cut-off file would show.
QByteArray contents(int n)
{
    return "   Hero " + QByteArray::number(n) + "   \r\n" + QByteArray(300, 'x') + "\r\n";
}

QStringList entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

void addTemporaryKinds()
{
    QTest::addColumn<Temporary>("temporary");
    QTest::newRow("unnamed temporary files") << Temporary::Unnamed;
    QTest::newRow("named temporary files") << Temporary::Named;
}

} // namespace

class TestNewFileFolder : public QObject
{
    Q_OBJECT

private slots:
    void takenNamesStepOnAndStayUntouched_data() { addTemporaryKinds(); }
    void takenNamesStepOnAndStayUntouched();
    void nameTakenMeanwhileIsNotReplaced_data() { addTemporaryKinds(); }
    void nameTakenMeanwhileIsNotReplaced();
    void namesThatLeaveTheFolderAreRefused_data();
    void namesThatLeaveTheFolderAreRefused();
    void folderThatCannotTakeFilesIsNamed_data();
    void folderThatCannotTakeFilesIsNamed();
    void fullDiskKeepsEveryFileWhole_data() { addTemporaryKinds(); }
    void fullDiskKeepsEveryFileWhole();
};

void TestNewFileFolder::takenNamesStepOnAndStayUntouched()
{
    QFETCH(Temporary, temporary);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(writeFile(dir.filePath(QStringLiteral("Hero.txt")), "old hero"));
    QVERIFY(writeFile(dir.filePath(QStringLiteral("Hero 2.txt")), "old hero 2"));
    QVERIFY(writeFile(dir.filePath(QStringLiteral("Hero 4.txt")), "old hero 4"));
    NewFileFolder folder(dir.path(), temporary);
    QVERIFY(!folder.problem());

    QStringList written;
    for (int n = 1; n <= 3; ++n) {
        const NewFileFolder::Result result = folder.write(QStringLiteral("Hero"), QStringLiteral(".txt"), contents(n));
        QVERIFY2(!result.failure, qPrintable(result.failure.value_or(QString())));
        written << result.path;
    }
    const NewFileFolder::Result other = folder.write(QStringLiteral("Ia"), QStringLiteral(".txt"), contents(4));
    QVERIFY(!other.failure);

    QCOMPARE(written,
             (QStringList{dir.filePath(QStringLiteral("Hero 3.txt")), dir.filePath(QStringLiteral("Hero 5.txt")),
                          dir.filePath(QStringLiteral("Hero 6.txt"))}));
    QCOMPARE(other.path, dir.filePath(QStringLiteral("Ia.txt")));
    QCOMPARE(readFile(dir.filePath(QStringLiteral("Hero.txt"))), QByteArray("old hero"));
    QCOMPARE(readFile(dir.filePath(QStringLiteral("Hero 2.txt"))), QByteArray("old hero 2"));
    QCOMPARE(readFile(dir.filePath(QStringLiteral("Hero 4.txt"))), QByteArray("old hero 4"));
    for (int n = 1; n <= 3; ++n)
        QCOMPARE(readFile(written[n - 1]), contents(n));
    QCOMPARE(readFile(other.path), contents(4));
    // Nothing else, no temporary file left behind.
    QCOMPARE(entries(dir.path()),
             (QStringList{"Hero 2.txt", "Hero 3.txt", "Hero 4.txt", "Hero 5.txt", "Hero 6.txt", "Hero.txt", "Ia.txt"}));
}

void TestNewFileFolder::nameTakenMeanwhileIsNotReplaced()
{
    QFETCH(Temporary, temporary);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    NewFileFolder folder(dir.path(), temporary);
    QVERIFY(!folder.write(QStringLiteral("Hero"), QStringLiteral(".txt"), contents(1)).failure);
    // The name the folder would try next appears from elsewhere, and so does a name it has already used.
    QVERIFY(writeFile(dir.filePath(QStringLiteral("Hero 2.txt")), "someone else's"));

    const NewFileFolder::Result result = folder.write(QStringLiteral("Hero"), QStringLiteral(".txt"), contents(2));

    QVERIFY(!result.failure);
    QCOMPARE(result.path, dir.filePath(QStringLiteral("Hero 3.txt")));
    QCOMPARE(readFile(dir.filePath(QStringLiteral("Hero 2.txt"))), QByteArray("someone else's"));
    QCOMPARE(readFile(dir.filePath(QStringLiteral("Hero.txt"))), contents(1));
    QCOMPARE(readFile(result.path), contents(2));
}

void TestNewFileFolder::namesThatLeaveTheFolderAreRefused_data()
{
    QTest::addColumn<QString>("stem");
    QTest::addColumn<QString>("extension");
    QTest::newRow("parent folder") << "../Hero"
                                   << ".txt";
    QTest::newRow("subfolder") << "party/Hero"
                               << ".txt";
    QTest::newRow("absolute path") << "/tmp/Hero"
                                   << ".txt";
    QTest::newRow("null character") << QStringLiteral("Hero\0/../x") << ".txt";
    QTest::newRow("the parent itself") << ".."
                                       << "";
    QTest::newRow("the folder itself") << "."
                                       << "";
}

void TestNewFileFolder::namesThatLeaveTheFolderAreRefused()
{
    QFETCH(QString, stem);
    QFETCH(QString, extension);
    QTemporaryDir top;
    QVERIFY(top.isValid());
    const QString inside = top.filePath(QStringLiteral("inside"));
    QVERIFY(QDir().mkpath(inside + QStringLiteral("/party")));
    const QStringList before = snapshot(top.path());
    NewFileFolder folder(inside);

    const NewFileFolder::Result result = folder.write(stem, extension, contents(1));

    QVERIFY(result.failure);
    QCOMPARE(snapshot(top.path()), before);
}

void TestNewFileFolder::folderThatCannotTakeFilesIsNamed_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("expected");
    QTest::newRow("missing") << "missing"
                             << "does not exist";
    QTest::newRow("a file, not a folder") << "file"
                                          << "is not a folder";
    QTest::newRow("read-only file system") << "read-only" << systemReason(EROFS);
}

void TestNewFileFolder::folderThatCannotTakeFilesIsNamed()
{
    QFETCH(QString, kind);
    QFETCH(QString, expected);
    QTemporaryDir top;
    QVERIFY(top.isValid());
    const QString path = top.filePath(QStringLiteral("party"));
    TmpfsMount tmpfs;
    if (kind == QLatin1String("file")) {
        QVERIFY(writeFile(path, "not a folder"));
    } else if (kind == QLatin1String("read-only")) {
        if (!mountProblem.isEmpty())
            QSKIP(qPrintable(QStringLiteral("cannot mount a small file system: ") + mountProblem));
        QVERIFY(QDir().mkdir(path));
        QVERIFY2(tmpfs.mountAt(path, 64), qPrintable(systemReason(errno)));
        QVERIFY(tmpfs.makeReadOnly());
    }
    const QStringList before = snapshot(top.path());

    NewFileFolder folder(path);
    const NewFileFolder::Result result = folder.write(QStringLiteral("Hero"), QStringLiteral(".txt"), contents(1));

    QVERIFY(folder.problem());
    QVERIFY2(folder.problem()->contains(QLatin1Char('"') + path + QLatin1Char('"')), qPrintable(*folder.problem()));
    QVERIFY2(folder.problem()->contains(expected), qPrintable(*folder.problem()));
    QVERIFY(result.failure);
    QCOMPARE(snapshot(top.path()), before);
}

void TestNewFileFolder::fullDiskKeepsEveryFileWhole()
{
    QFETCH(Temporary, temporary);
    if (!mountProblem.isEmpty())
        QSKIP(qPrintable(QStringLiteral("cannot mount a small file system: ") + mountProblem));
    QTemporaryDir top;
    QVERIFY(top.isValid());
    const QString path = top.filePath(QStringLiteral("party"));
    QVERIFY(QDir().mkdir(path));
    TmpfsMount tmpfs;
    QVERIFY2(tmpfs.mountAt(path, 64), qPrintable(systemReason(errno)));
    NewFileFolder folder(path, temporary);

    QStringList written;
    std::optional<QString> failure;
    for (int n = 1; n <= 1000 && !failure; ++n) {
        const NewFileFolder::Result result = folder.write(QStringLiteral("Hero"), QStringLiteral(".txt"), contents(n));
        if (result.failure)
            failure = result.failure;
        else
            written << result.path;
    }

    QVERIFY2(failure, "64 KiB took a thousand files");
    QVERIFY2(failure->contains(systemReason(ENOSPC)), qPrintable(*failure));
    QVERIFY(!written.isEmpty());
    for (int n = 1; n <= written.size(); ++n)
        QCOMPARE(readFile(written[n - 1]), contents(n));
    // Only the whole files: the one that did not fit left nothing, not even its temporary file.
    QCOMPARE(entries(path).size(), written.size());
}

int main(int argc, char** argv)
{
    mountProblem = enterPrivateMountNamespace();
    QCoreApplication app(argc, argv);
    TestNewFileFolder test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_new_file_folder.moc"
