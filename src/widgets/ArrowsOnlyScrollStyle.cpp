// SPDX-FileCopyrightText: 2026 The Rollwright developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "widgets/ArrowsOnlyScrollStyle.h"

#include <QPainter>
#include <QStyleOptionSlider>

void ArrowsOnlyScrollStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                               QPainter* painter, const QWidget* widget) const
{
    QProxyStyle::drawComplexControl(control, option, painter, widget);
    if (control != CC_ScrollBar || !(option->state & State_HasFocus))
        return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setPen(QPen(option->palette.color(QPalette::Highlight), 1));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
    painter->restore();
}

QRect ArrowsOnlyScrollStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                                            SubControl subControl, const QWidget* widget) const
{
    const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
    if (control != CC_ScrollBar || !bar)
        return QProxyStyle::subControlRect(control, option, subControl, widget);

    const QRect whole = bar->rect;
    const bool vertical = bar->orientation == Qt::Vertical;
    const int half = (vertical ? whole.height() : whole.width()) / 2;
    QRect first = whole;
    QRect second = whole;
    if (vertical) {
        first.setHeight(half);
        second.setTop(whole.top() + half);
    } else {
        first.setWidth(half);
        second.setLeft(whole.left() + half);
    }

    switch (subControl) {
    case SC_ScrollBarSubLine:
        return first;
    case SC_ScrollBarAddLine:
        return second;
    default:
        // No groove, no thumb and no page areas: every point belongs to one of the arrows.
        return {};
    }
}
