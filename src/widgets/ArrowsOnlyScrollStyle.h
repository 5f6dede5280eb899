// SPDX-FileCopyrightText: 2026 The Rollwright developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QProxyStyle>

// Lays a scroll bar out as nothing but its two arrows, each taking half its length. A scroll bar only as long as
// two arrows would otherwise get slivers of arrows around a useless thumb. With no thumb left to show the focus,
// a focused bar is outlined in the highlight colour, as focused buttons are.
class ArrowsOnlyScrollStyle : public QProxyStyle
{
    Q_OBJECT

public:
    using QProxyStyle::QProxyStyle;

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl subControl,
                         const QWidget* widget = nullptr) const override;
};
