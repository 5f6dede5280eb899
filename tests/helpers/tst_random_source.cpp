// SPDX-FileCopyrightText: 2026 The Rollwright developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "helpers/RandomSource.h"

#include <QTest>

#include <cmath>

class TestRandomSource : public QObject
{
    Q_OBJECT

private slots:
    void valuesStayInUnitInterval();
    void valuesLieOnTheGridOfTwoToTheMinus32();
    void largestDrawKeepsEveryRangeClosed_data();
    void largestDrawKeepsEveryRangeClosed();
    void reseedsInOneClockTickDiffer();
    void fixedSeedAndClockRepeat();
};

void TestRandomSource::valuesStayInUnitInterval()
{
    ProductionRandomSource random(42, [] { return quint64(7); });
    double sum = 0;
    const int n = 200000;
    for (int i = 0; i < n; ++i) {
        const double x = random.drawUniform();
        QVERIFY(x >= 0.0);
        QVERIFY(x <= largestDraw);
        sum += x;
    }
    // A uniform source averages one half; 5 standard errors of slack.
    QVERIFY(std::abs(sum / n - 0.5) < 5 * std::sqrt(1.0 / 12 / n));
}

void TestRandomSource::valuesLieOnTheGridOfTwoToTheMinus32()
{
    // Every value a multiple of 2^-32, so the largest is 1 - 2^-32 and Int(x * n + 1) never reaches n + 1; and the
    // grid is no coarser than that, or the draws would not be as even as they could be.
    ProductionRandomSource random(2026, [] { return quint64(11); });
    bool oddStepSeen = false;
    for (int i = 0; i < 100000; ++i) {
        if (i % 1000 == 0)
            random.reseedFromClock();
        const double x = random.drawUniform();
        const double steps = x * 0x1p32; // exact: scaling by a power of two
        if (steps != std::floor(steps) || steps < 0 || steps >= 0x1p32)
            QFAIL(qPrintable(QStringLiteral("%1 is no multiple of 2^-32 in [0, 1)").arg(x, 0, 'g', 17)));
        oddStepSeen = oddStepSeen || std::fmod(steps, 2.0) == 1.0;
    }
    QVERIFY(oddStepSeen);
}

void TestRandomSource::largestDrawKeepsEveryRangeClosed_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("first");
    QTest::newRow("class") << 4 << 1;
    QTest::newRow("bank") << 6 << 1;
    QTest::newRow("d10") << 10 << 1;
    QTest::newRow("bank 1 entries") << 1500 << 1;
    QTest::newRow("bank 4 entries") << 1500 << 4501;
    QTest::newRow("bank 6 entries") << 1154 << 7001;
}

void TestRandomSource::largestDrawKeepsEveryRangeClosed()
{
    QFETCH(int, count);
    QFETCH(int, first);
    QCOMPARE(std::floor(largestDraw * count + first), double(first + count - 1));
}

void TestRandomSource::reseedsInOneClockTickDiffer()
{
    ProductionRandomSource random(1, [] { return quint64(123456789); });
    random.reseedFromClock();
    const double a = random.drawUniform();
    random.reseedFromClock();
    const double b = random.drawUniform();
    QVERIFY(a != b);
}

void TestRandomSource::fixedSeedAndClockRepeat()
{
    ProductionRandomSource first(99, [] { return quint64(5); });
    ProductionRandomSource second(99, [] { return quint64(5); });
    for (int i = 0; i < 10; ++i) {
        first.reseedFromClock();
        second.reseedFromClock();
        QCOMPARE(first.drawUniform(), second.drawUniform());
    }
}

QTEST_GUILESS_MAIN(TestRandomSource)
#include "tst_random_source.moc"
