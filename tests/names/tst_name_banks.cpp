// SPDX-FileCopyrightText: 2026 The Rollwright developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "names/NameBanks.h"

#include <QTest>

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

// Every figure here is recomputed from the compiled table through findEntry, never from the data file, so that a
// wrong edit of the list fails loudly.

namespace {

struct Named
{
    int entry;
    const char* name;
};

const Named withApostrophe[] = {
    {144, "Ak'Amun"},        {414, "Ar'"},       {489, "Arte'"},        {621, "B'jan"},        {1175, "C'sid"},
    {1177, "C'sid"},         {1207, "Caf'es"},   {1208, "Cafe'"},       {1420, "Ch'ian"},      {1421, "Ch'kolrath"},
    {1788, "D'aal"},         {1789, "D'urd"},    {1887, "Darq'ab"},     {2867, "G'Narl"},      {3266, "Guy d'Gax"},
    {3659, "Ibreaka'unoze"}, {3822, "J'Tal"},    {3824, "J'Tal"},       {4027, "K'Ning"},      {4028, "K'Thorr"},
    {4029, "K'tala"},        {4170, "Ki'Alae"},  {4265, "Kr'll"},       {4635, "M'rina"},      {4867, "Maud'dib"},
    {5042, "Mine'"},         {5106, "Moll'ar"},  {5168, "Muad'dib"},    {5423, "O'Bryon"},     {5425, "O'Bryon"},
    {5566, "Ost'Alawego"},   {5963, "R'Stan"},   {6058, "Raven's Bow"}, {6378, "S'Lantheros"}, {6607, "Sh'Olmar"},
    {7048, "T'Ch'aikotta"},  {7455, "Twizzl'r"}, {7551, "Uval a'Baal"}, {7557, "V'nebree"},    {7558, "V'nika"},
    {7977, "X'Oaan"},        {7978, "X'Rae"},    {7979, "X'Tra"},       {8013, "Ya'an"},       {8052, "Ynnd'r"},
};

const Named withHyphen[] = {
    {153, "Al-Rashid"},     {669, "Bam-Bam"},      {1437, "Chao-Li"},       {1933, "Dean-El"},
    {3015, "Gern-y-fhain"}, {3267, "Guy-Fern"},    {3381, "Hast-Ra-Kodi"},  {3550, "Hor-em-akhet"},
    {4031, "Ka-Ron-Tu"},    {4226, "Knick-Knick"}, {4242, "Konat-Kale"},    {4351, "Laissez-Faire"},
    {4434, "Leng-Hioh"},    {4490, "Lin-Quan"},    {5126, "Mor-Am"},        {5406, "Nunoo-Quarcoo"},
    {5909, "Pyro-lite"},    {5966, "Ra-Kul"},      {6641, "Shen-sajitseh"}, {6670, "Shu-wikikik"},
    {7146, "Teh-bor"},      {7659, "Vi-en"},       {7921, "Wood-leg"},      {7922, "Wooden-leg"},
    {8137, "Zhao-Ping"},
};

const Named withInnerBlank[] = {
    {242, "All Harin"},     {1034, "Brave Tongue"}, {1877, "Dark Horse"},    {2058, "Distant Smoke"},
    {3198, "Grey Mage"},    {3266, "Guy d'Gax"},    {3775, "Iron Angel"},    {3934, "Jizm Spazm"},
    {4109, "Ke Fu"},        {4427, "Left Ear"},     {5141, "Morgan le Fey"}, {5446, "Of Ye"},
    {5890, "Purple Moon"},  {6058, "Raven's Bow"},  {6085, "Red Eagle"},     {6801, "Smoke Paws"},
    {6815, "Soft Paws"},    {6900, "Star Freedom"}, {6943, "Stiff Tail"},    {7074, "Tall Tree"},
    {7195, "The Masque"},   {7456, "Two Dawns"},    {7551, "Uval a'Baal"},   {7804, "Web Thief"},
    {7879, "Winding Path"}, {8028, "Ye Bek"},
};

const Named withInnerCapital[] = {
    {1066, "BrightHelm"}, {1620, "ConDoin"},     {2173, "DuFeau"},   {2731, "FinFanFoom"},   {3478, "HeyYou"},
    {3614, "HuldraIda"},  {3727, "ImmaIngrida"}, {4642, "MacAllus"}, {4643, "MacBeth"},      {4644, "MacDuff"},
    {4645, "MacShane"},   {4747, "MarDuke"},     {4897, "McCoy"},    {4943, "MenardMichel"}, {6182, "RikkiTikkiTavi"},
    {6283, "RoseMary"},   {6379, "SIgna"},       {6452, "SanSui"},   {6657, "ShiraLea"},     {7457, "TwoDawns"},
    {7559, "VIncente"},
};

const int blankEntries[] = {620,  1787, 2245, 2866, 3296, 3647, 4026, 4333, 4634, 5422,
                            5595, 5912, 5962, 7047, 7480, 7727, 7976, 8012, 8082};

// [first entry, second entry] of each name that stands twice.
const std::pair<int, int> repeatedNames[] = {{1175, 1177}, {3648, 3650}, {3822, 3824},
                                             {4334, 4336}, {5423, 5425}, {7728, 7730}};

// The first entry of each neighbouring pair that stands in reverse order.
const int reversedPairs[] = {2248, 2869, 3299, 5218, 5965, 7050, 8085};

int bankOf(int entryNumber)
{
    for (const NameBank& bank : nameBanks) {
        if (entryNumber >= bank.firstEntry && entryNumber < bank.firstEntry + bank.entryCount) {
            return bank.bankNumber;
        }
    }
    return 0;
}

// All stored texts, read once through findEntry; index 0 is unused.
const std::vector<std::string_view>& storedTexts()
{
    static const std::vector<std::string_view> texts = [] {
        std::vector<std::string_view> all(nameEntryCount + 1);
        for (int n = 1; n <= nameEntryCount; ++n) {
            all[n] = findEntry(bankOf(n), n).value_or(std::string_view{});
        }
        return all;
    }();
    return texts;
}

std::string_view storedText(int n)
{
    return storedTexts()[n];
}

// The name of an entry: its stored text without the leading and trailing blanks.
std::string_view nameOf(int n)
{
    std::string_view text = storedText(n);
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::set<int> entriesHolding(char c)
{
    std::set<int> out;
    for (int n = 1; n <= nameEntryCount; ++n) {
        if (nameOf(n).find(c) != std::string_view::npos) {
            out.insert(n);
        }
    }
    return out;
}

template <std::size_t N> std::set<int> entriesOf(const Named (&list)[N])
{
    std::set<int> out;
    for (const Named& named : list) {
        out.insert(named.entry);
    }
    return out;
}

QString show(std::string_view text)
{
    return QString::fromLatin1(text.data(), qsizetype(text.size()));
}

} // namespace

class TestNameBanks : public QObject
{
    Q_OBJECT

private slots:
    void bankTable_data();
    void bankTable();
    void findEntryGivesTheStoredText_data();
    void findEntryGivesTheStoredText();
    void repeatedNameYieldsTheSameText_data();
    void repeatedNameYieldsTheSameText();
    void everyEntryHasItsStoredForm();
    void storedLengthTotals();
    void blankEntries();
    void letterGroups_data();
    void letterGroups();
    void namedEntries_data();
    void namedEntries();
    void onlyTheListedNamesHoldOtherCharacters_data();
    void onlyTheListedNamesHoldOtherCharacters();
    void capitals();
    void orderBreaksOnlyWhereListed();
    void distinctNames();
    void allowedCharacters();
};

void TestNameBanks::bankTable_data()
{
    QTest::addColumn<int>("bank");
    QTest::addColumn<int>("firstEntry");
    QTest::addColumn<int>("entryCount");
    QTest::addColumn<int>("blanks");
    QTest::newRow("bank 1") << 1 << 1 << 1500 << 1;
    QTest::newRow("bank 2") << 2 << 1501 << 1500 << 3;
    QTest::newRow("bank 3") << 3 << 3001 << 1500 << 4;
    QTest::newRow("bank 4") << 4 << 4501 << 1500 << 5;
    QTest::newRow("bank 5") << 5 << 6001 << 1000 << 0;
    QTest::newRow("bank 6") << 6 << 7001 << 1154 << 6;
}

void TestNameBanks::bankTable()
{
    QFETCH(int, bank);
    QFETCH(int, firstEntry);
    QFETCH(int, entryCount);
    QFETCH(int, blanks);

    const NameBank& record = nameBanks[bank - 1];
    QCOMPARE(record.bankNumber, bank);
    QCOMPARE(record.firstEntry, firstEntry);
    QCOMPARE(record.entryCount, entryCount);

    const int lastEntry = firstEntry + entryCount - 1;
    QVERIFY(!findEntry(bank, firstEntry - 1));
    QVERIFY(!findEntry(bank, lastEntry + 1));

    int found = 0;
    int blankCount = 0;
    for (int n = firstEntry; n <= lastEntry; ++n) {
        const auto text = findEntry(bank, n);
        QVERIFY2(text, qPrintable(QString("entry %1 missing from bank %2").arg(n).arg(bank)));
        ++found;
        blankCount += *text == "      ";
    }
    QCOMPARE(found, entryCount);
    QCOMPARE(blankCount, blanks);
}

// Entries fixed by number, with their stored text exactly as findEntry gives it: the ends of every bank, one of each
// stored length and the two exceptions to the stored form, repeated names and neighbours out of order; and numbers
// outside the bank asked for, which give nothing.
void TestNameBanks::findEntryGivesTheStoredText_data()
{
    QTest::addColumn<int>("bank");
    QTest::addColumn<int>("entry");
    QTest::addColumn<QString>("text"); // null: not found

    const struct
    {
        const char* tag;
        int bank;
        int entry;
        const char* text;
    } rows[] = {
        {"first of bank 1, first of all", 1, 1, "  Aache   "},
        {"last of bank 1", 1, 1500, "  Ciarda  "},
        {"first of bank 2", 2, 1501, "  Ciatha  "},
        {"last of bank 2, one leading blank", 2, 3000, " Geraint "},
        {"first of bank 3", 3, 3001, "  Gerald  "},
        {"last of bank 3", 3, 4500, "  Linor   "},
        {"first of bank 4", 4, 4501, "  Linsiber    "},
        {"last of bank 4", 4, 6000, "  Rajive  "},
        {"first of bank 5, length 3", 5, 6001, "  Rak "},
        {"last of bank 5", 5, 7000, "  Suresail    "},
        {"first of bank 6", 6, 7001, "  Surflete    "},
        {"last of bank 6, last of all", 6, 8154, "  Zodeeb  "},
        {"blank, length 0", 1, 620, "      "},
        {"no trailing blank", 1, 263, "  Alpholicyanistrell"},
        {"length 2", 3, 3648, "  Ia  "},
        {"length 2, repeated", 3, 3650, "  Ia  "},
        {"length 4", 5, 6004, "  Ralf    "},
        {"length 5", 5, 6006, "  Ralph   "},
        {"length 6", 5, 6005, "  Ralibe  "},
        {"length 7", 5, 6007, "  Ralsaed "},
        {"length 8", 5, 6003, "  Ralegeal    "},
        {"length 9, inner blank", 1, 242, "  All Harin   "},
        {"length 15", 4, 4741, "  Maodighomhnaigh "},
        {"repeated name, first", 3, 4334, "  Labhruinn   "},
        {"repeated name, second", 3, 4336, "  Labhruinn   "},
        {"repeated name in bank 6, first", 6, 7728, "  Waamage "},
        {"repeated name in bank 6, second", 6, 7730, "  Waamage "},
        {"differs from RoseMary only in case", 5, 6286, "  Rosemary    "},
        {"after MacShane", 4, 4646, "  Macamp  "},
        {"before Rabben", 4, 5964, "  Ra  "},
        {"after Ra, out of order", 4, 5965, "  Rabben  "},
        {"out of order, first", 2, 2248, "  Eadbeorht   "},
        {"out of order, second", 2, 2249, "  Eada    "},
        {"out of order in G, first", 2, 2869, "  Gabriela    "},
        {"out of order in G, second", 2, 2870, "  Gaben   "},
        {"out of order in H, first", 3, 3299, "  Hachiman    "},
        {"out of order in H, second", 3, 3300, "  Hacer   "},
        {"out of order in N, first", 4, 5218, "  Nacer   "},
        {"out of order in N, second", 4, 5219, "  Naburn  "},
        {"out of order in T, first", 6, 7050, "  Taburner    "},
        {"out of order in T, second", 6, 7051, "  Tabbert "},
        {"out of order in Z, first", 6, 8085, "  Zachariah   "},
        {"out of order in Z, second", 6, 8086, "  Zaccarrio   "},
        {"below every bank", 1, 0, nullptr},
        {"first of bank 2 asked of bank 1", 1, 1501, nullptr},
        {"last of bank 1 asked of bank 2", 2, 1500, nullptr},
        {"above every bank", 6, 8155, nullptr},
        {"bank 0", 0, 1, nullptr},
        {"bank 7", 7, 8154, nullptr},
        {"bank -1", -1, 1, nullptr},
    };
    for (const auto& row : rows)
        QTest::addRow("%d/%d %s", row.bank, row.entry, row.tag)
            << row.bank << row.entry << (row.text ? QString::fromLatin1(row.text) : QString());
}

void TestNameBanks::findEntryGivesTheStoredText()
{
    QFETCH(int, bank);
    QFETCH(int, entry);
    QFETCH(QString, text);

    const auto result = findEntry(bank, entry);
    QCOMPARE(result.has_value(), !text.isNull());
    if (result) {
        QCOMPARE(show(*result), text);
    }
}

void TestNameBanks::repeatedNameYieldsTheSameText_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");
    for (const auto& [first, second] : repeatedNames) {
        QTest::addRow("%d and %d", first, second) << first << second;
    }
}

void TestNameBanks::repeatedNameYieldsTheSameText()
{
    QFETCH(int, first);
    QFETCH(int, second);
    const int bank = bankOf(first);
    QCOMPARE(bankOf(second), bank);
    const auto a = findEntry(bank, first);
    const auto b = findEntry(bank, second);
    QVERIFY(a && b);
    QCOMPARE(show(*a), show(*b));
    // The repeat is the letter's first name and stands two entries later.
    QCOMPARE(second, first + 2);
    QVERIFY(nameOf(first - 1).empty() || nameOf(first - 1).front() != nameOf(first).front());
}

void TestNameBanks::everyEntryHasItsStoredForm()
{
    for (int n = 1; n <= nameEntryCount; ++n) {
        if (n == 263 || n == 3000) {
            continue;
        }
        const std::string_view name = nameOf(n);
        const std::string expected = "  " + std::string(name) + std::string(4 - name.size() % 4, ' ');
        QVERIFY2(storedText(n) == expected, qPrintable(QString("entry %1: \"%2\"").arg(n).arg(show(storedText(n)))));
    }
}

void TestNameBanks::storedLengthTotals()
{
    std::map<std::size_t, int> totals;
    for (int n = 1; n <= nameEntryCount; ++n) {
        ++totals[storedText(n).size()];
    }
    const std::map<std::size_t, int> expected{{6, 257}, {9, 1}, {10, 5985}, {14, 1837}, {18, 73}, {20, 1}};
    for (const auto& [length, times] : totals) {
        QVERIFY2(expected.count(length) && expected.at(length) == times,
                 qPrintable(QString("stored length %1 occurs %2 times").arg(length).arg(times)));
    }
    QCOMPARE(totals.size(), expected.size());
}

void TestNameBanks::blankEntries()
{
    std::set<int> blanks;
    for (int n = 1; n <= nameEntryCount; ++n) {
        if (storedText(n) == "      ") {
            blanks.insert(n);
        }
        QVERIFY2(!nameOf(n).empty() || storedText(n) == "      ", qPrintable(QString("entry %1 is empty").arg(n)));
    }
    const std::set<int> expected(std::begin(::blankEntries), std::end(::blankEntries));
    QCOMPARE(blanks.size(), std::size_t(19));
    QVERIFY(blanks == expected);
    // Each blank stands directly before the first name of a new initial letter.
    for (int n : expected) {
        QVERIFY(nameOf(n - 1).front() != nameOf(n + 1).front());
    }
}

void TestNameBanks::letterGroups_data()
{
    QTest::addColumn<QChar>("letter");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::addColumn<int>("names");
    QTest::addColumn<int>("blankBefore");
    const struct
    {
        char letter;
        int first, last, names, blankBefore;
    } groups[] = {
        {'A', 1, 619, 619, 0},        {'B', 621, 1174, 554, 620},   {'C', 1175, 1786, 612, 0},
        {'D', 1788, 2244, 457, 1787}, {'E', 2246, 2560, 315, 2245}, {'F', 2561, 2865, 305, 0},
        {'G', 2867, 3295, 429, 2866}, {'H', 3297, 3646, 350, 3296}, {'I', 3648, 3821, 174, 3647},
        {'J', 3822, 4025, 204, 0},    {'K', 4027, 4332, 306, 4026}, {'L', 4334, 4633, 300, 4333},
        {'M', 4635, 5215, 581, 4634}, {'N', 5216, 5421, 206, 0},    {'O', 5423, 5594, 172, 5422},
        {'P', 5596, 5911, 316, 5595}, {'Q', 5913, 5961, 49, 5912},  {'R', 5963, 6377, 415, 5962},
        {'S', 6378, 7046, 669, 0},    {'T', 7048, 7479, 432, 7047}, {'U', 7481, 7556, 76, 7480},
        {'V', 7557, 7726, 170, 0},    {'W', 7728, 7975, 248, 7727}, {'X', 7977, 8011, 35, 7976},
        {'Y', 8013, 8081, 69, 8012},  {'Z', 8083, 8154, 72, 8082},
    };
    for (const auto& g : groups) {
        QTest::addRow("%c", g.letter) << QChar(g.letter) << g.first << g.last << g.names << g.blankBefore;
    }
}

void TestNameBanks::letterGroups()
{
    QFETCH(QChar, letter);
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(int, names);
    QFETCH(int, blankBefore);

    const char initial = char(letter.unicode());
    int count = 0;
    for (int n = 1; n <= nameEntryCount; ++n) {
        const std::string_view name = nameOf(n);
        const bool inGroup = !name.empty() && name.front() == initial;
        QVERIFY2(inGroup == (n >= first && n <= last), qPrintable(QString("entry %1 \"%2\"").arg(n).arg(show(name))));
        count += inGroup;
    }
    QCOMPARE(count, names);
    if (blankBefore != 0) {
        QCOMPARE(blankBefore, first - 1);
        QVERIFY(nameOf(blankBefore).empty());
    } else if (first > 1) {
        QVERIFY(!nameOf(first - 1).empty());
    }
}

void TestNameBanks::namedEntries_data()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<QString>("name");
    const auto addRows = [](const auto& list) {
        for (const Named& named : list) {
            QTest::addRow("%d %s", named.entry, named.name) << named.entry << QString::fromLatin1(named.name);
        }
    };
    addRows(withApostrophe);
    addRows(withHyphen);
    addRows(withInnerBlank);
    addRows(withInnerCapital);
}

void TestNameBanks::namedEntries()
{
    QFETCH(int, entry);
    QFETCH(QString, name);
    QCOMPARE(show(nameOf(entry)), name);
}

void TestNameBanks::onlyTheListedNamesHoldOtherCharacters_data()
{
    QTest::addColumn<char>("character");
    QTest::addColumn<int>("entries");
    QTest::addColumn<int>("occurrences");
    QTest::newRow("apostrophe") << '\'' << 45 << 46;
    QTest::newRow("hyphen") << '-' << 25 << 29;
    QTest::newRow("inner blank") << ' ' << 26 << 27;
}

void TestNameBanks::onlyTheListedNamesHoldOtherCharacters()
{
    QFETCH(char, character);
    QFETCH(int, entries);
    QFETCH(int, occurrences);

    const std::set<int> expected = character == '\''  ? entriesOf(withApostrophe)
                                   : character == '-' ? entriesOf(withHyphen)
                                                      : entriesOf(withInnerBlank);
    const std::set<int> holding = entriesHolding(character);
    QCOMPARE(int(holding.size()), entries);
    QVERIFY(holding == expected);
    int total = 0;
    for (int n = 1; n <= nameEntryCount; ++n) {
        total += int(std::count(nameOf(n).begin(), nameOf(n).end(), character));
    }
    QCOMPARE(total, occurrences);
}

void TestNameBanks::capitals()
{
    const std::set<int> innerCapital = entriesOf(withInnerCapital);
    QCOMPARE(innerCapital.size(), std::size_t(21));
    for (int n = 1; n <= nameEntryCount; ++n) {
        const std::string_view name = nameOf(n);
        if (name.empty()) {
            continue;
        }
        QVERIFY2(std::isupper(static_cast<unsigned char>(name.front())), qPrintable(show(name)));
        if (name.find_first_of(" '-") != std::string_view::npos) {
            continue;
        }
        const bool furtherCapital = std::any_of(name.begin() + 1, name.end(),
                                                [](char c) { return std::isupper(static_cast<unsigned char>(c)); });
        QVERIFY2(furtherCapital == (innerCapital.count(n) > 0),
                 qPrintable(QString("entry %1 \"%2\"").arg(n).arg(show(name))));
    }
    // The one pair of names that differ only in case.
    QCOMPARE(show(nameOf(6283)), QString("RoseMary"));
    QCOMPARE(show(nameOf(6286)), QString("Rosemary"));
}

void TestNameBanks::orderBreaksOnlyWhereListed()
{
    std::set<int> expected;
    for (int blank : ::blankEntries) {
        expected.insert(blank - 1);
    }
    for (const auto& [first, second] : repeatedNames) {
        expected.insert(second - 1);
    }
    for (int first : reversedPairs) {
        expected.insert(first);
    }
    QCOMPARE(expected.size(), std::size_t(19 + 6 + 7));

    std::set<int> breaks;
    for (int n = 1; n < nameEntryCount; ++n) {
        // Plain character-code comparison: blank < apostrophe < hyphen < capitals < small letters.
        if (!(nameOf(n) < nameOf(n + 1))) {
            breaks.insert(n);
        }
    }
    for (int n : breaks) {
        QVERIFY2(
            expected.count(n),
            qPrintable(
                QString("out of order at %1: \"%2\" before \"%3\"").arg(n).arg(show(nameOf(n)), show(nameOf(n + 1)))));
    }
    QVERIFY(breaks == expected);
    // Two of the orderings the rule implies.
    QVERIFY(nameOf(4645) < nameOf(4646));
    QVERIFY(nameOf(5964) < nameOf(5965));
}

void TestNameBanks::distinctNames()
{
    std::map<std::string_view, std::vector<int>> entriesByName;
    std::map<std::string, std::set<std::string_view>> namesByFolding;
    std::map<std::string_view, std::set<int>> banksByName;
    for (int n = 1; n <= nameEntryCount; ++n) {
        const std::string_view name = nameOf(n);
        if (name.empty()) {
            continue;
        }
        entriesByName[name].push_back(n);
        std::string folded(name);
        std::transform(folded.begin(), folded.end(), folded.begin(),
                       [](char c) { return char(std::tolower(static_cast<unsigned char>(c))); });
        namesByFolding[folded].insert(name);
        banksByName[name].insert(bankOf(n));
    }
    QCOMPARE(int(entriesByName.size()), 8129);

    std::set<std::pair<int, int>> repeats;
    for (const auto& [name, entries] : entriesByName) {
        QVERIFY2(entries.size() <= 2, qPrintable(show(name)));
        if (entries.size() == 2) {
            repeats.insert({entries[0], entries[1]});
        }
    }
    const std::set<std::pair<int, int>> expectedRepeats(std::begin(repeatedNames), std::end(repeatedNames));
    QVERIFY(repeats == expectedRepeats);

    int caseOnlyPairs = 0;
    for (const auto& [folded, spellings] : namesByFolding) {
        if (spellings.size() > 1) {
            ++caseOnlyPairs;
            QVERIFY2(folded == "rosemary", qPrintable(QString::fromStdString(folded)));
        }
    }
    QCOMPARE(caseOnlyPairs, 1);

    for (const auto& [name, banks] : banksByName) {
        QVERIFY2(banks.size() == 1, qPrintable(QString("\"%1\" stands in two banks").arg(show(name))));
    }
}

void TestNameBanks::allowedCharacters()
{
    for (int n = 1; n <= nameEntryCount; ++n) {
        const std::string_view text = storedText(n);
        QVERIFY2(text.size() >= 6 && text.size() <= 20, qPrintable(QString("entry %1").arg(n)));
        const bool allowed = std::all_of(text.begin(), text.end(), [](char c) {
            return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == ' ' || c == '\'' || c == '-';
        });
        QVERIFY2(allowed, qPrintable(QString("entry %1 \"%2\"").arg(n).arg(show(text))));
    }
}

QTEST_APPLESS_MAIN(TestNameBanks)
#include "tst_name_banks.moc"
