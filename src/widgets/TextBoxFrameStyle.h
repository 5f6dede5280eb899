// SPDX-FileCopyrightText: 2026 The Rollwright developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QProxyStyle>

// Draws the frame of a several-line text box as a one-line box's frame, which Fusion outlines in the highlight
// colour while the box has the focus. Its own frame shows no focus, and a caret at the start of a centred text
// is easily missed, so a keyboard player could not see that the box is the focused one.
class TextBoxFrameStyle : public QProxyStyle
{
    Q_OBJECT

public:
    using QProxyStyle::QProxyStyle;

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
};
