// SPDX-FileCopyrightText: 2026 The Rollwright developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "widgets/MessageBoxPresenter.h"

#include "widgets/WaylandFrame.h"

#include <QApplication>
#include <QMessageBox>

namespace {

// The window the box belongs over: the one the player is working in. A Wayland desktop names it only once it has
// handed that window the keyboard, and it places a box over its window only when told whose box it is; where no
// window has the keyboard yet, the box goes over the main window that is showing (one of the two at any time).
QWidget* ownerWindow()
{
    if (QWidget* active = QApplication::activeWindow())
        return active;
    const QList<QWidget*> windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows) {
        const QString name = window->objectName();
        if (window->isVisible() && (name == QLatin1String("Form1") || name == QLatin1String("form2")))
            return window;
    }
    return nullptr;
}

QMessageBox::Icon iconFor(int style)
{
    switch (style & MessageStyle::iconMask) {
    case MessageStyle::stopIcon:
        return QMessageBox::Critical;
    case MessageStyle::questionIcon:
        return QMessageBox::Question;
    case MessageStyle::exclamationIcon:
        return QMessageBox::Warning;
    case MessageStyle::informationIcon:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

void setButtons(QMessageBox& box, int style)
{
    if ((style & MessageStyle::buttonsMask) == MessageStyle::yesNoButtons) {
        const bool secondIsDefault = style & MessageStyle::secondButtonDefault;
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(secondIsDefault ? QMessageBox::No : QMessageBox::Yes);
        box.setEscapeButton(QMessageBox::No);
    } else {
        // OK only, also for button code 15, which names no standard set.
        box.setStandardButtons(QMessageBox::Ok);
        box.setDefaultButton(QMessageBox::Ok);
    }
}

} // namespace

int MessageBoxPresenter::present(const Message& message)
{
    QMessageBox box(ownerWindow());
    box.setWindowTitle(message.title);
    // Messages quote what the player typed (a file name, a level); it must show as typed, never as markup, and
    // plain text keeps the line breaks the messages carry.
    box.setTextFormat(Qt::PlainText);
    box.setText(message.text);
    box.setIcon(iconFor(message.style));
    setButtons(box, message.style);

    frameForWayland(&box);
    switch (box.exec()) {
    case QMessageBox::Yes:
        return MessageAnswer::yes;
    case QMessageBox::No:
        return MessageAnswer::no;
    default:
        return MessageAnswer::ok;
    }
}
