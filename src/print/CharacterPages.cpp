// SPDX-FileCopyrightText: 2026 The Rollwright developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "CharacterPages.h"

#include "SheetFonts.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

#include <array>
#include <vector>

namespace {

// Measures in points. Nothing is drawn within half an inch of the bottom edge or 42 points (15 mm) of the
// others, inside what office printers reach on both A4 and Letter.
constexpr qreal sideMargin = 42;
constexpr qreal topMargin = 42;
constexpr qreal flowBottom = 62;     // from the bottom edge
constexpr qreal footerBaseline = 40; // from the bottom edge
constexpr qreal continuedFlowTop = topMargin + 30;
constexpr qreal boxGap = 6;
constexpr qreal cellPadding = 5;
constexpr qreal scoreBoxHeight = 60;
constexpr qreal bodyLeading = 14.5;
constexpr qreal valueLeading = 15;
constexpr int maxValueLines = 3;

QFont sheetFont(const QString& family, qreal points, bool bold)
{
    QFont font(family);
    font.setPointSizeF(points);
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferNoHinting);
    // Any letter spacing turns Qt's ligatures off; this one is far too small to see. Without it "fi" would be one
    // glyph that copies out of the PDF as U+FB01 and is not found by a search for "fi".
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.02);
    return font;
}

QFont labelFont(qreal points, qreal tracking)
{
    QFont font = sheetFont(sheetSansFamily, points, true);
    font.setCapitalization(QFont::AllUppercase);
    font.setLetterSpacing(QFont::AbsoluteSpacing, tracking);
    return font;
}

// A text laid out in lines of one width; breaks typed in it start new lines, and a word longer than the width
// is broken where it must be, so nothing runs past the edge.
struct LaidText
{
    std::unique_ptr<QTextLayout> layout;
    qreal leading = 0;
    qreal ascent = 0;
    qreal descent = 0;

    int lineCount() const { return layout->lineCount(); }

    // Draws line i in a slot of height leading whose top is at top, the baseline where the font's own would be.
    void drawLine(QPainter& painter, int i, qreal left, qreal top) const
    {
        const QTextLine line = layout->lineAt(i);
        const qreal baseline = top + (leading - ascent - descent) / 2 + ascent;
        line.draw(&painter, QPointF(left, baseline - line.ascent()));
    }
};

LaidText layOut(const QString& text, const QFont& font, qreal width, qreal leading, QPaintDevice* device,
                Qt::Alignment alignment = Qt::AlignLeft)
{
    QString shown = text;
    shown.replace(QLatin1Char('\n'), QChar::LineSeparator);
    LaidText laid;
    laid.layout = std::make_unique<QTextLayout>(shown, font, device);
    QTextOption option(alignment);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setUseDesignMetrics(true);
    laid.layout->setTextOption(option);
    laid.layout->beginLayout();
    for (QTextLine line = laid.layout->createLine(); line.isValid(); line = laid.layout->createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, 0)); // each line is placed when it is drawn
    }
    laid.layout->endLayout();
    const QFontMetricsF metrics(font, device);
    laid.leading = leading;
    laid.ascent = metrics.ascent();
    laid.descent = metrics.descent();
    return laid;
}

// One piece of the flow down the pages: a line of text, a heading or one of the blocks of the first page.
enum class ItemKind
{
    TextLine,
    NameRule,
    Facts,
    Abilities,
    HitPoints,
    Heading,
};

struct Item
{
    Item(ItemKind kind, qreal height, qreal spaceBefore = 0) : kind(kind), height(height), spaceBefore(spaceBefore) {}
    Item(const LaidText* text, int line) : kind(ItemKind::TextLine), height(text->leading), text(text), line(line) {}

    ItemKind kind;
    qreal height;
    qreal spaceBefore = 0; // dropped at the top of a page
    int keepWithNext = 0;  // how many of the following items must start on the same page
    const LaidText* text = nullptr;
    int line = 0;
    QString heading;

    int page = 0;
    qreal top = 0;
};

// A labelled box and what it shows; a text too long for its box is shown under its own heading in the flow.
struct Box
{
    QString label;
    LaidText value;
    bool seeBelow = false;
    QString text;
};

} // namespace

SheetStyle::SheetStyle(QPaintDevice* device, QSizeF pagePoints, QString footerText)
    : device(device), scale(device->logicalDpiY() / 72.0), page(pagePoints * scale), footer(std::move(footerText)),
      label(labelFont(6.5, 0.6)), value(sheetFont(sheetSerifFamily, 12, false)),
      body(sheetFont(sheetSerifFamily, 10.5, false)), small(sheetFont(sheetSansFamily, 7.5, false)),
      heading(sheetFont(sheetSerifFamily, 11, true)), section(labelFont(8, 1)),
      score(sheetFont(sheetSerifFamily, 26, true))
{
}

struct CharacterPages::Layout
{
    Layout(const CharacterSheet& sheet, const SheetStyle& style);

    qreal left() const { return style.pt(sideMargin); }
    qreal contentWidth() const { return style.page.width() - 2 * style.pt(sideMargin); }
    qreal flowTop(int page) const { return style.pt(page == 0 ? topMargin : continuedFlowTop); }
    qreal bottom() const { return style.page.height() - style.pt(flowBottom); }

    void addName(const QString& name);
    void addFacts(const CharacterSheet& sheet);
    void addScores(const CharacterSheet& sheet);
    void addSection(const QString& heading, const QString& text);
    void addOverflowSections();
    void paginate();

    void fillBox(Box& box, const QString& text, std::initializer_list<qreal> sizes, qreal width, int maxLines,
                 Qt::Alignment alignment);

    void paintItem(QPainter& painter, const Item& item) const;
    void paintFacts(QPainter& painter, qreal top) const;
    void paintScoreBox(QPainter& painter, const Box& box, QRectF rect) const;
    void paintLabel(QPainter& painter, const QString& text, QRectF rect, Qt::Alignment alignment) const;
    void paintHeader(QPainter& painter, int page) const;
    void paintFooter(QPainter& painter, int page) const;

    const SheetStyle& style;
    QString continuedHeading;
    std::vector<std::unique_ptr<LaidText>> texts;
    std::vector<Item> items;
    std::array<Box, 6> facts;
    std::array<qreal, 2> factRowHeights{};
    std::array<Box, abilityCount> scores;
    Box hitPoints;
    std::vector<size_t> pageStarts; // index of the first item of each page, and items.size() at the end
};

CharacterPages::Layout::Layout(const CharacterSheet& sheet, const SheetStyle& style) : style(style)
{
    QString oneLineName = sheet.characterName;
    oneLineName.replace(QLatin1Char('\n'), QLatin1Char(' '));
    const QFontMetricsF headingMetrics(style.heading, style.device);
    const QString continued = QStringLiteral(" (continued)");
    continuedHeading = headingMetrics.elidedText(oneLineName, Qt::ElideRight,
                                                 contentWidth() - headingMetrics.horizontalAdvance(continued)) +
                       continued;

    addName(sheet.characterName);
    items.emplace_back(ItemKind::NameRule, style.pt(16));
    addFacts(sheet);
    addScores(sheet);
    addOverflowSections();
    addSection(QStringLiteral("Description"), sheet.description);
    addSection(QStringLiteral("Background"), sheet.background);
    paginate();
}

// The name as large as it reads well: 24 points on up to two lines, 17 on up to three, else 12 on as many as it
// takes, running on to further pages if it must.
void CharacterPages::Layout::addName(const QString& name)
{
    const std::pair<qreal, int> sizes[] = {{24, 2}, {17, 3}, {12, 0}};
    for (const auto& [points, maxLines] : sizes) {
        auto laid = std::make_unique<LaidText>(layOut(name, sheetFont(sheetSerifFamily, points, true), contentWidth(),
                                                      style.pt(points * 1.2), style.device));
        if (maxLines > 0 && laid->lineCount() > maxLines)
            continue;
        for (int i = 0; i < laid->lineCount(); ++i)
            items.emplace_back(laid.get(), i);
        texts.push_back(std::move(laid));
        return;
    }
}

void CharacterPages::Layout::fillBox(Box& box, const QString& text, std::initializer_list<qreal> sizes, qreal width,
                                     int maxLines, Qt::Alignment alignment)
{
    box.text = text;
    for (const qreal points : sizes) {
        QFont font = style.score;
        font.setPointSizeF(points);
        box.value = layOut(text, font, width, style.pt(points * 1.2), style.device, alignment);
        if (box.value.lineCount() <= maxLines)
            return;
    }
    box.seeBelow = true;
}

void CharacterPages::Layout::addFacts(const CharacterSheet& sheet)
{
    const std::array<std::pair<QString, QString>, 6> cells{{
        {QStringLiteral("Age"), sheet.age},
        {QStringLiteral("Sex"), sheet.sex},
        {QStringLiteral("Level"), sheet.level},
        {QStringLiteral("Race"), sheet.race},
        {QStringLiteral("Class"), sheet.className},
        {QStringLiteral("Alignment"), sheet.lawChaosAlignment + QLatin1Char(' ') + sheet.goodEvilAlignment},
    }};
    const qreal innerWidth = contentWidth() / 3 - 2 * style.pt(cellPadding);
    for (size_t i = 0; i < cells.size(); ++i) {
        Box& box = facts[i];
        box.label = cells[i].first;
        box.text = cells[i].second;
        box.value = layOut(box.text, style.value, innerWidth, style.pt(valueLeading), style.device);
        box.seeBelow = box.value.lineCount() > maxValueLines;
        const int lines = box.seeBelow ? 1 : std::max(1, box.value.lineCount());
        qreal& rowHeight = factRowHeights[i / 3];
        rowHeight = std::max(rowHeight, style.pt(15 + cellPadding) + lines * style.pt(valueLeading));
    }
    items.emplace_back(ItemKind::Facts, factRowHeights[0] + factRowHeights[1]);
}

void CharacterPages::Layout::addScores(const CharacterSheet& sheet)
{
    const qreal boxWidth = (contentWidth() - 5 * style.pt(boxGap)) / abilityCount;
    const qreal innerWidth = boxWidth - 2 * style.pt(cellPadding);
    for (const Ability ability : allAbilities) {
        Box& box = scores[index(ability)];
        box.label = abilityName(ability);
        fillBox(box, sheet.abilityText(ability), {26, 20, 14, 11}, innerWidth, 1, Qt::AlignHCenter);
    }
    items.emplace_back(ItemKind::Abilities, style.pt(scoreBoxHeight), style.pt(14));

    hitPoints.label = QStringLiteral("Hit points");
    fillBox(hitPoints, sheet.hitPointsText, {26, 20, 14, 11}, 2 * boxWidth + style.pt(boxGap - 2 * cellPadding), 2,
            Qt::AlignHCenter);
    items.emplace_back(ItemKind::HitPoints, style.pt(scoreBoxHeight), style.pt(8));
}

void CharacterPages::Layout::addSection(const QString& heading, const QString& text)
{
    Item& title = items.emplace_back(ItemKind::Heading, style.pt(20), style.pt(16));
    title.keepWithNext = 2;
    title.heading = heading;
    auto laid =
        std::make_unique<LaidText>(layOut(text, style.body, contentWidth(), style.pt(bodyLeading), style.device));
    for (int i = 0; i < laid->lineCount(); ++i)
        items.emplace_back(laid.get(), i);
    texts.push_back(std::move(laid));
}

void CharacterPages::Layout::addOverflowSections()
{
    for (const Box& box : facts) {
        if (box.seeBelow)
            addSection(box.label, box.text);
    }
    for (const Box& box : scores) {
        if (box.seeBelow)
            addSection(box.label, box.text);
    }
    if (hitPoints.seeBelow)
        addSection(hitPoints.label, hitPoints.text);
}

void CharacterPages::Layout::paginate()
{
    int page = 0;
    qreal y = flowTop(0);
    pageStarts.push_back(0);
    for (size_t i = 0; i < items.size(); ++i) {
        Item& item = items[i];
        const bool atTop = y == flowTop(page);
        qreal needed = item.height + (atTop ? 0 : item.spaceBefore);
        for (size_t k = i + 1; k < items.size() && k <= i + size_t(item.keepWithNext); ++k)
            needed += items[k].height + items[k].spaceBefore;
        if (!atTop && y + needed > bottom()) {
            ++page;
            y = flowTop(page);
            pageStarts.push_back(i);
        }
        if (y != flowTop(page))
            y += item.spaceBefore;
        item.page = page;
        item.top = y;
        y += item.height;
    }
    pageStarts.push_back(items.size());
}

void CharacterPages::Layout::paintLabel(QPainter& painter, const QString& text, QRectF rect,
                                        Qt::Alignment alignment) const
{
    painter.setFont(style.label);
    painter.drawText(rect, int(alignment | Qt::AlignTop | Qt::TextSingleLine), text);
}

void CharacterPages::Layout::paintFacts(QPainter& painter, qreal top) const
{
    const qreal width = contentWidth();
    const qreal height = factRowHeights[0] + factRowHeights[1];
    painter.setPen(QPen(Qt::black, style.pt(0.5)));
    painter.drawLine(QPointF(left(), top + factRowHeights[0]), QPointF(left() + width, top + factRowHeights[0]));
    for (int column = 1; column < 3; ++column) {
        const qreal x = left() + column * width / 3;
        painter.drawLine(QPointF(x, top), QPointF(x, top + height));
    }
    painter.setPen(QPen(Qt::black, style.pt(1)));
    painter.drawRect(QRectF(left(), top, width, height));

    const qreal padding = style.pt(cellPadding);
    for (size_t i = 0; i < facts.size(); ++i) {
        const Box& box = facts[i];
        const qreal cellLeft = left() + qreal(i % 3) * width / 3 + padding;
        const qreal cellTop = top + (i < 3 ? 0 : factRowHeights[0]);
        paintLabel(painter, box.label, QRectF(cellLeft, cellTop + style.pt(4), width / 3, style.pt(10)), Qt::AlignLeft);
        const qreal valueTop = cellTop + style.pt(14);
        if (box.seeBelow) {
            painter.setFont(style.small);
            painter.drawText(QRectF(cellLeft, valueTop, width / 3, style.pt(valueLeading)),
                             int(Qt::AlignLeft | Qt::AlignVCenter), QStringLiteral("see below"));
            continue;
        }
        for (int line = 0; line < box.value.lineCount(); ++line)
            box.value.drawLine(painter, line, cellLeft, valueTop + line * box.value.leading);
    }
}

void CharacterPages::Layout::paintScoreBox(QPainter& painter, const Box& box, QRectF rect) const
{
    painter.setPen(QPen(Qt::black, style.pt(1)));
    painter.drawRoundedRect(rect, style.pt(3), style.pt(3));
    paintLabel(painter, box.label, rect.adjusted(0, style.pt(6), 0, 0), Qt::AlignHCenter);
    if (!box.value.layout)
        return; // a box left empty to write in
    const qreal padding = style.pt(cellPadding);
    // The value is centred in the box below its label.
    const qreal areaTop = rect.top() + style.pt(16);
    const qreal areaHeight = rect.bottom() - areaTop - style.pt(4);
    if (box.seeBelow) {
        painter.setFont(style.small);
        painter.drawText(QRectF(rect.left(), areaTop, rect.width(), areaHeight), int(Qt::AlignCenter),
                         QStringLiteral("see below"));
        return;
    }
    const qreal valueHeight = box.value.lineCount() * box.value.leading;
    const qreal valueTop = areaTop + (areaHeight - valueHeight) / 2;
    for (int line = 0; line < box.value.lineCount(); ++line)
        box.value.drawLine(painter, line, rect.left() + padding, valueTop + line * box.value.leading);
}

void CharacterPages::Layout::paintItem(QPainter& painter, const Item& item) const
{
    switch (item.kind) {
    case ItemKind::TextLine:
        item.text->drawLine(painter, item.line, left(), item.top);
        break;
    case ItemKind::NameRule:
        painter.setPen(QPen(Qt::black, style.pt(1.5)));
        painter.drawLine(QPointF(left(), item.top + style.pt(6)),
                         QPointF(left() + contentWidth(), item.top + style.pt(6)));
        break;
    case ItemKind::Facts:
        paintFacts(painter, item.top);
        break;
    case ItemKind::Abilities: {
        const qreal width = (contentWidth() - 5 * style.pt(boxGap)) / abilityCount;
        for (int i = 0; i < abilityCount; ++i)
            paintScoreBox(painter, scores[i],
                          QRectF(left() + i * (width + style.pt(boxGap)), item.top, width, item.height));
        break;
    }
    case ItemKind::HitPoints: {
        const qreal scoreWidth = (contentWidth() - 5 * style.pt(boxGap)) / abilityCount;
        const qreal width = 2 * scoreWidth + style.pt(boxGap);
        paintScoreBox(painter, hitPoints, QRectF(left(), item.top, width, item.height));
        // Left empty for the player to keep count at the table.
        Box current;
        current.label = QStringLiteral("Current hit points");
        paintScoreBox(painter, current,
                      QRectF(left() + width + style.pt(boxGap), item.top, contentWidth() - width - style.pt(boxGap),
                             item.height));
        break;
    }
    case ItemKind::Heading: {
        painter.setFont(style.section);
        painter.drawText(QRectF(left(), item.top, contentWidth(), style.pt(12)),
                         int(Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine), item.heading);
        painter.setPen(QPen(Qt::black, style.pt(0.5)));
        painter.drawLine(QPointF(left(), item.top + style.pt(13)),
                         QPointF(left() + contentWidth(), item.top + style.pt(13)));
        break;
    }
    }
}

void CharacterPages::Layout::paintHeader(QPainter& painter, int page) const
{
    if (page > 0) {
        painter.setFont(style.heading);
        painter.drawText(QRectF(left(), style.pt(topMargin), contentWidth(), style.pt(16)),
                         int(Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine), continuedHeading);
        painter.setPen(QPen(Qt::black, style.pt(0.75)));
        painter.drawLine(QPointF(left(), style.pt(topMargin + 19)),
                         QPointF(left() + contentWidth(), style.pt(topMargin + 19)));
    }
}

void CharacterPages::Layout::paintFooter(QPainter& painter, int page) const
{
    painter.setFont(style.small);
    const QRectF foot(left(), style.page.height() - style.pt(footerBaseline + 9), contentWidth(), style.pt(12));
    painter.drawText(foot, int(Qt::AlignLeft | Qt::AlignBottom | Qt::TextSingleLine), style.footer);
    const int pages = int(pageStarts.size()) - 1;
    if (pages > 1)
        painter.drawText(foot, int(Qt::AlignRight | Qt::AlignBottom | Qt::TextSingleLine),
                         QStringLiteral("Page %1 of %2").arg(page + 1).arg(pages));
}

CharacterPages::CharacterPages(const CharacterSheet& sheet, const SheetStyle& style)
    : layout_(std::make_unique<Layout>(sheet, style))
{
}

CharacterPages::~CharacterPages() = default;

int CharacterPages::count() const
{
    return int(layout_->pageStarts.size()) - 1;
}

void CharacterPages::paint(QPainter& painter, int page) const
{
    // Drawn top to bottom, so that text copied from the page or read out comes in reading order.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(Qt::black);
    layout_->paintHeader(painter, page);
    for (size_t i = layout_->pageStarts[page]; i < layout_->pageStarts[page + 1]; ++i) {
        painter.setPen(Qt::black);
        layout_->paintItem(painter, layout_->items[i]);
    }
    painter.setPen(Qt::black);
    layout_->paintFooter(painter, page);
}
