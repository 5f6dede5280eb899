// SPDX-FileCopyrightText: 2026 The Rollwright developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "widgets/Controls.h"

#include "widgets/CaptionButton.h"

#include <QLabel>
#include <QLineEdit>
#include <QTextDocument>
#include <QTextOption>

#include <limits>

void runOnToFitCaption(QWidget* control)
{
    if (control->sizeHint().width() > control->width())
        control->resize(control->sizeHint().width(), control->height());
}

QLabel* makeLabel(QWidget* parent, const char* name, const QString& text, int left, int top, int width, int height,
                  qreal pointSize)
{
    auto* label = makeControl<QLabel>(parent, name, left, top, width, height);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    if (pointSize > 0)
        label->setFont(classicFont(pointSize));
    label->setText(text);
    runOnToFitCaption(label);
    return label;
}

CaptionButton* makeButton(QWidget* parent, const char* name, const QString& caption, int left, int top, int width,
                          int height)
{
    auto* button = makeControl<CaptionButton>(parent, name, left, top, width, height);
    button->setText(caption);
    button->setAutoDefault(true);
    return button;
}

QLineEdit* makeLineEdit(QWidget* parent, const char* name, const QString& text, int left, int top, int width,
                        int height)
{
    auto* edit = makeControl<QLineEdit>(parent, name, left, top, width, height);
    // A QLineEdit keeps only 32767 characters unless told otherwise; the sheet's texts have no limit, and a long
    // name would otherwise give a file-name box that shows less than the file name it stands for.
    edit->setMaxLength(std::numeric_limits<int>::max());
    edit->setText(text);
    return edit;
}

TypedPlainTextEdit* makeTextArea(QWidget* parent, const char* name, const QString& text, int left, int top, int width,
                                 int height)
{
    auto* edit = makeControl<TypedPlainTextEdit>(parent, name, left, top, width, height);
    edit->setPlainText(text);
    edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    edit->setTabChangesFocus(true);
    return edit;
}

void centreText(QTextDocument* document)
{
    QTextOption centred = document->defaultTextOption();
    centred.setAlignment(Qt::AlignHCenter);
    document->setDefaultTextOption(centred);
}

void showText(QLineEdit* edit, const QString& text)
{
    if (edit->text() == text)
        return;
    const QSignalBlocker blocker(edit);
    edit->setText(text);
}

void showText(QLabel* label, const QString& text)
{
    label->setText(text);
}
