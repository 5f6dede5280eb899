#include "ClassDraw.h"

#include "CharacterSheet.h"
#include "Numbers.h"
#include "RandomSource.h"

#include <algorithm>
#include <array>

namespace {

struct CharacterClass
{
    const char* name;
    Ability primeRequisite;
    const char* barredRace; // compared exactly, so "Half-Elf" is not "Elf"
};

// In class number order: Fighter is 1, Priest is 4.
constexpr std::array<CharacterClass, 4> classes{{
    {"Fighter", Ability::Strength, nullptr},
    {"Thief", Ability::Dexterity, nullptr},
    {"Mage", Ability::Intelligence, "Dwarf"},
    {"Priest", Ability::Wisdom, "Elf"},
}};

constexpr double minimumPrimeScore = 9;

const Message lowScoresMessage{QStringLiteral("Your scores are so low that you cant be anything roll again"),
                               QStringLiteral("Low Scores"), MessageStyle::stop};
const Message notRolledMessage{QStringLiteral("Hey! You need to roll the dice for abilities before determining class!"),
                               QStringLiteral("Error!"), MessageStyle::exclamation};

} // namespace

std::optional<Message> drawClass(CharacterSheet& sheet, RandomSource& random, const QLocale& locale)
{
    random.reseedFromClock();

    std::array<bool, classes.size()> allowed{};
    for (std::size_t i = 0; i < classes.size(); ++i) {
        const std::optional<double> score = textToNumber(sheet.abilityText(classes[i].primeRequisite), locale);
        if (!score)
            return notRolledMessage;
        const bool barred = classes[i].barredRace && sheet.race == QLatin1String(classes[i].barredRace);
        allowed[i] = *score >= minimumPrimeScore && !barred;
    }

    // Deciding before the first draw also covers a race that bars the one class the scores allow (a Dwarf good only
    // at Intelligence): drawing would then never end.
    if (std::find(allowed.begin(), allowed.end(), true) == allowed.end())
        return lowScoresMessage;

    // At least one class is allowed, so a fair source ends this loop with probability 1.
    for (;;) {
        const std::optional<qint16> drawn = toInt16(intPart(random.drawUniform() * 4 + 1));
        if (!drawn)
            return notRolledMessage;
        sheet.drawnClass = *drawn;
        // Only a source that breaks its [0, 1) promise gets here; showing a class number without a name would be
        // worse than saying the draw failed.
        if (*drawn < 1 || *drawn > qint16(classes.size()))
            return notRolledMessage;
        if (allowed[*drawn - 1])
            break;
    }

    sheet.classNumber = numberToText(sheet.drawnClass);
    sheet.className = QString::fromLatin1(classes[sheet.drawnClass - 1].name);

    // A new class needs new hit points, also when the same class came up again.
    sheet.hitPointsText = QStringLiteral("0");
    sheet.rolledHitPoints = 0;

    sheet.rollForHpEnabled = true;
    sheet.maxEnabled = true;
    return std::nullopt;
}
