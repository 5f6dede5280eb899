// SPDX-FileCopyrightText: 2026 The Rollwright developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "helpers/Utf8.h"
#include "helpers/VisibleText.h"

#include <QTest>

class TestVisibleText : public QObject
{
    Q_OBJECT

private slots:
    void showsWhatCannotBeSeen_data();
    void showsWhatCannotBeSeen();
    void showsBytesThatAreNotUtf8_data();
    void showsBytesThatAreNotUtf8();
};

void TestVisibleText::showsWhatCannotBeSeen_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");

    QTest::newRow("plain") << "Zoë Þórr 🧙.txt"
                           << "Zoë Þórr 🧙.txt";
    QTest::newRow("breaks and a tab") << "a\nb\r\tc"
                                      << "a\\nb\\r\\tc";
    QTest::newRow("a terminal escape") << "\x1b[2J"
                                       << "\\u001b[2J";
    QTest::newRow("Unicode line and paragraph separators") << QStringLiteral("a\u2028b\u2029") << "a\\u2028b\\u2029";
    QTest::newRow("a byte-order mark") << QStringLiteral("\uFEFFAge - 15") << "\\ufeffAge - 15";
    QTest::newRow("left-to-right and right-to-left marks")
        << QStringLiteral("a\u200Eb\u200Fc\u061C") << "a\\u200eb\\u200fc\\u061c";
    QTest::newRow("embeddings and overrides")
        << QStringLiteral("\u202A\u202B\u202C\u202D\u202Etxt.exe") << "\\u202a\\u202b\\u202c\\u202d\\u202etxt.exe";
    QTest::newRow("isolates") << QStringLiteral("\u2066\u2067\u2068\u2069") << "\\u2066\\u2067\\u2068\\u2069";
    QTest::newRow("half of a surrogate pair")
        << QStringLiteral("a") + QChar(0xD83E) + QStringLiteral("b") << "a\\ud83eb";
    // Joiners belong to many scripts and to emoji, and show as what they join.
    QTest::newRow("joiners stay") << QStringLiteral("\u0645\u200C\u0627 👩\u200D💻")
                                  << QStringLiteral("\u0645\u200C\u0627 👩\u200D💻");
}

void TestVisibleText::showsWhatCannotBeSeen()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QCOMPARE(withVisibleControls(text), shown);
}

void TestVisibleText::showsBytesThatAreNotUtf8_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("utf8");

    QTest::newRow("UTF-8") << QByteArray("h\xC3\xA9ros.txt") << QStringLiteral("héros.txt") << true;
    QTest::newRow("Latin-1") << QByteArray("h\xE9ros.txt") << QStringLiteral("h\\xE9ros.txt") << false;
    QTest::newRow("a lone byte at the end") << QByteArray("hero\xFF") << QStringLiteral("hero\\xFF") << false;
    QTest::newRow("overlong") << QByteArray("\xC0\xAF") << QStringLiteral("\\xC0\\xAF") << false;
    QTest::newRow("a surrogate") << QByteArray("\xED\xA0\x80") << QStringLiteral("\\xED\\xA0\\x80") << false;
    QTest::newRow("U+FFFD itself") << QByteArray("\xEF\xBF\xBD") << QStringLiteral("\uFFFD") << true;
    // Qt drops a byte-order mark that opens UTF-8; a name that starts with one is another name.
    QTest::newRow("a byte-order mark first") << QByteArray("\xEF\xBB\xBFhero") << QStringLiteral("\\ufeffhero") << true;
    QTest::newRow("a control byte") << QByteArray("a\x01\xFE") << QStringLiteral("a\\u0001\\xFE") << false;
}

void TestVisibleText::showsBytesThatAreNotUtf8()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, shown);
    QFETCH(bool, utf8);
    QCOMPARE(withVisibleBytes(bytes), shown);
    const std::optional<QString> text = fromUtf8Exactly(bytes);
    QCOMPARE(text.has_value(), utf8);
    if (text)
        QCOMPARE(text->toUtf8(), bytes);
}

QTEST_GUILESS_MAIN(TestVisibleText)
#include "tst_visible_text.moc"
