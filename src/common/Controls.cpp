// SPDX-FileCopyrightText: 2026 The Rollwright developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Controls.h"

#include "CaptionButton.h"

#include <QLabel>

QLabel* makeLabel(QWidget* parent, const char* name, const QString& text, int left, int top, int width, int height,
                  qreal pointSize)
{
    auto* label = makeControl<QLabel>(parent, name, left, top, width, height);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    if (pointSize > 0)
        label->setFont(classicFont(pointSize));
    label->setText(text);
    if (label->sizeHint().width() > label->width())
        label->resize(label->sizeHint().width(), label->height());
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
