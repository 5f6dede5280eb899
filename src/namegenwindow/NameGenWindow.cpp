// SPDX-FileCopyrightText: 2026 The Rollwright developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "namegenwindow/NameGenWindow.h"

#include "names/NameBanks.h"
#include "names/NameDraw.h"
#include "widgets/Accessibility.h"
#include "widgets/ClassicLook.h"
#include "widgets/Controls.h"
#include "widgets/TextBoxFrameStyle.h"
#include "widgets/TypedTextBox.h"
#include "widgets/WaylandFrame.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>
#include <QTimer>

namespace {

QPushButton* makePlainButton(QWidget* parent, const char* name, const QString& caption, int left, int top, int width,
                             int height)
{
    auto* button = makeControl<QPushButton>(parent, name, left, top, width, height);
    button->setText(caption);
    // A plain QWidget window has no default button; say so, so Enter in the text box never presses one.
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

} // namespace

NameGenWindow::NameGenWindow(RandomSource& random)
    : QWidget(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                           Qt::WindowCloseButtonHint),
      random_(random)
{
    setObjectName(QStringLiteral("form3"));
    // First, so that a screen reader already running meets it as a window from its first change.
    announceAsWindow(this);
    setWindowTitle(QStringLiteral("Name Generator 1.0"));
    setWindowIcon(nameGenIcon());
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(classicFont(8));
    showFocusFromTheStart(this);
    setGeometry(twipsRect(3180, 2535, 3825, 3285));

    createControls();
    createBankTimers();
    connectControls();
    frameForWayland(this);
}

void NameGenWindow::createControls()
{
    // The player copies a name from here by hand: the copy holds the name exactly as shown.
    Text1 = makeControl<TypedPlainTextEdit>(this, "Text1", 480, 2160, 2895, 285);
    centreText(Text1->document());
    // The box is one line high: the usual 4-pixel document margin would cut the text off.
    Text1->document()->setDocumentMargin(1);
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Text1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Text1->setTabChangesFocus(true);
    auto* boxFrame = new TextBoxFrameStyle;
    boxFrame->setParent(this);
    Text1->setStyle(boxFrame);
    Text1->setPlainText(QStringLiteral("Mossgrove"));
    nameForScreenReaders(Text1, QStringLiteral("Generated name"));

    Command1 = makePlainButton(this, "Command1", QStringLiteral("Random Name Gen"), 1080, 1680, 1590, 435);
    describeForScreenReaders(Command1, QStringLiteral("Draws a name into the Generated name box"));

    Label1 = makeControl<QLabel>(this, "Label1", 0, 120, 3735, 1455);
    Label1->setTextFormat(Qt::PlainText);
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label1->setFocusPolicy(Qt::NoFocus);
    Label1->setText(QStringLiteral(
        "This random name generator is put here so you can get ideas for your names (or use the ones that come "
        "up). These names are now actully random but they are randomly picked from a list of over 8,000 names! I "
        "can not give credit to who ever created this list due to the fact that I have lost the orignal. Thank-you "
        "who ever it was for the great list."));

    Command2 = makePlainButton(this, "Command2", QStringLiteral("Close NameGen"), 1320, 2640, 1215, 495);
    describeForScreenReaders(Command2, QStringLiteral("Hides the name generator"));

    setTabOrder(Text1, Command1);
    setTabOrder(Command1, Command2);
    Text1->setFocus();
}

void NameGenWindow::createBankTimers()
{
    for (int bankNumber = 1; bankNumber <= int(bankTimers_.size()); ++bankNumber) {
        auto* timer = new QTimer(this);
        timer->setObjectName(QStringLiteral("Timer%1").arg(bankNumber));
        timer->setInterval(1);
        bankTimers_[bankNumber - 1] = timer;
    }
}

void NameGenWindow::connectControls()
{
    connect(Command1, &QPushButton::clicked, this, &NameGenWindow::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &NameGenWindow::Command2_Click);
    connect(bankTimer(1), &QTimer::timeout, this, &NameGenWindow::Timer1_Timer);
    connect(bankTimer(2), &QTimer::timeout, this, &NameGenWindow::Timer2_Timer);
    connect(bankTimer(3), &QTimer::timeout, this, &NameGenWindow::Timer3_Timer);
    connect(bankTimer(4), &QTimer::timeout, this, &NameGenWindow::Timer4_Timer);
    connect(bankTimer(5), &QTimer::timeout, this, &NameGenWindow::Timer5_Timer);
    connect(bankTimer(6), &QTimer::timeout, this, &NameGenWindow::Timer6_Timer);
}

void NameGenWindow::Command1_Click()
{
    // Starting a running QTimer would restart it; a pending draw from that bank must still fire only once.
    if (QTimer* timer = bankTimer(drawBankNumber(random_)); timer && !timer->isActive())
        timer->start();
}

void NameGenWindow::Command2_Click()
{
    hide();
}

void NameGenWindow::Timer1_Timer()
{
    drawFromBank(1);
}

void NameGenWindow::Timer2_Timer()
{
    drawFromBank(2);
}

void NameGenWindow::Timer3_Timer()
{
    drawFromBank(3);
}

void NameGenWindow::Timer4_Timer()
{
    drawFromBank(4);
}

void NameGenWindow::Timer5_Timer()
{
    drawFromBank(5);
}

void NameGenWindow::Timer6_Timer()
{
    drawFromBank(6);
}

void NameGenWindow::drawFromBank(int bankNumber)
{
    const NameBank& bank = nameBanks[bankNumber - 1];
    Q_ASSERT(bank.bankNumber == bankNumber);
    if (const auto text = findEntry(bankNumber, drawEntryNumber(random_, bank)))
        Text1->setPlainText(QString::fromLatin1(text->data(), qsizetype(text->size())));
    // Last, so the timer stands for a pending draw until the draw is done.
    bankTimer(bankNumber)->stop();
}

QTimer* NameGenWindow::bankTimer(int bankNumber) const
{
    if (bankNumber < 1 || bankNumber > int(bankTimers_.size()))
        return nullptr;
    return bankTimers_[bankNumber - 1];
}
