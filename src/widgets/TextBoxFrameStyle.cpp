// SPDX-FileCopyrightText: 2026 The Rollwright developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "widgets/TextBoxFrameStyle.h"

#include <QAbstractScrollArea>

void TextBoxFrameStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                      const QWidget* widget) const
{
    if (element == PE_Frame && qobject_cast<const QAbstractScrollArea*>(widget))
        element = PE_FrameLineEdit;
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}
