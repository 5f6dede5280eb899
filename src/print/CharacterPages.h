// SPDX-FileCopyrightText: 2026 The Rollwright developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "CharacterSheet.h"

#include <QFont>
#include <QSizeF>
#include <QString>

#include <memory>

class QPaintDevice;
class QPainter;

// The fonts and measures of sheets drawn on one device and paper size, made once for a whole document.
struct SheetStyle
{
    SheetStyle(QPaintDevice* device, QSizeF pagePoints, QString footerText);

    qreal pt(qreal points) const { return points * scale; }

    QPaintDevice* device;
    qreal scale; // device units per point
    QSizeF page; // in device units
    QString footer;

    QFont label;   // box labels and headings, upper case
    QFont value;   // the facts in the block under the name
    QFont body;    // description and background
    QFont small;   // foot of the page
    QFont heading; // the name on continued pages
    QFont section; // "Description", "Background", upper case
    QFont score;   // scores and hit points, before any shrinking to fit
};

// The pages of one character's sheet. The first holds the name, the block of facts, the abilities, the hit points
// and as much of the description and background as fits; the rest runs on over pages headed with the name and
// "continued", in the same type, so nothing is cut or shrunk. Laid out once, then painted page by page.
class CharacterPages
{
public:
    CharacterPages(const CharacterSheet& sheet, const SheetStyle& style);
    ~CharacterPages();
    CharacterPages(const CharacterPages&) = delete;
    CharacterPages& operator=(const CharacterPages&) = delete;

    int count() const;
    void paint(QPainter& painter, int page) const;

private:
    struct Layout;
    std::unique_ptr<Layout> layout_;
};
