// SPDX-FileCopyrightText: 2026 The Rollwright developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A seeded random-input campaign: the real title, sheet and name generator windows are driven with random clicks,
// keys, typed and pasted Unicode, scroller moves, option picks, menu entries, saves and timer ticks, and after every
// event the program's standing promises are checked. Seed and length come from ROLLWRIGHT_CAMPAIGN_SEED and
// ROLLWRIGHT_CAMPAIGN_EVENTS; a failure prints both with the last events so the run can be replayed.

#include "character/CharacterSheet.h"
#include "charfile/CharacterFile.h"
#include "helpers/Message.h"
#include "helpers/Numbers.h"
#include "helpers/RandomSource.h"
#include "helpers/Services.h"
#include "helpers/WebPageOpener.h"
#include "namegenwindow/NameGenWindow.h"
#include "names/NameBanks.h"
#include "sheetwindow/SheetAbout.h"
#include "sheetwindow/SheetWindow.h"
#include "support/RequireChild.h"
#include "titlewindow/AboutText.h"
#include "titlewindow/AuthorPage.h"
#include "titlewindow/TitleWindow.h"
#include "widgets/ClassicLook.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <QWheelEvent>
#include <QWindow>

#include <array>
#include <cmath>
#include <cstdio>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <random>

namespace {

constexpr quint64 defaultSeed = 20261212;
constexpr qint64 defaultEvents = 3000;
constexpr int hugeTextLength = 100000;

// Return codes of the application's event loop that the harness itself uses; the program ends with 0.
constexpr int loopContinue = 1000;
constexpr int loopFailed = 1001;

quint64 mixBits(quint64 x)
{
    x += 0x9e3779b97f4a7c15ULL;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}

quint64 environmentNumber(const char* name, quint64 fallback)
{
    bool ok = false;
    const quint64 value = qEnvironmentVariable(name).toULongLong(&ok, 0);
    return ok ? value : fallback;
}

QString shortened(const QString& text, int limit = 60)
{
    QString shown;
    const QString head = text.left(limit);
    for (qsizetype i = 0; i < head.size(); ++i) {
        const QChar c = head[i];
        const bool paired = (c.isHighSurrogate() && i + 1 < head.size() && head[i + 1].isLowSurrogate()) ||
                            (c.isLowSurrogate() && i > 0 && head[i - 1].isHighSurrogate());
        if (c.unicode() < 0x20 || c.unicode() == 0x7f || (c.isSurrogate() && !paired) || c == QChar::LineSeparator ||
            c == QChar::ParagraphSeparator)
            shown += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        else
            shown += c;
    }
    if (text.size() > limit)
        shown += QStringLiteral("...(%1 chars)").arg(text.size());
    return QLatin1Char('"') + shown + QLatin1Char('"');
}

// The program's luck. A re-seed depends only on the campaign seed, the event number and how many re-seeds that event
// has made, so a name generator tick that comes a little earlier or later leaves the sheet's dice unchanged. Now and
// then a draw is one of the two ends of [0, 1), where Int(x * n + 1) would overshoot if it could.
class CampaignRandomSource final : public RandomSource
{
public:
    explicit CampaignRandomSource(quint64 seed) : seed_(seed), engine_(mixBits(seed)) {}

    double drawUniform() override
    {
        ++draws_;
        const quint64 bits = engine_();
        double value = double(engine_() >> 32) * 0x1p-32;
        if (bits % 64 == 0)
            value = 0.0;
        else if (bits % 64 == 1)
            value = largestDraw;
        sinceReseed_.append(value);
        return value;
    }

    void reseedFromClock() override
    {
        ++reseeds_;
        engine_.seed(mixBits(seed_ ^ mixBits(event_ * 0x10000 + ++reseedsThisEvent_)));
        sinceReseed_.clear();
    }

    void beginEvent(qint64 event)
    {
        event_ = quint64(event);
        reseedsThisEvent_ = 0;
    }

    qint64 draws() const { return draws_; }
    qint64 reseeds() const { return reseeds_; }
    const QList<double>& sinceReseed() const { return sinceReseed_; }

private:
    quint64 seed_;
    std::mt19937_64 engine_;
    quint64 event_ = 0;
    quint64 reseedsThisEvent_ = 0;
    qint64 draws_ = 0;
    qint64 reseeds_ = 0;
    QList<double> sinceReseed_;
};

struct ShownMessage
{
    Message message;
    int answer;
};

// Answers every box at random among the answers its buttons allow, and records it. No real box is ever made.
class CampaignPresenter final : public MessagePresenter
{
public:
    explicit CampaignPresenter(std::mt19937_64& rng) : rng_(rng) {}

    int present(const Message& message) override
    {
        if (presenting_)
            problems.append(QStringLiteral("a box was opened while another box was open"));
        if (QApplication::activeModalWidget())
            problems.append(QStringLiteral("a modal window was open when a box was shown"));
        const QSet<int> styles{MessageStyle::stop, MessageStyle::exclamationOk, MessageStyle::exclamation,
                               MessageStyle::information, MessageStyle::yesNoInformationDefaultNo};
        if (!styles.contains(message.style))
            problems.append(QStringLiteral("a box with style %1: %2").arg(message.style).arg(message.title));
        if (message.text.isEmpty() || message.title.isEmpty())
            problems.append(QStringLiteral("a box without text or title"));
        presenting_ = true;
        const bool yesNo = (message.style & 15) == 4;
        const int answer = yesNo ? (rng_() % 2 ? MessageAnswer::yes : MessageAnswer::no) : MessageAnswer::ok;
        shown.append({message, answer});
        presenting_ = false;
        return answer;
    }

    QList<ShownMessage> shown;
    QStringList problems;

private:
    std::mt19937_64& rng_;
    bool presenting_ = false;
};

// Never starts a browser; says at random whether one took the address.
class CampaignOpener final : public WebPageOpener
{
public:
    explicit CampaignOpener(std::mt19937_64& rng) : rng_(rng) {}

    bool open(const QUrl& address) override
    {
        opened.append(address);
        lastResult = rng_() % 2;
        return lastResult;
    }

    QList<QUrl> opened;
    bool lastResult = false;

private:
    std::mt19937_64& rng_;
};

// Reports close events of a window before the window itself handles them.
class CloseWatcher final : public QObject
{
public:
    explicit CloseWatcher(std::function<void(QObject*)> onClose) : onClose_(std::move(onClose)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Close)
            onClose_(watched);
        return false;
    }

private:
    std::function<void(QObject*)> onClose_;
};

const std::array<const char*, 6> raceNames{"Human", "Elf", "Dwarf", "Halfling", "Half-Elf", "Gnome"};
const std::array<const char*, 4> classNames{"Fighter", "Thief", "Mage", "Priest"};
const std::array<Ability, 4> primeRequisites{Ability::Strength, Ability::Dexterity, Ability::Intelligence,
                                             Ability::Wisdom};

// The race adjustment of the shown scores, in Ability order.
std::array<int, abilityCount> raceAdjustment(const QString& race)
{
    if (race == QLatin1String("Elf"))
        return {0, 1, -1, 0, 0, 0};
    if (race == QLatin1String("Dwarf"))
        return {0, 0, 1, 0, 0, -1};
    if (race == QLatin1String("Halfling"))
        return {-1, 1, 0, 0, 0, 0};
    if (race == QLatin1String("Gnome"))
        return {0, 0, 0, 1, -1, 0};
    return {0, 0, 0, 0, 0, 0};
}

int hitDie(const QString& className)
{
    const std::array<int, 4> dice{10, 6, 4, 8};
    for (int i = 0; i < 4; ++i)
        if (className == QLatin1String(classNames[i]))
            return dice[i];
    return 0;
}

// The nearest whole number, a tie going to the even neighbour, worked out without the program's conversion; nothing
// outside 16 bits. value - floor(value) is exact for every finite double.
std::optional<int> nearestEvenIn16Bits(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    const double below = std::floor(value);
    const double fraction = value - below;
    const bool up = fraction > 0.5 || (fraction == 0.5 && std::fmod(below, 2.0) != 0);
    const double nearest = up ? below + 1 : below;
    if (nearest < -32768 || nearest > 32767)
        return std::nullopt;
    return int(nearest);
}

// What "Max" shows for a maximum, worked out without the program's writer: printf's shortest form of up to 15
// significant digits, with the symbols of the locale the program runs in.
QString maximumText(double value)
{
    char written[64];
    std::snprintf(written, sizeof written, "%.15g", value == 0 ? 0.0 : value); // no "-0"
    const QLocale locale;
    const char32_t zero = locale.zeroDigit().toUcs4().value(0);
    QString text;
    for (const char* c = written; *c; ++c) {
        if (*c >= '0' && *c <= '9') {
            const char32_t digit = zero + char32_t(*c - '0');
            text += QString::fromUcs4(&digit, 1);
        } else if (*c == '.') {
            text += locale.decimalPoint();
        } else if (*c == '-') {
            text += locale.negativeSign();
        } else if (*c == '+') {
            text += locale.positiveSign();
        } else if (*c == 'e') {
            text += locale.exponential();
        } else {
            text += QLatin1Char(*c);
        }
    }
    return text;
}

// The fields the player types; the rest change only inside the commands.
CharacterSheet withoutTypedTexts(CharacterSheet sheet)
{
    sheet.characterName.clear();
    sheet.fileName.clear();
    sheet.level.clear();
    sheet.age.clear();
    sheet.sex.clear();
    sheet.description.clear();
    sheet.background.clear();
    return sheet;
}

QString differences(const CharacterSheet& expected, const CharacterSheet& actual)
{
    QStringList out;
    auto text = [&](const char* name, const QString& e, const QString& a) {
        if (e != a)
            out << QStringLiteral("%1 expected %2 got %3").arg(QLatin1String(name), shortened(e), shortened(a));
    };
    auto number = [&](const char* name, qint64 e, qint64 a) {
        if (e != a)
            out << QStringLiteral("%1 expected %2 got %3").arg(QLatin1String(name)).arg(e).arg(a);
    };
    text("characterName", expected.characterName, actual.characterName);
    text("fileName", expected.fileName, actual.fileName);
    text("level", expected.level, actual.level);
    for (int i = 0; i < abilityCount; ++i) {
        text("abilityTexts", expected.abilityTexts[i], actual.abilityTexts[i]);
        number("rolledAbilities", expected.rolledAbilities[i], actual.rolledAbilities[i]);
        number("baseAbilities", expected.baseAbilities[i], actual.baseAbilities[i]);
    }
    text("race", expected.race, actual.race);
    number("raceIndex", expected.raceIndex, actual.raceIndex);
    text("className", expected.className, actual.className);
    text("classNumber", expected.classNumber, actual.classNumber);
    text("hitPointsText", expected.hitPointsText, actual.hitPointsText);
    text("lawChaosAlignment", expected.lawChaosAlignment, actual.lawChaosAlignment);
    text("goodEvilAlignment", expected.goodEvilAlignment, actual.goodEvilAlignment);
    text("age", expected.age, actual.age);
    text("sex", expected.sex, actual.sex);
    text("description", expected.description, actual.description);
    text("background", expected.background, actual.background);
    number("drawnClass", expected.drawnClass, actual.drawnClass);
    number("rolledHitPoints", expected.rolledHitPoints, actual.rolledHitPoints);
    number("rollForClassEnabled", expected.rollForClassEnabled, actual.rollForClassEnabled);
    number("rollForHpEnabled", expected.rollForHpEnabled, actual.rollForHpEnabled);
    number("maxEnabled", expected.maxEnabled, actual.maxEnabled);
    number("saveEnabled", expected.saveEnabled, actual.saveEnabled);
    return out.join(QStringLiteral("; "));
}

// The file a save path names. QFile and QFileInfo read a name that starts with ':' as a compiled-in resource, while
// the saved file is a real one in the working folder.
QString onDisk(const QString& path)
{
    return path.startsWith(QLatin1Char('/')) ? path : QDir::currentPath() + QLatin1Char('/') + path;
}

QString describe(const Message& message)
{
    return QStringLiteral("box %1 / %2 / %3").arg(shortened(message.title), shortened(message.text)).arg(message.style);
}

// ---- what the player typed ----

// What a text box keeps of an inserted text: it starts a new paragraph for CR LF, CR, LF and U+2029, and for
// U+FDD0 and U+FDD1, which it keeps for marks of its own; the sheet reads every paragraph break as "\n".
QString keptOfInserted(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    for (const char16_t paragraphBreak : {u'\r', u'\u2029', u'\ufdd0', u'\ufdd1'})
        text.replace(QChar(paragraphBreak), QLatin1Char('\n'));
    return text;
}

// Whether a text box takes the text of a key press: a format character always; otherwise nothing with Ctrl (or
// Ctrl+Shift) held, and then a printable character, a private-use one or a whole surrogate pair, but not a control
// character, an unassigned code point or half a pair. (The tab it would take never reaches it: Tab moves on.)
bool takenFromKey(const QString& text, Qt::KeyboardModifiers modifiers)
{
    if (text.isEmpty())
        return false;
    const QChar first = text.at(0);
    if (first.category() == QChar::Other_Format)
        return true;
    if (modifiers == Qt::ControlModifier || modifiers == (Qt::ControlModifier | Qt::ShiftModifier))
        return false;
    return first.isPrint() || first.category() == QChar::Other_PrivateUse ||
           (first.isHighSurrogate() && text.size() > 1 && text.at(1).isLowSurrogate());
}

// The campaign's own reading of a box, to check that it shows the record: its characters as the document stores
// them, each paragraph break as "\n".
QString storedText(const QTextDocument* document)
{
    QString text = document->toRawText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return text;
}

QTextDocument* documentOf(QWidget* box)
{
    if (auto* rich = qobject_cast<QTextEdit*>(box))
        return rich->document();
    return qobject_cast<QPlainTextEdit*>(box)->document();
}

QTextCursor cursorOf(QWidget* box)
{
    if (auto* rich = qobject_cast<QTextEdit*>(box))
        return rich->textCursor();
    return qobject_cast<QPlainTextEdit*>(box)->textCursor();
}

// What the sheet's name, description and background boxes, and so the record, must hold, worked out from what the
// campaign typed, pasted and committed into them, never read from the boxes: a box or a record that loses or
// changes a character disagrees with it. Of a box the model reads only where its selection and caret are, how
// long its text is and how many undo steps it has, to place each insertion and deletion. Undo and redo bring back
// the text the model had at that undo step; only a step it never saw makes it read the box (storedText), which
// the summary counts.
class TypedTextModel
{
public:
    // Where a box's selection and caret are, how long its text is and how many undo steps it has.
    struct BoxState
    {
        int box = -1;
        int start = 0;
        int end = 0;
        int position = 0;
        int length = 0;
        int undoSteps = 0;
    };

    void attach(SheetWindow* sheet)
    {
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            models_[i].widget = sheet->findChild<QWidget*>(QLatin1String(boxes[i].name));
            models_[i].text = CharacterSheet{}.*boxes[i].field;
            models_[i].byUndoStep = {{0, models_[i].text}};
        }
    }

    void detach()
    {
        for (Model& model : models_)
            model.widget.clear();
    }

    // The clipboard as the campaign filled it; after a cut or copy from a box the model does not follow, what the
    // clipboard then holds is taken as it is.
    void clipboardSet(const QString& text) { clipboard_ = text; }

    BoxState before(QWidget* target) const
    {
        for (std::size_t i = 0; i < models_.size(); ++i)
            if (target && models_[i].widget == target)
                return state(int(i));
        return {};
    }

    void afterKey(const BoxState& before, Qt::Key code, Qt::KeyboardModifiers modifiers, const QString& text)
    {
        const QKeyEvent key(QEvent::KeyPress, code, modifiers, text);
        if (before.box < 0) {
            if (key.matches(QKeySequence::Cut) || key.matches(QKeySequence::Copy))
                clipboard_.reset();
            return;
        }
        Model& model = models_[before.box];
        const QString selected = model.text.mid(before.start, before.end - before.start);
        // In the order a text box tries them. Tab only moves the focus on.
        if (code == Qt::Key_Tab || code == Qt::Key_Backtab) {
            settle(before, false);
        } else if (key.matches(QKeySequence::Copy)) {
            if (!selected.isEmpty())
                clipboard_ = selected;
            settle(before, false);
        } else if (code == Qt::Key_Backspace && !(modifiers & ~Qt::ShiftModifier)) {
            remove(before, true);
        } else if (key.matches(QKeySequence::InsertParagraphSeparator) ||
                   key.matches(QKeySequence::InsertLineSeparator)) {
            // Enter and Shift+Enter alike start a new line.
            insert(before, QStringLiteral("\n"));
        } else if (key.matches(QKeySequence::Undo) || key.matches(QKeySequence::Redo)) {
            settle(before, true);
        } else if (key.matches(QKeySequence::Cut)) {
            if (!selected.isEmpty()) {
                clipboard_ = selected;
                remove(before, false);
            } else {
                settle(before, false);
            }
        } else if (key.matches(QKeySequence::Paste)) {
            // An empty clipboard pastes nothing, and leaves the selection in place.
            const QString pasted = keptOfInserted(clipboard_ ? *clipboard_ : QApplication::clipboard()->text());
            if (pasted.isEmpty())
                settle(before, false);
            else
                insert(before, pasted);
        } else if (key.matches(QKeySequence::Delete)) {
            remove(before, false);
        } else if (takenFromKey(text, modifiers)) {
            insert(before, keptOfInserted(text));
        } else {
            settle(before, false);
        }
    }

    void afterCommit(const BoxState& before, const QString& commit)
    {
        if (before.box < 0)
            return;
        if (commit.isEmpty())
            settle(before, false);
        else
            insert(before, keptOfInserted(commit));
    }

    // Empty when the record holds what the campaign typed, else what differs.
    QString check(const CharacterSheet& record) const
    {
        if (!lostTrack_.isEmpty())
            return lostTrack_;
        for (std::size_t i = 0; i < models_.size(); ++i) {
            const QString& held = record.*boxes[i].field;
            const QString& typed = models_[i].text;
            if (!models_[i].widget || held == typed)
                continue;
            qsizetype at = 0;
            while (at < held.size() && at < typed.size() && held[at] == typed[at])
                ++at;
            return QStringLiteral("the record holds %1 from %2, but what was typed, pasted and committed there makes "
                                  "%3; they part at character %4: %5 where %6 was typed")
                .arg(shortened(held), QLatin1String(boxes[i].name), shortened(typed))
                .arg(at)
                .arg(shortened(held.mid(at, 8)), shortened(typed.mid(at, 8)));
        }
        return {};
    }

    int undoneOrRedone() const { return undoneOrRedone_; }
    int rereads() const { return rereads_; }

private:
    struct BoxField
    {
        const char* name;
        QString CharacterSheet::*field;
    };
    static constexpr std::array<BoxField, 3> boxes{{{"Text1", &CharacterSheet::characterName},
                                                    {"Text3", &CharacterSheet::description},
                                                    {"Text4", &CharacterSheet::background}}};

    struct Model
    {
        QPointer<QWidget> widget;
        QString text;
        // The text after each undo step the model has seen, for undo and redo.
        QMap<int, QString> byUndoStep;
    };

    BoxState state(int box) const
    {
        QWidget* widget = models_[box].widget;
        const QTextCursor cursor = cursorOf(widget);
        const QTextDocument* document = documentOf(widget);
        return {box,
                cursor.selectionStart(),
                cursor.selectionEnd(),
                cursor.position(),
                document->characterCount() - 1,
                document->availableUndoSteps()};
    }

    void insert(const BoxState& before, const QString& inserted)
    {
        Model& model = models_[before.box];
        model.text = model.text.left(before.start) + inserted + model.text.mid(before.end);
        settle(before, false, true);
    }

    // Backspace, Delete or a cut: the selection goes, or without one as many characters as the box lost (a
    // surrogate pair, a letter with its combining marks) before or after the caret.
    void remove(const BoxState& before, bool backward)
    {
        Model& model = models_[before.box];
        const int lost = before.length - state(before.box).length;
        int from = before.start;
        int to = before.end;
        if (from == to) {
            from = backward ? before.position - lost : before.position;
            to = backward ? before.position : before.position + lost;
        }
        if (lost != to - from || from < 0 || to > model.text.size()) {
            loseTrack(before, QStringLiteral("a deletion of %1 characters at %2 to %3").arg(lost).arg(from).arg(to));
            return;
        }
        model.text.remove(from, to - from);
        settle(before, false, lost > 0);
    }

    void settle(const BoxState& before, bool undoOrRedo, bool changed = false)
    {
        Model& model = models_[before.box];
        const BoxState after = state(before.box);
        if (undoOrRedo) {
            ++undoneOrRedone_;
            if (model.byUndoStep.contains(after.undoSteps)) {
                model.text = model.byUndoStep.value(after.undoSteps);
            } else {
                model.text = storedText(documentOf(model.widget));
                ++rereads_;
            }
        } else if (changed) {
            // A new edit ends what redo could bring back.
            model.byUndoStep.erase(model.byUndoStep.upperBound(before.undoSteps), model.byUndoStep.end());
            model.byUndoStep.insert(after.undoSteps, model.text);
        }
        if (model.text.size() != after.length)
            loseTrack(before,
                      QStringLiteral("%1 characters expected, %2 in the box").arg(model.text.size()).arg(after.length));
    }

    void loseTrack(const BoxState& before, const QString& what)
    {
        if (lostTrack_.isEmpty())
            lostTrack_ = QStringLiteral("%1 no longer holds what was typed, pasted and committed there: %2")
                             .arg(QLatin1String(boxes[before.box].name), what);
    }

    std::array<Model, 3> models_;
    std::optional<QString> clipboard_;
    QString lostTrack_;
    int undoneOrRedone_ = 0;
    int rereads_ = 0;
};

// What one observed handler saw: the record before and after it, the boxes it showed and the luck it used.
struct HandlerRun
{
    CharacterSheet before;
    CharacterSheet after;
    QList<ShownMessage> shown;
    qint64 draws = 0;
    qint64 reseeds = 0;
    QList<double> sinceReseed;
};

enum class SaveExpectation
{
    Unknown,
    Success,
    Failure,
};

class Campaign
{
public:
    Campaign(quint64 seed, qint64 events, const QString& folder)
        : seed_(seed), total_(events), folder_(folder), rng_(mixBits(seed ^ 0x5eed)), random_(seed), presenter_(rng_),
          opener_(rng_), closeWatcher_([this](QObject* window) { onCloseEvent(window); })
    {
        for (const NameBank& bank : nameBanks)
            for (int entry = bank.firstEntry; entry < bank.firstEntry + bank.entryCount; ++entry)
                if (const auto text = findEntry(bank.bankNumber, entry); !text)
                    qFatal("entry %d of bank %d is missing", entry, bank.bankNumber);
        QDir(folder_).mkdir(QStringLiteral("sub"));
        QDir(folder_).mkdir(QStringLiteral("adir"));
    }

    QString run();
    QString summary() const;
    qint64 eventsDone() const { return done_; }
    int handlerCount(const QString& name) const { return handlerCounts_.value(name); }

private:
    // The run in sessions: each starts a fresh program and ends when the program ends itself.
    void startSession();
    void endSession(int loopResult);
    void step();
    bool programAskedToEnd();

    // Events.
    QString performRandomEvent();
    QString clickControl();
    QString pressKey();
    QString pressShortcut();
    QString typeKeys();
    QString commitText();
    QString pasteText();
    QString clearBox();
    QString clearLongText();
    QString typeLevel();
    QString moveScroller();
    QString pickOption();
    QString triggerMenuEntry();
    QString useMenuBar();
    QString saveTo(bool good);
    QString tick();
    QString navigate();
    QString useGenerator();
    QString closeWindow();
    QString rollDice();
    QString endProgram();

    // Event helpers.
    int pick(int n) { return int(rng_() % quint64(n)); }
    bool chance(int percent) { return pick(100) < percent; }
    // One of the choices, each as likely as its weight.
    template <typename Choice, std::size_t n> const Choice& pickWeighted(const Choice (&choices)[n])
    {
        int total = 0;
        for (const Choice& choice : choices)
            total += choice.weight;
        int roll = pick(total);
        for (const Choice& choice : choices) {
            if (roll < choice.weight)
                return choice;
            roll -= choice.weight;
        }
        return choices[0];
    }
    QList<QWidget*> visibleWindows() const;
    bool sheetShown() const { return sheet_ && sheet_->isVisible(); }
    bool generatorShown() const { return generator_ && generator_->isVisible(); }
    void activate(QWidget* window);
    void ensureActiveWindow();
    void click(QWidget* widget, QPoint at = QPoint(-1, -1));
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = QString());
    QWidget* focusTextBox();
    void selectAll(QWidget* box);
    QString randomPiece();
    QString randomText();
    QString hugeText();
    QString where(const QWidget* widget) const;
    template <typename T> T* sheetControl(const char* name) const;

    // Observers: each runs after the program's own handler of the same signal.
    void attachTitle();
    void attachSheet();
    void attachGenerator();
    HandlerRun handlerDone(const QString& name);
    void onStart();
    void onTitleAbout();
    void onWebPage();
    void onRoll();
    void onRace();
    void onClassDraw();
    void onRollHitPoints();
    void onMax();
    void onSave(FileLayout layout, const QString& name);
    void onOption(int option);
    void onSheetAbout();
    void onMainMenu();
    void onGeneratorOpened(const QString& name);
    void onNameChanged();
    void onFileNameChanged();
    void onGeneratorDraw();
    void onGeneratorTick(int bank);
    void onGeneratorClose();
    void onCloseEvent(QObject* window);
    void onEnding(const QString& reason);

    // Checks.
    void fail(const QString& problem);
    void expectNoLuck(const HandlerRun& run, const QString& name);
    void expectShown(const HandlerRun& run, const QList<Message>& expected, const QString& name);
    void expectRecord(const CharacterSheet& expected, const CharacterSheet& actual, const QString& name);
    void checkTypedInput();
    void checkInvariants(bool ended);
    void checkSheet();
    void checkLeftovers();

    quint64 seed_;
    qint64 total_;
    QString folder_;
    std::mt19937_64 rng_;
    CampaignRandomSource random_;
    CampaignPresenter presenter_;
    CampaignOpener opener_;
    CloseWatcher closeWatcher_;
    QObject context_;

    std::unique_ptr<TitleWindow> title_;
    QPointer<SheetWindow> sheet_;
    QPointer<NameGenWindow> generator_;

    qint64 done_ = 0;
    int sessions_ = 0;
    QString failure_;
    std::deque<QString> recent_;
    QString currentEvent_;
    QString currentKind_;
    QMap<QString, qint64> kindMillis_;
    bool programEnded_ = false;

    // The record as the last observer or the start of the event left it.
    CharacterSheet before_;
    CharacterSheet eventStart_;
    CharacterSheet afterLastEvent_;
    bool haveAfterLastEvent_ = false;
    qsizetype shownMark_ = 0;
    qint64 drawsMark_ = 0;
    qint64 reseedsMark_ = 0;
    QSet<const QWidget*> inputTargets_;
    QStringList endings_;
    QString fileNameModel_;
    QString hpTextModel_;
    qint16 hpRolledModel_ = 0;
    bool raceChangedSinceRoll_ = false;
    std::array<bool, 4> flagsSeen_{};
    std::array<bool, 2> frameChosen_{};
    QString generatorText_;
    SaveExpectation saveExpectation_ = SaveExpectation::Unknown;
    QSet<QString> written_;
    TypedTextModel typed_;

    // Figures for the summary.
    QMap<QString, int> kindCounts_;
    QMap<QString, int> handlerCounts_;
    QMap<QString, int> messageCounts_;
    QMap<QString, int> endingCounts_;
    int savesWritten_ = 0;
    int savesRefused_ = 0;
    int longestText_ = 0;
    double seconds_ = 0;
    QElapsedTimer runClock_;
};

// ---- running ----

QString Campaign::run()
{
    runClock_.start();
    while (done_ < total_ && failure_.isEmpty()) {
        startSession();
        QTimer::singleShot(0, &context_, [this] { step(); });
        const int result = QApplication::exec();
        endSession(result);
    }
    if (failure_.isEmpty())
        checkLeftovers();
    seconds_ = runClock_.elapsed() / 1000.0;
    return failure_;
}

void Campaign::startSession()
{
    ++sessions_;
    programEnded_ = false;
    title_ = std::make_unique<TitleWindow>(Services{random_, presenter_, opener_});
    title_->show();
    title_->activateWindow();
    if (!QTest::qWaitForWindowActive(title_.get()))
        fail(QStringLiteral("the title window never became active"));
    attachTitle();
    sheet_.clear();
    generator_.clear();
    before_ = CharacterSheet{};
    haveAfterLastEvent_ = false;
    typed_.detach();
    fileNameModel_ = before_.fileName;
    hpTextModel_ = before_.hitPointsText;
    hpRolledModel_ = 0;
    raceChangedSinceRoll_ = false;
    flagsSeen_ = {};
    frameChosen_ = {};
}

void Campaign::endSession(int loopResult)
{
    if (failure_.isEmpty()) {
        if (programEnded_ && loopResult != 0)
            fail(QStringLiteral("the program ended with code %1, not 0").arg(loopResult));
        else if (!programEnded_ && loopResult != loopContinue)
            fail(QStringLiteral("the event loop ended unexpectedly with %1").arg(loopResult));
    }
    // What main() does once the loop is left: the title window goes, and with it every other window.
    QPointer<SheetWindow> sheet = sheet_;
    QPointer<NameGenWindow> generator = generator_;
    title_.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (failure_.isEmpty() && (sheet || generator))
        fail(QStringLiteral("a window outlived the end of the program"));
    for (QWidget* window : QApplication::topLevelWidgets())
        if (failure_.isEmpty() && window->isVisible() && window->windowType() != Qt::ToolTip)
            fail(QStringLiteral("a window stayed open after the end: %1").arg(window->objectName()));
}

bool Campaign::programAskedToEnd()
{
    // Once the program has asked its event loop to end, every event loop started afterwards returns -1 at once.
    QEventLoop probe;
    QTimer::singleShot(0, &probe, [&probe] { probe.exit(0); });
    return probe.exec() == -1;
}

void Campaign::step()
{
    if (!failure_.isEmpty()) {
        QCoreApplication::exit(loopFailed);
        return;
    }
    if (done_ >= total_) {
        QCoreApplication::exit(loopContinue);
        return;
    }

    // Pending generator draws land between events, never inside one that does not wait for them.
    QElapsedTimer waited;
    waited.start();
    auto pending = [this] {
        if (!generator_)
            return false;
        for (QTimer* timer : generator_->findChildren<QTimer*>())
            if (timer->isActive())
                return true;
        return false;
    };
    while (pending() && waited.elapsed() < 2000)
        QTest::qWait(1);
    if (pending())
        fail(QStringLiteral("a name generator draw stayed pending for two seconds"));

    const CharacterSheet now = sheet_ ? sheet_->sheet() : CharacterSheet{};
    if (haveAfterLastEvent_ && now != afterLastEvent_)
        fail(QStringLiteral("the sheet changed between events: ") + differences(afterLastEvent_, now));

    random_.beginEvent(done_);
    before_ = now;
    eventStart_ = now;
    inputTargets_.clear();
    endings_.clear();
    saveExpectation_ = SaveExpectation::Unknown;
    if (generator_)
        generatorText_ = storedText(generator_->findChild<QPlainTextEdit*>(QStringLiteral("Text1"))->document());

    currentEvent_ = QStringLiteral("#%1 ").arg(done_);
    QElapsedTimer eventClock;
    eventClock.start();
    currentEvent_ += performRandomEvent();
    kindMillis_[currentKind_] += eventClock.elapsed();
    recent_.push_back(currentEvent_);
    if (recent_.size() > 20)
        recent_.pop_front();
    ++done_;
    if (done_ % 10000 == 0)
        qInfo("campaign: %lld of %lld events after %.0f s", done_, total_, runClock_.elapsed() / 1000.0);

    if (!programEnded_) {
        checkTypedInput();
        before_ = sheet_ ? sheet_->sheet() : CharacterSheet{};
        programEnded_ = programAskedToEnd();
        checkInvariants(programEnded_);
    }
    if (!failure_.isEmpty()) {
        if (!programEnded_)
            QCoreApplication::exit(loopFailed);
        return;
    }
    if (programEnded_)
        return;
    afterLastEvent_ = sheet_ ? sheet_->sheet() : CharacterSheet{};
    haveAfterLastEvent_ = true;
    QTimer::singleShot(0, &context_, [this] { step(); });
}

void Campaign::fail(const QString& problem)
{
    if (!failure_.isEmpty())
        return;
    QString report = QStringLiteral("random-input campaign failed at event %1 of %2 (seed %3, session %4):\n  %5\n")
                         .arg(done_)
                         .arg(total_)
                         .arg(seed_)
                         .arg(sessions_)
                         .arg(problem);
    report += QStringLiteral("Replay with ROLLWRIGHT_CAMPAIGN_SEED=%1 ROLLWRIGHT_CAMPAIGN_EVENTS=%2\n")
                  .arg(seed_)
                  .arg(done_ + 1);
    report += QStringLiteral("Last events (the failing one last):\n");
    for (const QString& event : recent_)
        report += QStringLiteral("  ") + event + QLatin1Char('\n');
    if (recent_.empty() || recent_.back() != currentEvent_)
        report += QStringLiteral("  ") + currentEvent_ + QStringLiteral(" (in progress)\n");
    failure_ = report;
}

QString Campaign::summary() const
{
    QString text = QStringLiteral("campaign: seed %1, %2 events in %3 s, %4 sessions\n")
                       .arg(seed_)
                       .arg(done_)
                       .arg(seconds_, 0, 'f', 1)
                       .arg(sessions_);
    auto list = [&](const char* heading, const QMap<QString, int>& counts) {
        text += QLatin1String(heading);
        for (auto it = counts.begin(); it != counts.end(); ++it)
            text += QStringLiteral(" %1=%2;").arg(it.key()).arg(it.value());
        text += QLatin1Char('\n');
    };
    list("events:", kindCounts_);
    text += QStringLiteral("milliseconds by event kind:");
    for (auto it = kindMillis_.begin(); it != kindMillis_.end(); ++it)
        text += QStringLiteral(" %1=%2;").arg(it.key()).arg(it.value());
    text += QLatin1Char('\n');
    list("handlers:", handlerCounts_);
    list("boxes:", messageCounts_);
    list("endings:", endingCounts_);
    text += QStringLiteral("saves written %1, refused %2; longest text %3 chars; draws %4, re-seeds %5")
                .arg(savesWritten_)
                .arg(savesRefused_)
                .arg(longestText_)
                .arg(random_.draws())
                .arg(random_.reseeds());
    text += QStringLiteral("\nundo or redo in the name, description and background boxes %1, read back from the "
                           "box at an undo step the model had not seen %2")
                .arg(typed_.undoneOrRedone())
                .arg(typed_.rereads());
    return text;
}

// ---- events ----

QString Campaign::performRandomEvent()
{
    struct Kind
    {
        const char* name;
        int weight;
        QString (Campaign::*perform)();
    };
    static const Kind kinds[] = {
        {"click", 160, &Campaign::clickControl},
        {"key", 110, &Campaign::pressKey},
        {"shortcut", 60, &Campaign::pressShortcut},
        {"type", 90, &Campaign::typeKeys},
        {"commit", 60, &Campaign::commitText},
        {"paste", 45, &Campaign::pasteText},
        {"clear", 30, &Campaign::clearBox},
        {"level", 50, &Campaign::typeLevel},
        {"scroller", 60, &Campaign::moveScroller},
        {"option", 40, &Campaign::pickOption},
        {"menu entry", 30, &Campaign::triggerMenuEntry},
        {"menu bar", 25, &Campaign::useMenuBar},
        {"tick", 50, &Campaign::tick},
        {"navigate", 30, &Campaign::navigate},
        {"generator", 45, &Campaign::useGenerator},
        {"dice", 80, &Campaign::rollDice},
        {"close box", 4, &Campaign::closeWindow},
        {"exit", 2, &Campaign::endProgram},
        {"save good", 30, nullptr},
        {"save bad", 20, nullptr},
    };
    // A huge text slows every later event down; it gets its share of events and is then cleared again.
    if (chance(25)) {
        const QString cleared = clearLongText();
        if (!cleared.isEmpty()) {
            currentKind_ = QStringLiteral("clear long");
            ++kindCounts_[currentKind_];
            return cleared;
        }
    }
    const Kind* chosen = &pickWeighted(kinds);
    currentKind_ = QLatin1String(chosen->name);
    ++kindCounts_[currentKind_];
    if (!chosen->perform)
        return saveTo(QLatin1String(chosen->name) == QLatin1String("save good"));
    return (this->*chosen->perform)();
}

QList<QWidget*> Campaign::visibleWindows() const
{
    QList<QWidget*> windows;
    if (title_->isVisible())
        windows << title_.get();
    if (sheetShown())
        windows << sheet_.data();
    if (generatorShown())
        windows << generator_.data();
    return windows;
}

void Campaign::activate(QWidget* window)
{
    if (QApplication::activeWindow() == window)
        return;
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window, 1000))
        fail(QStringLiteral("%1 could not be made the active window").arg(window->objectName()));
}

void Campaign::ensureActiveWindow()
{
    QWidget* active = QApplication::activeWindow();
    if (active && active->isVisible())
        return;
    const QList<QWidget*> windows = visibleWindows();
    if (!windows.isEmpty())
        activate(windows[pick(int(windows.size()))]);
}

QString Campaign::where(const QWidget* widget) const
{
    if (!widget)
        return QStringLiteral("nothing");
    return widget->window()->objectName() + QLatin1Char('/') + widget->objectName();
}

template <typename T> T* Campaign::sheetControl(const char* name) const
{
    return requireChild<T>(sheet_.data(), name);
}

void Campaign::click(QWidget* widget, QPoint at)
{
    // A window manager activates a window that is clicked.
    activate(widget->window());
    QWidget* receiver = widget;
    if (auto* area = qobject_cast<QAbstractScrollArea*>(widget))
        receiver = area->viewport();
    if (at.x() < 0)
        at = QPoint(pick(qMax(1, receiver->width())), pick(qMax(1, receiver->height())));
    inputTargets_.insert(widget);
    QTest::mouseClick(receiver, Qt::LeftButton, Qt::NoModifier, at);
}

void Campaign::key(Qt::Key code, Qt::KeyboardModifiers modifiers, const QString& text)
{
    ensureActiveWindow();
    if (!QGuiApplication::focusWindow() && !QApplication::activePopupWidget())
        return;
    inputTargets_.insert(QApplication::focusWidget());
    // No widget named: the key goes where the keyboard would send it, through the shortcut map first.
    QString sent = text;
    if (sent.isNull() && !(modifiers & (Qt::ControlModifier | Qt::AltModifier)))
        sent = QTest::keyToAscii(code) ? QString(QLatin1Char(QTest::keyToAscii(code))) : QString();
    const TypedTextModel::BoxState before =
        typed_.before(QApplication::activePopupWidget() ? nullptr : QApplication::focusWidget());
    QTest::sendKeyEvent(QTest::Click, static_cast<QWidget*>(nullptr), code, sent, modifiers);
    typed_.afterKey(before, code, modifiers, sent);
}

QString Campaign::clickControl()
{
    const QList<QWidget*> windows = visibleWindows();
    QWidget* window = windows[pick(int(windows.size()))];
    static const char* const titleControls[] = {"Command1", "Command1", "Command1", "Command3", "Command4",
                                                "Command2", "Label1",   "Label2",   "Label3"};
    static const char* const sheetControls[] = {
        "Text1",    "Text2",    "Text3",    "Text4",    "Text5",   "Text6",   "Text7",   "Command1", "Command2",
        "Command3", "Command4", "Command5", "Command6", "Option1", "Option2", "Option3", "Option4",  "Option5",
        "Option6",  "VScroll1", "Label7",   "Label13",  "Label14", "Label20", "Label22", "Frame1",   "Frame2"};
    static const char* const generatorControls[] = {"Command1", "Command1", "Command2", "Text1", "Label1"};
    const char* name = nullptr;
    if (window == title_.get())
        name = titleControls[pick(std::size(titleControls))];
    else if (window == sheet_.data())
        name = sheetControls[pick(std::size(sheetControls))];
    else
        name = generatorControls[pick(std::size(generatorControls))];
    auto* widget = requireChild<QWidget>(window, name);
    QPoint at(-1, -1);
    if (qobject_cast<QRadioButton*>(widget))
        at = QPoint(6, widget->height() / 2);
    else if (qobject_cast<QPushButton*>(widget))
        at = widget->rect().center();
    const QString description = QStringLiteral("click %1").arg(where(widget));
    click(widget, at);
    return description;
}

QString Campaign::pressKey()
{
    static const Qt::Key keys[] = {Qt::Key_Tab,       Qt::Key_Tab,    Qt::Key_Backtab,  Qt::Key_Space, Qt::Key_Return,
                                   Qt::Key_Enter,     Qt::Key_Escape, Qt::Key_Up,       Qt::Key_Down,  Qt::Key_Left,
                                   Qt::Key_Right,     Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Home,  Qt::Key_End,
                                   Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_A,        Qt::Key_5,     Qt::Key_F1,
                                   Qt::Key_Insert};
    const Qt::Key code = keys[pick(std::size(keys))];
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    if (chance(10))
        modifiers = Qt::ShiftModifier;
    else if (chance(5))
        modifiers = Qt::AltModifier;
    const QString description = QStringLiteral("key %1 to %2")
                                    .arg(QKeySequence(code | modifiers).toString(), where(QApplication::focusWidget()));
    key(code, modifiers);
    return description;
}

QString Campaign::pressShortcut()
{
    struct Shortcut
    {
        Qt::Key code;
        Qt::KeyboardModifiers modifiers;
        int weight;
    };
    static const Shortcut shortcuts[] = {
        {Qt::Key_S, Qt::ControlModifier, 15},
        {Qt::Key_A, Qt::ControlModifier, 10},
        {Qt::Key_Q, Qt::ControlModifier, 2},
        {Qt::Key_M, Qt::ControlModifier, 8},
        {Qt::Key_N, Qt::ControlModifier, 8},
        {Qt::Key_C, Qt::ControlModifier, 8},
        {Qt::Key_V, Qt::ControlModifier, 6},
        {Qt::Key_X, Qt::ControlModifier, 5},
        {Qt::Key_Z, Qt::ControlModifier, 6},
        {Qt::Key_Y, Qt::ControlModifier, 4},
        {Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, 3},
        {Qt::Key_E, Qt::ControlModifier, 2},
    };
    const Shortcut* chosen = &pickWeighted(shortcuts);
    if (chosen->code == Qt::Key_V) {
        const QString text = randomText();
        QApplication::clipboard()->setText(text);
        typed_.clipboardSet(text);
    }
    const QString description =
        QStringLiteral("shortcut %1 to %2")
            .arg(QKeySequence(chosen->code | chosen->modifiers).toString(), where(QApplication::focusWidget()));
    key(chosen->code, chosen->modifiers);
    return description;
}

QWidget* Campaign::focusTextBox()
{
    QList<QWidget*> boxes;
    if (sheetShown())
        for (const char* name : {"Text1", "Text2", "Text3", "Text4", "Text5", "Text6", "Text7"})
            boxes << sheetControl<QWidget>(name);
    if (generatorShown())
        boxes << generator_->findChild<QWidget*>(QStringLiteral("Text1"));
    if (boxes.isEmpty())
        return nullptr;
    QWidget* box = boxes[pick(int(boxes.size()))];
    click(box);
    return box;
}

void Campaign::selectAll(QWidget* box)
{
    // Ctrl+A belongs to the sheet's About entry, so select the way a keyboard user would.
    if (qobject_cast<QLineEdit*>(box)) {
        key(Qt::Key_Home);
        key(Qt::Key_End, Qt::ShiftModifier);
    } else {
        key(Qt::Key_Home, Qt::ControlModifier);
        key(Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier);
    }
}

QString Campaign::randomPiece()
{
    static const char16_t* const lineBreaks[] = {u"\n", u"\r\n", u"\r", u"\u2028", u"\u2029", u"\u0085"};
    static const char16_t* const rightToLeft[] = {
        u"\u05e9\u05dc\u05d5\u05dd \u05e2\u05d5\u05dc\u05dd", u"\u0645\u0631\u062d\u0628\u0627",
        u"\u202e\u0627\u0644\u0633\u0644\u0627\u0645\u202c", u"\u200f", u"abc\u202edef"};
    static const char16_t* const emoji[] = {u"\U0001F600", u"\U0001F468\u200D\U0001F469\u200D\U0001F467",
                                            u"\U0001F1EB\U0001F1F7", u"\U0001F44D\U0001F3FD", u"\U0001F9D9"};
    static const char16_t* const odd[] = {u"\u00a0", u"\u00ad", u"\ufeff", u"\u200b",  u"\u200d",
                                          u"\ufffd", u"\uffff", u"\ufffe", u"e\u0301", u"\u0301\u0302\u0303"};
    static const char* const numbers[] = {"3", "-2", "0.5", "1e308", " 3 ", "3277", "-0", "nan", "inf", "1,5"};
    switch (pick(15)) {
    case 0:
        return QString();
    case 1:
    case 2: {
        static const char alphabet[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 .-_'!?*:<>|\"";
        QString word;
        const int length = 1 + pick(12);
        for (int i = 0; i < length; ++i)
            word += QLatin1Char(alphabet[pick(int(sizeof(alphabet)) - 1)]);
        return word;
    }
    case 3:
        return QString::fromUtf16(lineBreaks[pick(std::size(lineBreaks))]);
    case 4:
        return QString::fromUtf16(rightToLeft[pick(std::size(rightToLeft))]);
    case 5:
        return QString::fromUtf16(emoji[pick(std::size(emoji))]);
    case 6:
        // Half of a surrogate pair on its own.
        return QString(QChar(char16_t(chance(50) ? 0xd83d : 0xde00)));
    case 7: {
        static const char16_t controls[] = {0x0, 0x1, 0x7, 0x8, 0x9, 0xb, 0xc, 0x1b, 0x7f, 0x9f};
        return QString(QChar(controls[pick(std::size(controls))]));
    }
    case 8:
        return QString::fromUtf16(odd[pick(std::size(odd))]);
    case 9:
        return QStringLiteral("\u65e5\u672c\u8a9e\u30c6\u30ad\u30b9\u30c8");
    case 10:
        return QLatin1String(numbers[pick(std::size(numbers))]);
    case 11: {
        QString zalgo = QStringLiteral("Z");
        for (int i = 0; i < 30; ++i)
            zalgo += QChar(char16_t(0x300 + pick(0x70)));
        return zalgo;
    }
    default: {
        QString text;
        const int length = 1 + pick(8);
        for (int i = 0; i < length; ++i) {
            char32_t code = char32_t(0x20 + pick(0x10ffff - 0x20));
            if ((code >= 0xd800 && code <= 0xdfff) || code == U'/' || code == U'\\')
                code = U'x';
            text += QString::fromUcs4(&code, 1);
        }
        return text;
    }
    }
}

QString Campaign::randomText()
{
    QString text;
    const int pieces = pick(7);
    for (int i = 0; i < pieces; ++i)
        text += randomPiece();
    return text;
}

QString Campaign::hugeText()
{
    QString text;
    text.reserve(hugeTextLength + 64);
    while (text.size() < hugeTextLength)
        text += randomPiece() + QLatin1Char(' ');
    text.truncate(hugeTextLength);
    return text;
}

QString Campaign::typeKeys()
{
    QWidget* box = focusTextBox();
    if (!box)
        return navigate();
    const QString text = randomText();
    QString description = QStringLiteral("type %1 into %2").arg(shortened(text), where(box));
    const QList<uint> codes = text.toUcs4();
    for (uint code : codes) {
        if (programEnded_ || QApplication::focusWidget() != box)
            break;
        const char32_t character = char32_t(code);
        const QString one = QString::fromUcs4(&character, 1);
        Qt::Key qtKey = Qt::Key_unknown;
        if (code == '\n' || code == '\r')
            qtKey = Qt::Key_Return;
        else if (code == '\t')
            continue; // Tab leaves the box.
        else if (code >= 'a' && code <= 'z')
            qtKey = Qt::Key(Qt::Key_A + int(code - 'a'));
        else if (code >= 'A' && code <= 'Z')
            qtKey = Qt::Key(Qt::Key_A + int(code - 'A'));
        else if (code >= '0' && code <= '9')
            qtKey = Qt::Key(Qt::Key_0 + int(code - '0'));
        else if (code == ' ')
            qtKey = Qt::Key_Space;
        key(qtKey, Qt::NoModifier, qtKey == Qt::Key_Return ? QStringLiteral("\r") : one);
        if (chance(3))
            key(chance(50) ? Qt::Key_Backspace : Qt::Key_Left);
    }
    return description;
}

QString Campaign::commitText()
{
    QWidget* box = focusTextBox();
    if (!box)
        return navigate();
    const QString text = chance(1) ? hugeText() : randomText();
    longestText_ = qMax(longestText_, int(text.size()));
    if (chance(30))
        selectAll(box);
    // What an input method hands over when the player confirms a composed text.
    QInputMethodEvent commit;
    commit.setCommitString(text);
    inputTargets_.insert(box);
    const TypedTextModel::BoxState before = typed_.before(box);
    QApplication::sendEvent(box, &commit);
    typed_.afterCommit(before, text);
    return QStringLiteral("commit %1 into %2").arg(shortened(text), where(box));
}

QString Campaign::pasteText()
{
    QWidget* box = focusTextBox();
    if (!box)
        return navigate();
    QString text;
    switch (pick(25)) {
    case 0:
        text = hugeText();
        break;
    case 1:
    case 2:
        text = QString();
        break;
    default:
        text = randomText();
    }
    longestText_ = qMax(longestText_, int(text.size()));
    QApplication::clipboard()->setText(text);
    typed_.clipboardSet(text);
    if (chance(40))
        selectAll(box);
    key(Qt::Key_V, Qt::ControlModifier);
    return QStringLiteral("paste %1 into %2").arg(shortened(text), where(box));
}

QString Campaign::clearLongText()
{
    QList<QWidget*> boxes;
    if (sheetShown())
        for (const char* name : {"Text1", "Text2", "Text3", "Text4", "Text5", "Text6", "Text7"})
            boxes << sheetControl<QWidget>(name);
    if (generatorShown())
        boxes << generator_->findChild<QWidget*>(QStringLiteral("Text1"));
    for (QWidget* box : std::as_const(boxes)) {
        qsizetype length = 0;
        if (auto* line = qobject_cast<QLineEdit*>(box))
            length = line->text().size();
        else if (auto* plain = qobject_cast<QPlainTextEdit*>(box))
            length = plain->document()->characterCount();
        else if (auto* rich = qobject_cast<QTextEdit*>(box))
            length = rich->document()->characterCount();
        if (length < 20000)
            continue;
        click(box);
        selectAll(box);
        key(Qt::Key_Delete);
        return QStringLiteral("clear the long text of %1").arg(where(box));
    }
    return QString();
}

QString Campaign::clearBox()
{
    QWidget* box = focusTextBox();
    if (!box)
        return navigate();
    selectAll(box);
    key(chance(50) ? Qt::Key_Delete : Qt::Key_Backspace);
    return QStringLiteral("clear %1").arg(where(box));
}

QString Campaign::typeLevel()
{
    if (!sheetShown())
        return navigate();
    static const char* const levels[] = {
        "1",     "2",  "3", "0",   "-2",  "0.5", "1.25", " 3 ", "10",   "1e3",    "3277", "-3277", "32767", "1e308",
        "1e309", "-0", "",  "abc", "nan", "inf", "1,5",  "+4",  "0x10", "1.5e-3", "7",    "12",    "4.5",   "-1"};
    auto* level = sheetControl<QLineEdit>("Text7");
    click(level);
    selectAll(level);
    const QString text = QLatin1String(levels[pick(std::size(levels))]);
    if (text.isEmpty())
        key(Qt::Key_Delete);
    for (const QChar c : text)
        key(c.isDigit() ? Qt::Key(Qt::Key_0 + c.digitValue()) : Qt::Key_unknown, Qt::NoModifier, QString(c));
    return QStringLiteral("level %1").arg(shortened(text));
}

QString Campaign::moveScroller()
{
    if (!sheetShown())
        return navigate();
    auto* scroller = sheetControl<QScrollBar>("VScroll1");
    switch (pick(4)) {
    case 0: {
        const bool up = chance(50);
        click(scroller, QPoint(scroller->width() / 2, up ? scroller->height() / 4 : scroller->height() * 3 / 4));
        return QStringLiteral("click race scroller's %1 arrow").arg(up ? "upper" : "lower");
    }
    case 1: {
        const bool add = chance(50);
        inputTargets_.insert(scroller);
        scroller->triggerAction(add ? QAbstractSlider::SliderSingleStepAdd : QAbstractSlider::SliderSingleStepSub);
        return QStringLiteral("race scroller step %1").arg(add ? "+1" : "-1");
    }
    case 2: {
        activate(sheet_);
        const int delta = chance(50) ? 120 : -120;
        const QPoint at = scroller->rect().center();
        QWheelEvent wheel(at, scroller->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        inputTargets_.insert(scroller);
        QApplication::sendEvent(scroller, &wheel);
        return QStringLiteral("wheel %1 on race scroller").arg(delta);
    }
    default: {
        activate(sheet_);
        scroller->setFocus(Qt::TabFocusReason);
        static const Qt::Key keys[] = {Qt::Key_Up,       Qt::Key_Down, Qt::Key_PageUp,
                                       Qt::Key_PageDown, Qt::Key_Home, Qt::Key_End};
        const Qt::Key code = keys[pick(std::size(keys))];
        key(code);
        return QStringLiteral("key %1 on race scroller").arg(QKeySequence(code).toString());
    }
    }
}

QString Campaign::pickOption()
{
    if (!sheetShown())
        return navigate();
    const int option = 1 + pick(6);
    auto* button = sheet_->findChild<QRadioButton*>(QStringLiteral("Option%1").arg(option));
    if (chance(70)) {
        click(button, QPoint(6, button->height() / 2));
        return QStringLiteral("click Option%1").arg(option);
    }
    activate(sheet_);
    button->setFocus(Qt::TabFocusReason);
    static const Qt::Key keys[] = {Qt::Key_Up, Qt::Key_Down, Qt::Key_Left, Qt::Key_Right, Qt::Key_Space};
    const Qt::Key code = keys[pick(std::size(keys))];
    key(code);
    return QStringLiteral("key %1 on Option%2").arg(QKeySequence(code).toString()).arg(option);
}

QString Campaign::triggerMenuEntry()
{
    if (!sheetShown())
        return navigate();
    static const char* const entries[] = {"save", "save", "about", "exit", "mm", "namegen", "cv", "equ"};
    // File > Exit ends the run's session; keep it rarer than the others.
    const char* name = entries[pick(std::size(entries))];
    if (qstrcmp(name, "exit") == 0 && !chance(20))
        name = "cv";
    auto* action = sheet_->findChild<QAction*>(QLatin1String(name));
    activate(sheet_);
    action->trigger();
    return QStringLiteral("menu entry %1").arg(QLatin1String(name));
}

QString Campaign::useMenuBar()
{
    if (!sheetShown())
        return navigate();
    activate(sheet_);
    QMenuBar* bar = sheet_->menuBar();
    const QList<QAction*> menus = bar->actions();
    QAction* menu = menus[pick(int(menus.size()))];
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->actionGeometry(menu).center());
    QString description = QStringLiteral("menu bar %1").arg(menu->text());
    if (auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
        const QList<QAction*> entries = popup->actions();
        QAction* entry = entries[pick(int(entries.size()))];
        if (entry->objectName() == QLatin1String("exit") && !chance(20))
            entry = entries.first();
        if (chance(15)) {
            QTest::keyClick(popup, Qt::Key_Escape);
            description += QStringLiteral(", Escape");
        } else {
            QTest::mouseClick(popup, Qt::LeftButton, Qt::NoModifier, popup->actionGeometry(entry).center());
            description += QStringLiteral(" > %1").arg(entry->objectName());
        }
    }
    // A greyed entry leaves its menu open, as on the desktop; Escape closes it.
    for (int i = 0; i < 4 && QApplication::activePopupWidget(); ++i)
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
    return description;
}

QString Campaign::saveTo(bool good)
{
    if (!sheetShown())
        return navigate();
    const QDir root(folder_);
    QString path;
    bool mustNotExist = false;
    if (good) {
        switch (pick(4)) {
        case 0:
            path = root.filePath(QStringLiteral("good-%1.txt").arg(pick(4)));
            break;
        case 1:
            path = root.filePath(QStringLiteral("sub/good.txt"));
            break;
        case 2:
            path = QStringLiteral("relative-good.txt");
            break;
        default:
            path = root.filePath(QStringLiteral("h\u00e9ros \U0001F9D9 \u05e9\u05dc\u05d5\u05dd.txt"));
        }
    } else {
        switch (pick(6)) {
        case 0:
            path = root.filePath(QStringLiteral("missing/hero.txt"));
            mustNotExist = true;
            break;
        case 1:
            path = root.filePath(chance(50) ? QStringLiteral("adir") : QStringLiteral("sub"));
            break;
        case 2:
            path = QString();
            break;
        case 3:
            path = root.filePath(QStringLiteral("bad\u0001name.txt"));
            mustNotExist = true;
            break;
        case 4:
            path = root.filePath(QStringLiteral("line\nbreak.txt"));
            mustNotExist = true;
            break;
        default:
            path = root.filePath(QString(300, QLatin1Char('n')) + QStringLiteral(".txt"));
            mustNotExist = true;
        }
    }
    auto* box = sheetControl<QLineEdit>("Text2");
    click(box);
    selectAll(box);
    if (path.isEmpty()) {
        key(Qt::Key_Delete);
    } else {
        QInputMethodEvent commit;
        commit.setCommitString(path);
        inputTargets_.insert(box);
        QApplication::sendEvent(box, &commit);
    }
    const QString typed = sheet_->sheet().fileName;
    if (typed == path)
        saveExpectation_ = good ? SaveExpectation::Success : SaveExpectation::Failure;
    QString description = QStringLiteral("save %1 to %2").arg(good ? "good" : "bad", shortened(path, 80));
    switch (pick(4)) {
    case 0:
        click(sheetControl<QPushButton>("Command2"), QPoint(5, 5));
        description += QStringLiteral(" by Save button");
        break;
    case 1:
        key(Qt::Key_S, Qt::ControlModifier);
        description += QStringLiteral(" by Ctrl+S");
        break;
    case 2:
        sheet_->findChild<QAction*>(QStringLiteral("save"))->trigger();
        description += QStringLiteral(" by File > Save");
        break;
    default:
        sheetControl<QPushButton>("Command2")->setFocus(Qt::TabFocusReason);
        key(Qt::Key_Space);
        description += QStringLiteral(" by Space on Save");
    }
    if (mustNotExist && saveExpectation_ == SaveExpectation::Failure && QFileInfo::exists(onDisk(path)))
        fail(QStringLiteral("a refused save left a file at %1").arg(shortened(path)));
    return description;
}

QString Campaign::tick()
{
    const int milliseconds = pick(4);
    QTest::qWait(milliseconds);
    return QStringLiteral("wait %1 ms").arg(milliseconds);
}

QString Campaign::navigate()
{
    if (title_->isVisible()) {
        auto* start = title_->findChild<QPushButton*>(QStringLiteral("Command1"));
        if (chance(70)) {
            click(start, start->rect().center());
            return QStringLiteral("click Form1/Command1 (Start)");
        }
        activate(title_.get());
        start->setFocus(Qt::TabFocusReason);
        key(chance(50) ? Qt::Key_Return : Qt::Key_Space);
        return QStringLiteral("key on Start");
    }
    if (chance(40)) {
        activate(sheet_);
        key(Qt::Key_M, Qt::ControlModifier);
        return QStringLiteral("Ctrl+M");
    }
    if (chance(50)) {
        activate(sheet_);
        sheet_->findChild<QAction*>(QStringLiteral("mm"))->trigger();
        return QStringLiteral("menu entry mm");
    }
    return rollDice();
}

QString Campaign::useGenerator()
{
    if (!generatorShown()) {
        if (!sheetShown())
            return navigate();
        switch (pick(3)) {
        case 0: {
            auto* open = sheetControl<QPushButton>("Command6");
            click(open, open->rect().center());
            return QStringLiteral("click form2/Command6 (Random Name)");
        }
        case 1:
            activate(sheet_);
            key(Qt::Key_N, Qt::ControlModifier);
            return QStringLiteral("Ctrl+N");
        default:
            activate(sheet_);
            sheet_->findChild<QAction*>(QStringLiteral("namegen"))->trigger();
            return QStringLiteral("menu entry namegen");
        }
    }
    const int choice = pick(10);
    if (choice < 6) {
        const int presses = 1 + (chance(20) ? pick(3) : 0);
        auto* draw = generator_->findChild<QPushButton*>(QStringLiteral("Command1"));
        for (int i = 0; i < presses; ++i)
            click(draw, draw->rect().center());
        return QStringLiteral("click form3/Command1 (Random Name Gen) x%1").arg(presses);
    }
    if (choice < 8) {
        auto* close = generator_->findChild<QPushButton*>(QStringLiteral("Command2"));
        click(close, close->rect().center());
        return QStringLiteral("click form3/Command2 (Close NameGen)");
    }
    if (choice < 9)
        return typeKeys();
    inputTargets_.insert(generator_);
    generator_->windowHandle()->close();
    return QStringLiteral("close box of form3");
}

QString Campaign::closeWindow()
{
    if (generatorShown() && chance(60)) {
        generator_->windowHandle()->close();
        return QStringLiteral("close box of form3");
    }
    QWidget* window = sheetShown() ? static_cast<QWidget*>(sheet_.data()) : title_.get();
    const QString description = QStringLiteral("close box of %1").arg(window->objectName());
    window->windowHandle()->close();
    return description;
}

QString Campaign::rollDice()
{
    if (!sheetShown())
        return navigate();
    static const char* const buttons[] = {"Command1", "Command1", "Command3", "Command3", "Command3",
                                          "Command4", "Command4", "Command4", "Command5", "Command5"};
    const char* name = buttons[pick(std::size(buttons))];
    auto* button = sheetControl<QPushButton>(name);
    if (chance(80)) {
        click(button, button->rect().center());
        return QStringLiteral("click form2/%1").arg(QLatin1String(name));
    }
    activate(sheet_);
    button->setFocus(Qt::TabFocusReason);
    key(chance(50) ? Qt::Key_Space : Qt::Key_Return);
    return QStringLiteral("key on form2/%1").arg(QLatin1String(name));
}

QString Campaign::endProgram()
{
    if (title_->isVisible()) {
        auto* exit = title_->findChild<QPushButton*>(QStringLiteral("Command2"));
        click(exit, exit->rect().center());
        return QStringLiteral("click Form1/Command2 (Exit)");
    }
    activate(sheet_);
    if (chance(50)) {
        key(Qt::Key_Q, Qt::ControlModifier);
        return QStringLiteral("Ctrl+Q");
    }
    sheet_->findChild<QAction*>(QStringLiteral("exit"))->trigger();
    return QStringLiteral("menu entry exit");
}

// ---- observers ----

HandlerRun Campaign::handlerDone(const QString& name)
{
    HandlerRun run;
    run.before = before_;
    run.after = sheet_ ? sheet_->sheet() : CharacterSheet{};
    run.shown = presenter_.shown.mid(shownMark_);
    shownMark_ = presenter_.shown.size();
    run.draws = random_.draws() - drawsMark_;
    run.reseeds = random_.reseeds() - reseedsMark_;
    drawsMark_ = random_.draws();
    reseedsMark_ = random_.reseeds();
    run.sinceReseed = random_.sinceReseed();
    before_ = run.after;
    ++handlerCounts_[name];
    for (const ShownMessage& shown : std::as_const(run.shown))
        ++messageCounts_[shown.message.title];
    return run;
}

void Campaign::expectNoLuck(const HandlerRun& run, const QString& name)
{
    if (run.draws || run.reseeds)
        fail(QStringLiteral("%1 drew %2 values and re-seeded %3 times").arg(name).arg(run.draws).arg(run.reseeds));
}

void Campaign::expectShown(const HandlerRun& run, const QList<Message>& expected, const QString& name)
{
    QList<Message> shown;
    for (const ShownMessage& s : run.shown)
        shown << s.message;
    if (shown == expected)
        return;
    QStringList got;
    for (const Message& m : shown)
        got << describe(m);
    QStringList wanted;
    for (const Message& m : expected)
        wanted << describe(m);
    fail(QStringLiteral("%1 showed [%2], expected [%3]").arg(name, got.join(", "), wanted.join(", ")));
}

void Campaign::expectRecord(const CharacterSheet& expected, const CharacterSheet& actual, const QString& name)
{
    if (expected != actual)
        fail(QStringLiteral("%1 left the sheet wrong: %2").arg(name, differences(expected, actual)));
}

void Campaign::attachTitle()
{
    auto button = [this](const char* name) { return requireChild<QPushButton>(title_.get(), name); };
    QObject::connect(button("Command1"), &QPushButton::clicked, &context_, [this] { onStart(); });
    QObject::connect(button("Command2"), &QPushButton::clicked, &context_, [this] {
        handlerDone(QStringLiteral("title Exit"));
        onEnding(QStringLiteral("title Exit"));
    });
    QObject::connect(button("Command3"), &QPushButton::clicked, &context_, [this] { onTitleAbout(); });
    QObject::connect(button("Command4"), &QPushButton::clicked, &context_, [this] { onWebPage(); });
    title_->installEventFilter(&closeWatcher_);
}

void Campaign::attachSheet()
{
    typed_.attach(sheet_.data());
    sheet_->installEventFilter(&closeWatcher_);
    auto button = [this](const char* name) { return sheetControl<QPushButton>(name); };
    auto entry = [this](const char* name) { return requireChild<QAction>(sheet_.data(), name); };
    QObject::connect(button("Command1"), &QPushButton::clicked, &context_, [this] { onRoll(); });
    QObject::connect(button("Command3"), &QPushButton::clicked, &context_, [this] { onClassDraw(); });
    QObject::connect(button("Command4"), &QPushButton::clicked, &context_, [this] { onRollHitPoints(); });
    QObject::connect(button("Command5"), &QPushButton::clicked, &context_, [this] { onMax(); });
    QObject::connect(button("Command2"), &QPushButton::clicked, &context_,
                     [this] { onSave(FileLayout::ButtonSave, QStringLiteral("Save button")); });
    QObject::connect(button("Command6"), &QPushButton::clicked, &context_,
                     [this] { onGeneratorOpened(QStringLiteral("Random Name")); });
    QObject::connect(entry("save"), &QAction::triggered, &context_,
                     [this] { onSave(FileLayout::MenuSave, QStringLiteral("File > Save")); });
    QObject::connect(entry("about"), &QAction::triggered, &context_, [this] { onSheetAbout(); });
    QObject::connect(entry("exit"), &QAction::triggered, &context_, [this] {
        handlerDone(QStringLiteral("File > Exit"));
        onEnding(QStringLiteral("File > Exit"));
    });
    QObject::connect(entry("mm"), &QAction::triggered, &context_, [this] { onMainMenu(); });
    QObject::connect(entry("namegen"), &QAction::triggered, &context_,
                     [this] { onGeneratorOpened(QStringLiteral("Window > NameGen")); });
    for (const char* greyed : {"cv", "equ"})
        QObject::connect(entry(greyed), &QAction::triggered, &context_,
                         [this, greyed] { fail(QStringLiteral("the greyed entry %1 acted").arg(greyed)); });
    QObject::connect(sheet_.data(), &SheetWindow::exitRequested, &context_,
                     [this] { onEnding(QStringLiteral("sheet asked to end")); });
    QObject::connect(sheetControl<QScrollBar>("VScroll1"), &QScrollBar::valueChanged, &context_, [this] { onRace(); });
    for (int option = 1; option <= 6; ++option) {
        auto* radio = sheet_->findChild<QRadioButton*>(QStringLiteral("Option%1").arg(option));
        QObject::connect(radio, &QRadioButton::toggled, &context_, [this, option](bool selected) {
            if (selected)
                onOption(option);
        });
    }
    QObject::connect(sheetControl<QTextEdit>("Text1"), &QTextEdit::textChanged, &context_, [this] { onNameChanged(); });
    QObject::connect(sheetControl<QLineEdit>("Text2"), &QLineEdit::textChanged, &context_,
                     [this] { onFileNameChanged(); });
}

void Campaign::attachGenerator()
{
    generator_ = sheet_->nameGenerator();
    auto* text = generator_->findChild<QPlainTextEdit*>(QStringLiteral("Text1"));
    if (!text || storedText(text->document()) != QLatin1String("Mossgrove"))
        fail(QStringLiteral("a new name generator does not show Mossgrove"));
    generatorText_ = text ? storedText(text->document()) : QString();
    QObject::connect(generator_->findChild<QPushButton*>(QStringLiteral("Command1")), &QPushButton::clicked, &context_,
                     [this] { onGeneratorDraw(); });
    QObject::connect(generator_->findChild<QPushButton*>(QStringLiteral("Command2")), &QPushButton::clicked, &context_,
                     [this] { onGeneratorClose(); });
    for (int bank = 1; bank <= 6; ++bank) {
        auto* timer = generator_->findChild<QTimer*>(QStringLiteral("Timer%1").arg(bank));
        if (!timer || timer->isActive() || timer->interval() != 1)
            fail(QStringLiteral("a new name generator's Timer%1 is missing, running or not 1 ms").arg(bank));
        if (timer)
            QObject::connect(timer, &QTimer::timeout, &context_, [this, bank] { onGeneratorTick(bank); });
    }
}

void Campaign::onStart()
{
    const HandlerRun run = handlerDone(QStringLiteral("Start"));
    expectShown(run, {}, QStringLiteral("Start"));
    expectNoLuck(run, QStringLiteral("Start"));
    SheetWindow* shown = title_->sheetWindow();
    if (!shown) {
        fail(QStringLiteral("Start made no sheet"));
        return;
    }
    if (shown != sheet_.data()) {
        if (sheet_)
            fail(QStringLiteral("Start made a second sheet"));
        sheet_ = shown;
        if (sheet_->sheet() != CharacterSheet{})
            fail(QStringLiteral("a new sheet does not hold the initial record: ") +
                 differences(CharacterSheet{}, sheet_->sheet()));
        before_ = sheet_->sheet();
        attachSheet();
    } else {
        expectRecord(run.before, sheet_->sheet(), QStringLiteral("Start"));
    }
    if (!sheet_->isVisible() || title_->isVisible())
        fail(QStringLiteral("after Start the sheet is not shown alone"));
}

void Campaign::onTitleAbout()
{
    const HandlerRun run = handlerDone(QStringLiteral("title About"));
    expectShown(run, {{titleAboutText(), QStringLiteral("About"), MessageStyle::information}},
                QStringLiteral("title About"));
    expectNoLuck(run, QStringLiteral("title About"));
}

void Campaign::onWebPage()
{
    const HandlerRun run = handlerDone(QStringLiteral("web page"));
    expectNoLuck(run, QStringLiteral("web page"));
    if (run.shown.isEmpty() || run.shown.first().message.style != MessageStyle::yesNoInformationDefaultNo ||
        run.shown.first().message.title != QLatin1String("Go to Mossgrove's Forgotten Realms")) {
        fail(QStringLiteral("the web page button did not ask first"));
        return;
    }
    const bool yes = run.shown.first().answer == MessageAnswer::yes;
    const Message address{QStringLiteral("You can visit him at ") + authorPageAddress,
                          QStringLiteral("Webpage address"), MessageStyle::information};
    if (yes) {
        if (opener_.opened.isEmpty() || opener_.opened.last() != QUrl(authorPageAddress))
            fail(QStringLiteral("Yes did not hand the author's address to the browser"));
        const QList<Message> rest = opener_.lastResult ? QList<Message>{} : QList<Message>{address};
        if (run.shown.size() != 1 + rest.size() || (!rest.isEmpty() && run.shown[1].message != address))
            fail(QStringLiteral("after Yes the web page button showed %1 boxes").arg(run.shown.size()));
    } else if (run.shown.size() != 2 || run.shown[1].message != address) {
        fail(QStringLiteral("after No the address box did not follow"));
    }
    opener_.opened.clear();
    if (title_->findChild<QTimer*>(QStringLiteral("Timer1"))->isActive())
        fail(QStringLiteral("the web page button started Timer1"));
}

void Campaign::onRoll()
{
    const HandlerRun run = handlerDone(QStringLiteral("Roll"));
    expectShown(run, {}, QStringLiteral("Roll"));
    if (run.reseeds != 1) {
        fail(QStringLiteral("Roll re-seeded %1 times").arg(run.reseeds));
        return;
    }
    // Work the six scores out again from the values the roll drew.
    CharacterSheet expected = run.before;
    const QList<double>& draws = run.sinceReseed;
    qsizetype used = 0;
    auto attempt = [&](int addend) {
        if (used + 3 > draws.size())
            return -1000;
        const double sum = 6 * draws[used] + 6 * draws[used + 1] + 6 * draws[used + 2] + addend;
        used += 3;
        return int(std::floor(sum));
    };
    expected.rolledAbilities[0] = qint16(attempt(3));
    for (int i = 1; i < abilityCount; ++i) {
        int score = attempt(1);
        while (score >= -999 && score < 3)
            score = attempt(1);
        expected.rolledAbilities[i] = qint16(score);
    }
    if (used != draws.size() || run.draws != draws.size()) {
        fail(QStringLiteral("Roll drew %1 values, the six scores need %2").arg(draws.size()).arg(used));
        return;
    }
    for (int i = 0; i < abilityCount; ++i) {
        const int low = 3, high = i == 0 ? 20 : 18;
        if (expected.rolledAbilities[i] < low || expected.rolledAbilities[i] > high)
            fail(QStringLiteral("a rolled score of %1 lies outside %2 to %3")
                     .arg(expected.rolledAbilities[i])
                     .arg(low)
                     .arg(high));
        expected.abilityTexts[i] = QString::number(expected.rolledAbilities[i]);
    }
    expected.baseAbilities = expected.rolledAbilities;
    expected.rollForClassEnabled = true;
    expectRecord(expected, run.after, QStringLiteral("Roll"));
    raceChangedSinceRoll_ = false;
}

void Campaign::onRace()
{
    const HandlerRun run = handlerDone(QStringLiteral("race change"));
    expectShown(run, {}, QStringLiteral("race change"));
    expectNoLuck(run, QStringLiteral("race change"));
    const int value = sheetControl<QScrollBar>("VScroll1")->value();
    if (value < 1 || value > 6) {
        fail(QStringLiteral("the race scroller stands at %1").arg(value));
        return;
    }
    CharacterSheet expected = run.before;
    expected.raceIndex = qint16(value);
    expected.race = QLatin1String(raceNames[value - 1]);
    const auto adjustment = raceAdjustment(expected.race);
    for (int i = 0; i < abilityCount; ++i)
        expected.abilityTexts[i] = QString::number(expected.baseAbilities[i] + adjustment[i]);
    expectRecord(expected, run.after, QStringLiteral("race change"));
    raceChangedSinceRoll_ = true;
}

void Campaign::onClassDraw()
{
    const HandlerRun run = handlerDone(QStringLiteral("Roll For Class"));
    if (!run.before.rollForClassEnabled)
        fail(QStringLiteral("Roll For Class acted while disabled"));
    if (run.reseeds != 1) {
        fail(QStringLiteral("Roll For Class re-seeded %1 times").arg(run.reseeds));
        return;
    }
    std::array<bool, 4> allowed{};
    bool any = false;
    for (int i = 0; i < 4; ++i) {
        const std::optional<double> score = textToNumber(run.before.abilityText(primeRequisites[i]));
        if (!score) {
            fail(QStringLiteral("a shown score does not read as a number"));
            return;
        }
        const bool barred = (i == 2 && run.before.race == QLatin1String("Dwarf")) ||
                            (i == 3 && run.before.race == QLatin1String("Elf"));
        allowed[i] = *score >= 9 && !barred;
        any = any || allowed[i];
    }
    if (!any) {
        expectShown(run,
                    {{QStringLiteral("Your scores are so low that you cant be anything roll again"),
                      QStringLiteral("Low Scores"), MessageStyle::stop}},
                    QStringLiteral("Roll For Class"));
        expectRecord(run.before, run.after, QStringLiteral("refused Roll For Class"));
        return;
    }
    expectShown(run, {}, QStringLiteral("Roll For Class"));
    int accepted = 0;
    qsizetype used = 0;
    for (double value : run.sinceReseed) {
        ++used;
        const int drawn = int(std::floor(value * 4 + 1));
        if (drawn < 1 || drawn > 4) {
            fail(QStringLiteral("a draw of %1 gives class %2").arg(value, 0, 'g', 17).arg(drawn));
            return;
        }
        if (allowed[drawn - 1]) {
            accepted = drawn;
            break;
        }
    }
    if (!accepted || used != run.sinceReseed.size() || run.draws != used) {
        fail(QStringLiteral("Roll For Class did not stop at the first allowed class"));
        return;
    }
    CharacterSheet expected = run.before;
    expected.drawnClass = qint16(accepted);
    expected.classNumber = QString::number(accepted);
    expected.className = QLatin1String(classNames[accepted - 1]);
    expected.hitPointsText = QStringLiteral("0");
    expected.rolledHitPoints = 0;
    expected.rollForHpEnabled = true;
    expected.maxEnabled = true;
    expectRecord(expected, run.after, QStringLiteral("Roll For Class"));
    hpTextModel_ = QStringLiteral("0");
    hpRolledModel_ = 0;
}

void Campaign::onRollHitPoints()
{
    const HandlerRun run = handlerDone(QStringLiteral("Roll For HP"));
    if (!run.before.rollForHpEnabled)
        fail(QStringLiteral("Roll For HP acted while disabled"));
    if (run.reseeds)
        fail(QStringLiteral("Roll For HP re-seeded the random source"));
    CharacterSheet expected = run.before;
    const int die = hitDie(run.before.className);
    const std::optional<double> level = textToNumber(run.before.level);
    if (!die) {
        expectShown(run,
                    {{QStringLiteral("You need to roll and choose a class first!"), QStringLiteral("Roll First!!!!"),
                      MessageStyle::exclamation}},
                    QStringLiteral("Roll For HP"));
        expectNoLuck(run, QStringLiteral("Roll For HP without a class"));
        expected.hitPointsText = QString::number(run.before.rolledHitPoints);
    } else if (!level) {
        if (run.shown.size() != 1 || run.shown[0].message.title != QLatin1String("Level"))
            fail(QStringLiteral("a level of %1 that is no number was not reported").arg(shortened(run.before.level)));
        expectNoLuck(run, QStringLiteral("Roll For HP with no number for a level"));
    } else if (run.draws != 1) {
        fail(QStringLiteral("Roll For HP drew %1 values").arg(run.draws));
        return;
    } else {
        const int roll = int(std::floor(run.sinceReseed.last() * die + 1));
        if (roll < 1 || roll > die)
            fail(QStringLiteral("a roll of %1 on a die of %2").arg(roll).arg(die));
        const std::optional<int> hitPoints = nearestEvenIn16Bits(roll * *level);
        if (hitPoints) {
            expectShown(run, {}, QStringLiteral("Roll For HP"));
            expected.rolledHitPoints = qint16(*hitPoints);
            expected.hitPointsText = QString::number(*hitPoints);
        } else if (run.shown.size() != 1 || run.shown[0].message.title != QLatin1String("Hit Points")) {
            fail(QStringLiteral("hit points of %1 x %2 beyond 16 bits were not reported").arg(roll).arg(*level));
        }
    }
    expected.saveEnabled = true;
    expectRecord(expected, run.after, QStringLiteral("Roll For HP"));
    hpTextModel_ = run.after.hitPointsText;
    hpRolledModel_ = run.after.rolledHitPoints;
}

void Campaign::onMax()
{
    const HandlerRun run = handlerDone(QStringLiteral("Max"));
    if (!run.before.maxEnabled)
        fail(QStringLiteral("Max acted while disabled"));
    expectNoLuck(run, QStringLiteral("Max"));
    CharacterSheet expected = run.before;
    const int die = hitDie(run.before.className);
    const std::optional<double> level = textToNumber(run.before.level);
    if (!die) {
        expectShown(run, {}, QStringLiteral("Max without a class"));
    } else if (!level || !std::isfinite(die * *level)) {
        if (run.shown.size() != 1 || run.shown[0].message.title != QLatin1String("Level"))
            fail(QStringLiteral("Max did not report the level %1").arg(shortened(run.before.level)));
    } else {
        expectShown(run, {}, QStringLiteral("Max"));
        const double maximum = die * *level;
        expected.hitPointsText = maximumText(maximum);
        const std::optional<double> shownBack = textToNumber(expected.hitPointsText);
        if (!shownBack || std::abs(*shownBack - maximum) > std::abs(maximum) * 1e-14)
            fail(QStringLiteral("Max shows %1 for %2").arg(expected.hitPointsText).arg(maximum));
    }
    expectRecord(expected, run.after, QStringLiteral("Max"));
    hpTextModel_ = run.after.hitPointsText;
    hpRolledModel_ = run.after.rolledHitPoints;
}

void Campaign::onSave(FileLayout layout, const QString& name)
{
    const HandlerRun run = handlerDone(name);
    expectNoLuck(run, name);
    expectRecord(run.before, run.after, name);
    const QString path = run.after.fileName;
    if (run.shown.isEmpty()) {
        ++savesWritten_;
        if (saveExpectation_ == SaveExpectation::Failure)
            fail(QStringLiteral("%1 to the bad path %2 reported nothing").arg(name, shortened(path)));
        QFile file(onDisk(path));
        if (!file.open(QIODevice::ReadOnly))
            fail(QStringLiteral("%1 reported nothing but %2 cannot be read").arg(name, shortened(path)));
        else if (file.readAll() != formatCharacterFile(run.after, layout))
            fail(QStringLiteral("%1 wrote %2 with other contents than the sheet's").arg(name, shortened(path)));
        written_.insert(QFile::decodeName(QFile::encodeName(onDisk(path))));
        return;
    }
    ++savesRefused_;
    if (run.shown.size() != 1 || run.shown[0].message.title != QLatin1String("Save") ||
        run.shown[0].message.style != MessageStyle::stop)
        fail(QStringLiteral("%1 failed without one Save box").arg(name));
    if (saveExpectation_ == SaveExpectation::Success)
        fail(QStringLiteral("%1 to the good path %2 failed: %3")
                 .arg(name, shortened(path), shortened(run.shown[0].message.text, 200)));
    checkLeftovers();
}

void Campaign::onOption(int option)
{
    const QString name = QStringLiteral("Option%1").arg(option);
    const HandlerRun run = handlerDone(name);
    expectShown(run, {}, name);
    expectNoLuck(run, name);
    CharacterSheet expected = run.before;
    static const char* const captions[] = {"Lawful", "Neutral", "Chaotic", "Good", "Neutral", "Evil"};
    (option <= 3 ? expected.lawChaosAlignment : expected.goodEvilAlignment) = QLatin1String(captions[option - 1]);
    expectRecord(expected, run.after, name);
    frameChosen_[option <= 3 ? 0 : 1] = true;
}

void Campaign::onSheetAbout()
{
    const HandlerRun run = handlerDone(QStringLiteral("File > About"));
    expectShown(run, {{sheetAboutText(), QStringLiteral("About"), MessageStyle::information}},
                QStringLiteral("File > About"));
    expectNoLuck(run, QStringLiteral("File > About"));
    expectRecord(run.before, run.after, QStringLiteral("File > About"));
}

void Campaign::onMainMenu()
{
    const HandlerRun run = handlerDone(QStringLiteral("Main Menu"));
    expectShown(run, {}, QStringLiteral("Main Menu"));
    expectNoLuck(run, QStringLiteral("Main Menu"));
    expectRecord(run.before, run.after, QStringLiteral("Main Menu"));
    if (sheet_->isVisible() || !title_->isVisible())
        fail(QStringLiteral("after Main Menu the title window is not shown alone"));
}

void Campaign::onGeneratorOpened(const QString& name)
{
    const HandlerRun run = handlerDone(name);
    expectShown(run, {}, name);
    expectNoLuck(run, name);
    expectRecord(run.before, run.after, name);
    NameGenWindow* opened = sheet_->nameGenerator();
    if (!opened || !opened->isVisible()) {
        fail(QStringLiteral("%1 did not show the name generator").arg(name));
        return;
    }
    if (opened != generator_.data()) {
        if (generator_)
            fail(QStringLiteral("%1 made a second name generator").arg(name));
        attachGenerator();
    }
}

void Campaign::onNameChanged()
{
    // The box also signals changes of format alone, which leave the name as it was. Whether the name is what was
    // typed is checked against the campaign's own model once the event is over; here, the file-name binding.
    if (sheet_->sheet().characterName == before_.characterName)
        return;
    const HandlerRun run = handlerDone(QStringLiteral("name change"));
    expectShown(run, {}, QStringLiteral("name change"));
    expectNoLuck(run, QStringLiteral("name change"));
    const QString& name = run.after.characterName;
    longestText_ = qMax(longestText_, int(name.size()));
    if (run.after.fileName != name + QStringLiteral(".txt"))
        fail(QStringLiteral("after the name became %1 the file name is %2")
                 .arg(shortened(name), shortened(run.after.fileName)));
    fileNameModel_ = run.after.fileName;
}

void Campaign::onFileNameChanged()
{
    const HandlerRun run = handlerDone(QStringLiteral("file name typed"));
    const QString shown = sheetControl<QLineEdit>("Text2")->text();
    if (run.after.fileName != shown)
        fail(QStringLiteral("the file-name box shows %1 but the record holds %2")
                 .arg(shortened(shown), shortened(run.after.fileName)));
    fileNameModel_ = run.after.fileName;
}

void Campaign::onGeneratorDraw()
{
    const HandlerRun run = handlerDone(QStringLiteral("Random Name Gen"));
    expectShown(run, {}, QStringLiteral("Random Name Gen"));
    expectRecord(run.before, run.after, QStringLiteral("Random Name Gen"));
    if (run.reseeds != 1 || run.draws != 1) {
        fail(QStringLiteral("Random Name Gen drew %1 values after %2 re-seeds").arg(run.draws).arg(run.reseeds));
        return;
    }
    const int bank = int(std::floor(run.sinceReseed.last() * 6 + 1));
    if (bank < 1 || bank > 6) {
        fail(QStringLiteral("a bank draw gave bank %1").arg(bank));
        return;
    }
    if (!generator_->findChild<QTimer*>(QStringLiteral("Timer%1").arg(bank))->isActive())
        fail(QStringLiteral("Random Name Gen drew bank %1 but its timer is off").arg(bank));
    const QString text = storedText(generator_->findChild<QPlainTextEdit*>(QStringLiteral("Text1"))->document());
    if (text != generatorText_)
        fail(QStringLiteral("Random Name Gen changed the name box at once"));
}

void Campaign::onGeneratorTick(int bank)
{
    const QString name = QStringLiteral("Timer%1 tick").arg(bank);
    const HandlerRun run = handlerDone(name);
    expectShown(run, {}, name);
    expectRecord(run.before, run.after, name);
    if (!generator_)
        return;
    if (generator_->findChild<QTimer*>(QStringLiteral("Timer%1").arg(bank))->isActive())
        fail(QStringLiteral("%1 left its timer on").arg(name));
    if (run.reseeds != 1 || run.draws != 1) {
        fail(QStringLiteral("%1 drew %2 values after %3 re-seeds").arg(name).arg(run.draws).arg(run.reseeds));
        return;
    }
    const NameBank& drawnBank = nameBanks[bank - 1];
    const int entry = int(std::floor(run.sinceReseed.last() * drawnBank.entryCount + drawnBank.firstEntry));
    const auto expected = findEntry(bank, entry);
    if (!expected) {
        fail(QStringLiteral("%1 drew entry %2, outside its bank").arg(name).arg(entry));
        return;
    }
    const QString text = storedText(generator_->findChild<QPlainTextEdit*>(QStringLiteral("Text1"))->document());
    if (text != QString::fromLatin1(expected->data(), qsizetype(expected->size())))
        fail(QStringLiteral("%1 drew entry %2 but shows %3").arg(name).arg(entry).arg(shortened(text)));
    generatorText_ = text;
}

void Campaign::onGeneratorClose()
{
    const HandlerRun run = handlerDone(QStringLiteral("Close NameGen"));
    expectShown(run, {}, QStringLiteral("Close NameGen"));
    expectNoLuck(run, QStringLiteral("Close NameGen"));
    expectRecord(run.before, run.after, QStringLiteral("Close NameGen"));
    if (generator_ && generator_->isVisible())
        fail(QStringLiteral("Close NameGen left the name generator shown"));
}

void Campaign::onCloseEvent(QObject* window)
{
    if (window == title_.get())
        onEnding(QStringLiteral("title close box"));
}

void Campaign::onEnding(const QString& reason)
{
    endings_ << reason;
    ++endingCounts_[reason];
}

// ---- checks ----

void Campaign::checkTypedInput()
{
    if (!sheet_)
        return;
    const CharacterSheet& now = sheet_->sheet();
    struct Typed
    {
        const char* box;
        QString CharacterSheet::*field;
    };
    static const Typed typed[] = {
        {"Text1", &CharacterSheet::characterName}, {"Text2", &CharacterSheet::fileName},
        {"Text3", &CharacterSheet::description},   {"Text4", &CharacterSheet::background},
        {"Text5", &CharacterSheet::age},           {"Text6", &CharacterSheet::sex},
        {"Text7", &CharacterSheet::level},
    };
    for (const Typed& t : typed) {
        if (now.*t.field == eventStart_.*t.field)
            continue;
        const QWidget* box = sheet_->findChild<QWidget*>(QLatin1String(t.box));
        const bool boundToName = t.field == &CharacterSheet::fileName &&
                                 inputTargets_.contains(sheet_->findChild<QWidget*>(QStringLiteral("Text1")));
        if (!inputTargets_.contains(box) && !boundToName)
            fail(QStringLiteral("%1 changed without input to its box").arg(QLatin1String(t.box)));
    }
    if (withoutTypedTexts(now) != withoutTypedTexts(before_))
        fail(QStringLiteral("the sheet changed outside its commands: ") +
             differences(withoutTypedTexts(before_), withoutTypedTexts(now)));
    if (const QString problem = typed_.check(now); !problem.isEmpty())
        fail(problem);
}

void Campaign::checkInvariants(bool ended)
{
    if (!presenter_.problems.isEmpty())
        fail(presenter_.problems.first());
    if (shownMark_ != presenter_.shown.size())
        fail(QStringLiteral("a box came from no command that shows one: ") +
             describe(presenter_.shown[shownMark_].message));
    if (ended != !endings_.isEmpty())
        fail(ended ? QStringLiteral("the program ended without Exit or a close box")
                   : QStringLiteral("%1 did not end the program").arg(endings_.join(", ")));
    // What follows is what the running program shows; after its end nothing is left to look at.
    if (ended)
        return;

    if (QApplication::activeModalWidget())
        fail(QStringLiteral("a modal window is left open: %1").arg(QApplication::activeModalWidget()->objectName()));
    if (QApplication::activePopupWidget())
        fail(QStringLiteral("a popup is left open"));
    for (QWidget* widget : QApplication::allWidgets())
        if (qobject_cast<QDialog*>(widget))
            fail(QStringLiteral("a real dialog exists: %1").arg(QLatin1String(widget->metaObject()->className())));

    const bool titleShown = title_->isVisible();
    if (int(titleShown) + int(sheetShown()) != 1)
        fail(QStringLiteral("title shown %1, sheet shown %2").arg(titleShown).arg(sheetShown()));
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible() || window->windowType() == Qt::ToolTip)
            continue;
        if (window != title_.get() && window != sheet_.data() && window != generator_.data())
            fail(QStringLiteral("an unknown window is shown: %1 %2")
                     .arg(QLatin1String(window->metaObject()->className()), window->objectName()));
    }
    if (title_->findChild<QTimer*>(QStringLiteral("Timer1"))->isActive())
        fail(QStringLiteral("the title window's Timer1 is running"));
    if (sheet_)
        checkSheet();
}

void Campaign::checkSheet()
{
    const CharacterSheet& s = sheet_->sheet();

    // The chained enabled states: set, never cleared, and shown by their buttons.
    const std::array<bool, 4> flags{s.rollForClassEnabled, s.rollForHpEnabled, s.maxEnabled, s.saveEnabled};
    static const char* const flagNames[] = {"rollForClassEnabled", "rollForHpEnabled", "maxEnabled", "saveEnabled"};
    for (int i = 0; i < 4; ++i) {
        if (flagsSeen_[i] && !flags[i])
            fail(QStringLiteral("%1 was cleared").arg(QLatin1String(flagNames[i])));
        flagsSeen_[i] = flagsSeen_[i] || flags[i];
    }
    if (!s.saveEnabled)
        fail(QStringLiteral("saveEnabled is not set"));
    if (s.rollForHpEnabled != s.maxEnabled || (s.rollForHpEnabled && !s.rollForClassEnabled))
        fail(QStringLiteral("the enable chain is out of order"));
    const std::pair<const char*, bool> buttons[] = {{"Command1", true},
                                                    {"Command2", s.saveEnabled},
                                                    {"Command3", s.rollForClassEnabled},
                                                    {"Command4", s.rollForHpEnabled},
                                                    {"Command5", s.maxEnabled},
                                                    {"Command6", true}};
    for (const auto& [name, enabled] : buttons)
        if (sheetControl<QPushButton>(name)->isEnabled() != enabled)
            fail(QStringLiteral("%1 enabled is %2").arg(QLatin1String(name)).arg(!enabled));
    for (const char* name : {"save", "about", "exit", "mm", "namegen"})
        if (!sheet_->findChild<QAction*>(QLatin1String(name))->isEnabled())
            fail(QStringLiteral("the entry %1 is greyed").arg(QLatin1String(name)));
    for (const char* name : {"cv", "equ"})
        if (sheet_->findChild<QAction*>(QLatin1String(name))->isEnabled())
            fail(QStringLiteral("the entry %1 is enabled").arg(QLatin1String(name)));

    // The race.
    auto* scroller = sheetControl<QScrollBar>("VScroll1");
    if (s.raceIndex < 1 || s.raceIndex > 6 || scroller->value() != s.raceIndex || scroller->minimum() != 1 ||
        scroller->maximum() != 6)
        fail(QStringLiteral("raceIndex %1, scroller %2 in %3 to %4")
                 .arg(s.raceIndex)
                 .arg(scroller->value())
                 .arg(scroller->minimum())
                 .arg(scroller->maximum()));
    else if (s.race != QLatin1String(raceNames[s.raceIndex - 1]))
        fail(QStringLiteral("raceIndex %1 but the race is %2").arg(s.raceIndex).arg(s.race));

    // The class name and the hidden class number name the same class.
    const int number = s.classNumber.isEmpty() ? 0 : s.classNumber.toInt();
    const bool sameClass = number == 0
                               ? (s.classNumber.isEmpty() && s.className == QLatin1String("Class"))
                               : (number >= 1 && number <= 4 && s.classNumber == QString::number(number) &&
                                  s.className == QLatin1String(classNames[number - 1]) && s.drawnClass == number);
    if (!sameClass)
        fail(QStringLiteral("class name %1 and class number %2 disagree").arg(s.className, s.classNumber));
    if (sheetControl<QLabel>("Label17")->isVisible())
        fail(QStringLiteral("the class number is visible"));

    // Hit points as the last hit point command or class draw left them.
    if (s.hitPointsText != hpTextModel_ || s.rolledHitPoints != hpRolledModel_)
        fail(QStringLiteral("hit points %1 (rolled %2), the last command left %3 (rolled %4)")
                 .arg(s.hitPointsText)
                 .arg(s.rolledHitPoints)
                 .arg(hpTextModel_)
                 .arg(hpRolledModel_));

    // Scores: the base is the last roll; the shown scores are the base, adjusted if the race changed since.
    const auto adjustment = raceAdjustment(s.race);
    for (int i = 0; i < abilityCount; ++i) {
        const int shown = s.baseAbilities[i] + (raceChangedSinceRoll_ ? adjustment[i] : 0);
        if (s.baseAbilities[i] != s.rolledAbilities[i] || s.abilityTexts[i] != QString::number(shown))
            fail(
                QStringLiteral("score %1 shows %2 with base %3").arg(i).arg(s.abilityTexts[i]).arg(s.baseAbilities[i]));
    }

    // Alignment: each frame's text is the caption of its selected option, "Alignment" until one is chosen.
    static const char* const captions[] = {"Lawful", "Neutral", "Chaotic", "Good", "Neutral", "Evil"};
    for (int frame = 0; frame < 2; ++frame) {
        int selected = 0;
        QString text = QStringLiteral("Alignment");
        for (int option = 3 * frame + 1; option <= 3 * frame + 3; ++option) {
            if (sheet_->findChild<QRadioButton*>(QStringLiteral("Option%1").arg(option))->isChecked()) {
                ++selected;
                text = QLatin1String(captions[option - 1]);
            }
        }
        const QString& alignment = frame == 0 ? s.lawChaosAlignment : s.goodEvilAlignment;
        if (selected > 1 || (frameChosen_[frame] && selected != 1) || alignment != text)
            fail(QStringLiteral("frame %1 has %2 options selected and shows %3")
                     .arg(frame + 1)
                     .arg(selected)
                     .arg(alignment));
    }

    // Every field shows in its control.
    auto same = [this](const char* name, const QString& shown, const QString& field) {
        if (shown != field)
            fail(QStringLiteral("%1 shows %2 but the record holds %3")
                     .arg(QLatin1String(name), shortened(shown), shortened(field)));
    };
    same("Text1", storedText(sheetControl<QTextEdit>("Text1")->document()), s.characterName);
    same("Text2", sheetControl<QLineEdit>("Text2")->text(), s.fileName);
    same("Text3", storedText(sheetControl<QPlainTextEdit>("Text3")->document()), s.description);
    same("Text4", storedText(sheetControl<QPlainTextEdit>("Text4")->document()), s.background);
    same("Text5", sheetControl<QLineEdit>("Text5")->text(), s.age);
    same("Text6", sheetControl<QLineEdit>("Text6")->text(), s.sex);
    same("Text7", sheetControl<QLineEdit>("Text7")->text(), s.level);
    static const char* const scoreLabels[] = {"Label7", "Label12", "Label11", "Label10", "Label9", "Label8"};
    for (int i = 0; i < abilityCount; ++i)
        same(scoreLabels[i], sheetControl<QLabel>(scoreLabels[i])->text(), s.abilityTexts[i]);
    same("Label13", sheetControl<QLabel>("Label13")->text(), s.className);
    same("Label14", sheetControl<QLabel>("Label14")->text(), s.hitPointsText);
    same("Label17", sheetControl<QLabel>("Label17")->text(), s.classNumber);
    same("Label20", sheetControl<QLabel>("Label20")->text(), s.race);
    same("Label22", sheetControl<QLabel>("Label22")->text(), s.lawChaosAlignment);
    same("Label23", sheetControl<QLabel>("Label23")->text(), s.goodEvilAlignment);

    // The file-name binding: the file name is what the last name change or the player's own typing made it.
    if (s.fileName != fileNameModel_)
        fail(QStringLiteral("the file name is %1, the binding left %2")
                 .arg(shortened(s.fileName), shortened(fileNameModel_)));
}

void Campaign::checkLeftovers()
{
    // A refused save must not leave a half-written or temporary file behind.
    for (const QString& folder : {folder_, QDir(folder_).filePath(QStringLiteral("sub"))}) {
        const QFileInfoList entries =
            QDir(folder).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
        for (const QFileInfo& entry : entries) {
            if (entry.isDir() &&
                (entry.fileName() == QLatin1String("sub") || entry.fileName() == QLatin1String("adir")))
                continue;
            if (!written_.contains(entry.absoluteFilePath()))
                fail(QStringLiteral("an unexpected file is left in the save folder: %1")
                         .arg(shortened(entry.fileName())));
        }
    }
}

} // namespace

class TestRandomCampaign : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void campaign();
};

namespace {
QtMessageHandler previousHandler = nullptr;

// QTest warns for every key no widget takes (a letter on a button), and the offscreen platform for every raise and
// keyboard grab, and the fonts for scripts they cannot shape; those come by the thousand here.
void quietKeyWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtWarningMsg && (message.startsWith(QLatin1String("Keyboard event not accepted")) ||
                                 message.startsWith(QLatin1String("This plugin does not support")) ||
                                 message.trimmed().startsWith(QLatin1String("OpenType support missing"))))
        return;
    previousHandler(type, context, message);
}
} // namespace

void TestRandomCampaign::initTestCase()
{
    // As main() does: the title window and the sheet end the program themselves.
    QApplication::setQuitOnLastWindowClosed(false);
    loadClassicFonts();
    previousHandler = qInstallMessageHandler(quietKeyWarnings);
}

void TestRandomCampaign::campaign()
{
    const quint64 seed = environmentNumber("ROLLWRIGHT_CAMPAIGN_SEED", defaultSeed);
    const qint64 events = qint64(environmentNumber("ROLLWRIGHT_CAMPAIGN_EVENTS", defaultEvents));
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = QDir(folder.path()).canonicalPath();
    const QString previous = QDir::currentPath();
    // Names typed into the sheet become relative file names: they land in the temporary folder.
    QDir::setCurrent(path);

    Campaign campaign(seed, events, path);
    const QString failure = campaign.run();
    QDir::setCurrent(previous);
    qInfo().noquote() << campaign.summary();
    if (!failure.isEmpty())
        QFAIL(qPrintable(failure));
    QCOMPARE(campaign.eventsDone(), events);
    // A campaign that never reached the deeper commands would prove little.
    if (events >= 2000) {
        for (const char* handler : {"Roll", "race change", "Roll For Class", "Roll For HP", "Max", "Save button",
                                    "File > Save", "Random Name Gen", "Main Menu", "Start", "name change"})
            QVERIFY2(campaign.handlerCount(QLatin1String(handler)) > 0, handler);
    }
}

QTEST_MAIN(TestRandomCampaign)
#include "tst_random_campaign.moc"
