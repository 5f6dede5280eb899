// SPDX-FileCopyrightText: 2026 The Rollwright developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "pdf/CharacterPages.h"

#include "pdf/SheetFonts.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QTextLayout>

#include <array>
#include <map>
#include <unordered_map>
#include <vector>

namespace {

// Measures in points. Nothing is drawn within 40 points of the bottom edge or 42 points (15 mm) of the others:
// inside what office printers reach, on A4 and Letter alike.
constexpr qreal sideMargin = 42;
constexpr qreal topMargin = 42;
constexpr qreal flowBottom = 62;     // from the bottom edge
constexpr qreal footerBaseline = 40; // from the bottom edge
constexpr qreal continuedFlowTop = topMargin + 30;
constexpr qreal boxGap = 6;
constexpr qreal cellPadding = 5;
constexpr qreal factLabelTop = 4;
constexpr qreal factValueTop = 14;
constexpr qreal scoreBoxHeight = 60;
constexpr qreal valueLeading = 15;
constexpr qreal bodyLeading = 14.5;
constexpr qreal headingHeight = 20;
constexpr qreal headingSpace = 16;
constexpr qreal notesLeading = 20;
constexpr int minNotesLines = 3;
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

// A text laid out in lines of one width: breaks typed in it start new lines, and a word longer than the width
// is broken where it must be, so nothing runs past the edge. Its glyphs are kept, so drawing does not shape the
// text a second time.
struct LaidText
{
    std::unique_ptr<QTextLayout> layout;
    qreal leading = 0;
    qreal ascent = 0;
    qreal descent = 0;

    int lineCount() const { return layout ? layout->lineCount() : 0; }
    bool lineIsBlank(int i) const { return layout->lineAt(i).textLength() == 0; }

    // Draws line i in a slot of height leading whose top is at top, the baseline where the font's own would be.
    void drawLine(QPainter& painter, int i, qreal left, qreal top) const
    {
        const QTextLine line = layout->lineAt(i);
        const qreal baseline = top + (leading - ascent - descent) / 2 + ascent;
        line.draw(&painter, QPointF(left, baseline - line.ascent()));
    }

    void draw(QPainter& painter, qreal left, qreal top) const
    {
        for (int i = 0; i < lineCount(); ++i)
            drawLine(painter, i, left, top + i * leading);
    }
};

LaidText layOut(const QString& text, const QFont& font, qreal width, qreal leading, QPaintDevice* device,
                Qt::Alignment alignment = Qt::AlignLeft)
{
    QString shown = text;
    shown.replace(QLatin1Char('\n'), QChar::LineSeparator);
    LaidText laid;
    laid.layout = std::make_unique<QTextLayout>(shown, font, device);
    laid.layout->setCacheEnabled(true);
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

// A laid-out value; in a box, a text too long for it is shown under a heading of its own in the flow instead.
struct BoxValue
{
    LaidText text;
    bool seeBelow = false;
};

// Values made once and kept for the rest of the document: many sheets share their race, class, scores and texts.
// Only short texts are kept, and only so many, so the memory they take stays small however long the document.
constexpr qsizetype maxKeptLength = 64;
constexpr size_t maxKeptValues = 512;

const std::array<QString, 6> factLabels{"Age", "Sex", "Level", "Race", "Class", "Alignment"};
const QString hitPointsLabel = QStringLiteral("Hit points");

} // namespace

// Fonts, measures and labels for one device and paper, in device units.
struct SheetParts
{
    SheetParts(QPaintDevice* device, QSizeF pagePoints, const QString& footerText);

    qreal pt(qreal points) const { return points * scale; }
    qreal flowTop(int page) const { return pt(page == 0 ? topMargin : continuedFlowTop); }
    LaidText label(const QString& text, qreal width, Qt::Alignment alignment) const
    {
        return layOut(text, labelText, width, pt(10), device, alignment);
    }

    QPaintDevice* device;
    qreal scale; // device units per point
    QSizeF page;
    qreal left;
    qreal contentWidth;
    qreal bottom;
    qreal cellWidth;
    qreal scoreWidth;
    qreal hitPointsWidth;

    QFont labelText;
    QFont value;
    QFont body;
    QFont small;
    QFont continued;
    QFont section;
    QFont score;

    std::array<LaidText, 6> factLabelTexts;
    std::array<LaidText, abilityCount> abilityLabelTexts;
    LaidText hitPointsLabelText;
    LaidText currentLabelText;
    LaidText seeBelowInCell;
    LaidText seeBelowInBox;
    LaidText footer;
    std::map<QString, LaidText> headings;
    // Filled as sheets are laid out; a sheet refers to its values here until it is painted, so none is removed.
    mutable std::unordered_map<QString, std::unique_ptr<const BoxValue>> keptValues;
};

SheetParts::SheetParts(QPaintDevice* device, QSizeF pagePoints, const QString& footerText)
    : device(device), scale(device->logicalDpiY() / 72.0), page(pagePoints * scale), left(pt(sideMargin)),
      contentWidth(page.width() - 2 * left), bottom(page.height() - pt(flowBottom)), cellWidth(contentWidth / 3),
      scoreWidth((contentWidth - 5 * pt(boxGap)) / abilityCount), hitPointsWidth(2 * scoreWidth + pt(boxGap)),
      labelText(labelFont(6.5, 0.6)), value(sheetFont(sheetSerifFamily, 12, false)),
      body(sheetFont(sheetSerifFamily, 10.5, false)), small(sheetFont(sheetSansFamily, 7.5, false)),
      continued(sheetFont(sheetSerifFamily, 11, true)), section(labelFont(8, 1)),
      score(sheetFont(sheetSerifFamily, 26, true))
{
    const qreal cellInner = cellWidth - 2 * pt(cellPadding);
    for (size_t i = 0; i < factLabels.size(); ++i)
        factLabelTexts[i] = label(factLabels[i], cellInner, Qt::AlignLeft);
    for (const Ability ability : allAbilities)
        abilityLabelTexts[index(ability)] = label(abilityName(ability), scoreWidth, Qt::AlignHCenter);
    hitPointsLabelText = label(hitPointsLabel, hitPointsWidth, Qt::AlignHCenter);
    currentLabelText =
        label(QStringLiteral("Current hit points"), contentWidth - hitPointsWidth - pt(boxGap), Qt::AlignHCenter);
    seeBelowInCell = layOut(QStringLiteral("see below"), small, cellInner, pt(valueLeading), device);
    seeBelowInBox = layOut(QStringLiteral("see below"), small, scoreWidth, pt(valueLeading), device, Qt::AlignHCenter);
    this->footer = layOut(footerText, small, contentWidth, pt(12), device);

    QStringList headingTexts{"Description", "Background", "Notes", hitPointsLabel};
    for (const QString& text : factLabels)
        headingTexts << text;
    for (const Ability ability : allAbilities)
        headingTexts << abilityName(ability);
    for (const QString& text : std::as_const(headingTexts))
        headings.emplace(text, layOut(text, section, contentWidth, pt(12), device));
}

SheetStyle::SheetStyle(QPaintDevice* device, QSizeF pagePoints, const QString& footer)
    : parts_(std::make_unique<SheetParts>(device, pagePoints, footer))
{
}

SheetStyle::~SheetStyle() = default;

namespace {

// One piece of the flow down the pages: a line of text, a heading or one of the blocks of the first page.
enum class ItemKind
{
    TextLine,
    NameRule,
    Facts,
    Abilities,
    HitPoints,
    Heading,
    Notes,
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

    int page = 0;
    qreal top = 0;
};

} // namespace

struct CharacterPages::Layout
{
    Layout(const CharacterSheet& sheet, const SheetStyle& style);

    void addName(const QString& name);
    void addFacts(const CharacterSheet& sheet);
    void addScores(const CharacterSheet& sheet);
    void addSection(const QString& heading, const QString& text);
    void addOverflowSections(const CharacterSheet& sheet);
    void paginate();
    void addNotes(qreal top);

    template <typename Make> const BoxValue* value(QChar kind, const QString& text, Make make);
    BoxValue scoreValue(const QString& text, qreal width, int maxLines) const;

    void paintItem(QPainter& painter, const Item& item) const;
    void paintFacts(QPainter& painter, qreal top) const;
    void paintScoreBox(QPainter& painter, const LaidText& label, const BoxValue* value, QRectF rect) const;
    void paintHeading(QPainter& painter, const QString& text, qreal top) const;
    void paintHeader(QPainter& painter, int page) const;
    void paintFooter(QPainter& painter, int page) const;

    const SheetParts& parts;
    QString continuedHeading;
    std::vector<std::unique_ptr<LaidText>> texts;
    std::vector<Item> items;
    std::vector<QString> headingOf;                         // for each Heading item, by its line field
    std::vector<std::unique_ptr<const BoxValue>> ownValues; // those not kept for the document
    std::array<const BoxValue*, 6> facts{};
    std::array<qreal, 2> factRowHeights{};
    std::array<const BoxValue*, abilityCount> scores{};
    const BoxValue* hitPoints = nullptr;
    int notesLines = 0;
    std::vector<size_t> pageStarts; // index of the first item of each page, then items.size()
};

CharacterPages::Layout::Layout(const CharacterSheet& sheet, const SheetStyle& style) : parts(style.parts())
{
    QString oneLineName = sheet.characterName;
    oneLineName.replace(QLatin1Char('\n'), QLatin1Char(' '));
    const QFontMetricsF metrics(parts.continued, parts.device);
    const QString continued = QStringLiteral(" (continued)");
    continuedHeading =
        metrics.elidedText(oneLineName, Qt::ElideRight, parts.contentWidth - metrics.horizontalAdvance(continued)) +
        continued;

    addName(sheet.characterName);
    items.emplace_back(ItemKind::NameRule, parts.pt(16));
    addFacts(sheet);
    addScores(sheet);
    addOverflowSections(sheet);
    addSection(QStringLiteral("Description"), sheet.description);
    addSection(QStringLiteral("Background"), sheet.background);
    paginate();
}

// The name as large as reads well: 24 points on up to two lines, 17 on up to three, else 12 on as many lines as
// it takes, running on to further pages if it must.
void CharacterPages::Layout::addName(const QString& name)
{
    const std::pair<qreal, int> sizes[] = {{24, 2}, {17, 3}, {12, 0}};
    for (const auto& [points, maxLines] : sizes) {
        auto laid = std::make_unique<LaidText>(layOut(name, sheetFont(sheetSerifFamily, points, true),
                                                      parts.contentWidth, parts.pt(points * 1.2), parts.device));
        if (maxLines > 0 && laid->lineCount() > maxLines)
            continue;
        for (int i = 0; i < laid->lineCount(); ++i)
            items.emplace_back(laid.get(), i);
        texts.push_back(std::move(laid));
        return;
    }
}

// The value laid out by make, kept for the document under kind and text when short, else for this sheet.
template <typename Make> const BoxValue* CharacterPages::Layout::value(QChar kind, const QString& text, Make make)
{
    const bool keep = text.size() <= maxKeptLength;
    QString key;
    if (keep) {
        key = kind + text;
        if (const auto kept = parts.keptValues.find(key); kept != parts.keptValues.end())
            return kept->second.get();
    }
    auto made = std::make_unique<const BoxValue>(make());
    const BoxValue* result = made.get();
    if (keep && parts.keptValues.size() < maxKeptValues)
        parts.keptValues.emplace(std::move(key), std::move(made));
    else
        ownValues.push_back(std::move(made));
    return result;
}

void CharacterPages::Layout::addFacts(const CharacterSheet& sheet)
{
    const std::array<QString, 6> values{
        sheet.age,  sheet.sex,       sheet.level,
        sheet.race, sheet.className, sheet.lawChaosAlignment + QLatin1Char(' ') + sheet.goodEvilAlignment,
    };
    const qreal inner = parts.cellWidth - 2 * parts.pt(cellPadding);
    for (size_t i = 0; i < values.size(); ++i) {
        facts[i] = value(QLatin1Char('f'), values[i], [&] {
            BoxValue box{layOut(values[i], parts.value, inner, parts.pt(valueLeading), parts.device)};
            box.seeBelow = box.text.lineCount() > maxValueLines;
            return box;
        });
        const int lines = facts[i]->seeBelow ? 1 : std::max(1, facts[i]->text.lineCount());
        qreal& rowHeight = factRowHeights[i / 3];
        rowHeight = std::max(rowHeight, parts.pt(factValueTop + cellPadding) + lines * parts.pt(valueLeading));
    }
    items.emplace_back(ItemKind::Facts, factRowHeights[0] + factRowHeights[1]);
}

// Scores and hit points in large figures on one line, smaller where they would not fit, and on more lines only
// at the smallest size.
BoxValue CharacterPages::Layout::scoreValue(const QString& text, qreal width, int maxLines) const
{
    BoxValue value;
    constexpr qreal sizes[] = {26, 20, 14, 11, 9};
    for (const qreal points : sizes) {
        QFont font = parts.score;
        font.setPointSizeF(points);
        value.text = layOut(text, font, width, parts.pt(points * 1.2), parts.device, Qt::AlignHCenter);
        if (value.text.lineCount() <= 1 ||
            (points == sizes[std::size(sizes) - 1] && value.text.lineCount() <= maxLines))
            return value;
    }
    value.seeBelow = true;
    return value;
}

void CharacterPages::Layout::addScores(const CharacterSheet& sheet)
{
    const qreal padding = 2 * parts.pt(cellPadding);
    for (const Ability ability : allAbilities) {
        const QString& text = sheet.abilityText(ability);
        scores[index(ability)] =
            value(QLatin1Char('s'), text, [&] { return scoreValue(text, parts.scoreWidth - padding, 1); });
    }
    items.emplace_back(ItemKind::Abilities, parts.pt(scoreBoxHeight), parts.pt(14));
    hitPoints = value(QLatin1Char('h'), sheet.hitPointsText,
                      [&] { return scoreValue(sheet.hitPointsText, parts.hitPointsWidth - padding, 2); });
    items.emplace_back(ItemKind::HitPoints, parts.pt(scoreBoxHeight), parts.pt(8));
}

void CharacterPages::Layout::addSection(const QString& heading, const QString& text)
{
    Item& title = items.emplace_back(ItemKind::Heading, parts.pt(headingHeight), parts.pt(headingSpace));
    title.keepWithNext = 2;
    title.line = int(headingOf.size());
    headingOf.push_back(heading);
    const LaidText& laid =
        value(QLatin1Char('b'), text, [&] {
            return BoxValue{layOut(text, parts.body, parts.contentWidth, parts.pt(bodyLeading), parts.device)};
        })->text;
    for (int i = 0; i < laid.lineCount(); ++i)
        items.emplace_back(&laid, i);
}

void CharacterPages::Layout::addOverflowSections(const CharacterSheet& sheet)
{
    const std::array<QString, 6> values{
        sheet.age,  sheet.sex,       sheet.level,
        sheet.race, sheet.className, sheet.lawChaosAlignment + QLatin1Char(' ') + sheet.goodEvilAlignment,
    };
    for (size_t i = 0; i < facts.size(); ++i) {
        if (facts[i]->seeBelow)
            addSection(factLabels[i], values[i]);
    }
    for (const Ability ability : allAbilities) {
        if (scores[index(ability)]->seeBelow)
            addSection(abilityName(ability), sheet.abilityText(ability));
    }
    if (hitPoints->seeBelow)
        addSection(hitPointsLabel, sheet.hitPointsText);
}

void CharacterPages::Layout::paginate()
{
    int page = 0;
    qreal y = parts.flowTop(0);
    pageStarts.push_back(0);
    for (size_t i = 0; i < items.size(); ++i) {
        Item& item = items[i];
        bool atTop = y == parts.flowTop(page);
        qreal needed = item.height + (atTop ? 0 : item.spaceBefore);
        for (size_t k = i + 1; k < items.size() && k <= i + size_t(item.keepWithNext); ++k)
            needed += items[k].height + items[k].spaceBefore;
        if (!atTop && y + needed > parts.bottom) {
            ++page;
            y = parts.flowTop(page);
            pageStarts.push_back(i);
            atTop = true;
        }
        item.page = page;
        // An empty line of a text that runs on is left out at the top of a page rather than open it with a gap.
        if (atTop && page > 0 && item.kind == ItemKind::TextLine && item.text->lineIsBlank(item.line)) {
            item.top = y;
            continue;
        }
        if (!atTop)
            y += item.spaceBefore;
        item.top = y;
        y += item.height;
    }
    addNotes(y);
    pageStarts.push_back(items.size());
}

// Ruled lines for notes on what is left of the last page, if there is room for a few.
void CharacterPages::Layout::addNotes(qreal top)
{
    const qreal linesTop = top + parts.pt(headingSpace + headingHeight);
    const int lines = int((parts.bottom - linesTop) / parts.pt(notesLeading));
    if (lines < minNotesLines)
        return;
    notesLines = lines;
    Item& notes = items.emplace_back(ItemKind::Notes, parts.bottom - top);
    notes.page = int(pageStarts.size()) - 1;
    notes.top = top + parts.pt(headingSpace);
}

void CharacterPages::Layout::paintHeading(QPainter& painter, const QString& text, qreal top) const
{
    parts.headings.at(text).draw(painter, parts.left, top);
    painter.setPen(QPen(Qt::black, parts.pt(0.5)));
    painter.drawLine(QPointF(parts.left, top + parts.pt(13)),
                     QPointF(parts.left + parts.contentWidth, top + parts.pt(13)));
}

void CharacterPages::Layout::paintFacts(QPainter& painter, qreal top) const
{
    const qreal width = parts.contentWidth;
    const qreal height = factRowHeights[0] + factRowHeights[1];
    painter.setPen(QPen(Qt::black, parts.pt(0.5)));
    painter.drawLine(QPointF(parts.left, top + factRowHeights[0]),
                     QPointF(parts.left + width, top + factRowHeights[0]));
    for (int column = 1; column < 3; ++column) {
        const qreal x = parts.left + column * parts.cellWidth;
        painter.drawLine(QPointF(x, top), QPointF(x, top + height));
    }
    painter.setPen(QPen(Qt::black, parts.pt(1)));
    painter.drawRect(QRectF(parts.left, top, width, height));

    for (size_t i = 0; i < facts.size(); ++i) {
        const qreal cellLeft = parts.left + qreal(i % 3) * parts.cellWidth + parts.pt(cellPadding);
        const qreal cellTop = top + (i < 3 ? 0 : factRowHeights[0]);
        parts.factLabelTexts[i].draw(painter, cellLeft, cellTop + parts.pt(factLabelTop));
        const LaidText& text = facts[i]->seeBelow ? parts.seeBelowInCell : facts[i]->text;
        text.draw(painter, cellLeft, cellTop + parts.pt(factValueTop));
    }
}

// A box with its label at the top and, when it has one, its value centred in the room below.
void CharacterPages::Layout::paintScoreBox(QPainter& painter, const LaidText& label, const BoxValue* value,
                                           QRectF rect) const
{
    painter.setPen(QPen(Qt::black, parts.pt(1)));
    painter.drawRoundedRect(rect, parts.pt(3), parts.pt(3));
    label.draw(painter, rect.left(), rect.top() + parts.pt(4));
    if (!value)
        return;
    const qreal areaTop = rect.top() + parts.pt(16);
    const qreal areaHeight = rect.bottom() - parts.pt(4) - areaTop;
    const LaidText& text = value->seeBelow ? parts.seeBelowInBox : value->text;
    const qreal valueHeight = text.lineCount() * text.leading;
    const qreal left = value->seeBelow ? rect.left() : rect.left() + parts.pt(cellPadding);
    text.draw(painter, left, areaTop + (areaHeight - valueHeight) / 2);
}

void CharacterPages::Layout::paintItem(QPainter& painter, const Item& item) const
{
    switch (item.kind) {
    case ItemKind::TextLine:
        item.text->drawLine(painter, item.line, parts.left, item.top);
        break;
    case ItemKind::NameRule:
        painter.setPen(QPen(Qt::black, parts.pt(1.5)));
        painter.drawLine(QPointF(parts.left, item.top + parts.pt(6)),
                         QPointF(parts.left + parts.contentWidth, item.top + parts.pt(6)));
        break;
    case ItemKind::Facts:
        paintFacts(painter, item.top);
        break;
    case ItemKind::Abilities:
        for (int i = 0; i < abilityCount; ++i)
            paintScoreBox(painter, parts.abilityLabelTexts[i], scores[i],
                          QRectF(parts.left + i * (parts.scoreWidth + parts.pt(boxGap)), item.top, parts.scoreWidth,
                                 item.height));
        break;
    case ItemKind::HitPoints: {
        paintScoreBox(painter, parts.hitPointsLabelText, hitPoints,
                      QRectF(parts.left, item.top, parts.hitPointsWidth, item.height));
        // Left empty for the player to keep count at the table.
        const qreal currentLeft = parts.left + parts.hitPointsWidth + parts.pt(boxGap);
        paintScoreBox(painter, parts.currentLabelText, nullptr,
                      QRectF(currentLeft, item.top, parts.left + parts.contentWidth - currentLeft, item.height));
        break;
    }
    case ItemKind::Heading:
        paintHeading(painter, headingOf[item.line], item.top);
        break;
    case ItemKind::Notes: {
        paintHeading(painter, QStringLiteral("Notes"), item.top);
        painter.setPen(QPen(Qt::black, parts.pt(0.3)));
        const qreal first = item.top + parts.pt(headingHeight);
        for (int line = 1; line <= notesLines; ++line) {
            const qreal y = first + line * parts.pt(notesLeading);
            painter.drawLine(QPointF(parts.left, y), QPointF(parts.left + parts.contentWidth, y));
        }
        break;
    }
    }
}

void CharacterPages::Layout::paintHeader(QPainter& painter, int page) const
{
    if (page == 0)
        return;
    painter.setFont(parts.continued);
    painter.drawText(QRectF(parts.left, parts.pt(topMargin), parts.contentWidth, parts.pt(16)),
                     int(Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine), continuedHeading);
    painter.setPen(QPen(Qt::black, parts.pt(0.75)));
    painter.drawLine(QPointF(parts.left, parts.pt(topMargin + 19)),
                     QPointF(parts.left + parts.contentWidth, parts.pt(topMargin + 19)));
}

void CharacterPages::Layout::paintFooter(QPainter& painter, int page) const
{
    const qreal top = parts.page.height() - parts.pt(footerBaseline + 10);
    parts.footer.draw(painter, parts.left, top);
    const int pages = int(pageStarts.size()) - 1;
    if (pages > 1) {
        painter.setFont(parts.small);
        painter.drawText(QRectF(parts.left, top, parts.contentWidth, parts.pt(12)),
                         int(Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine),
                         QStringLiteral("Page %1 of %2").arg(page + 1).arg(pages));
    }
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
    // Drawn from top to bottom, so that text copied from the page or read out comes in reading order.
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
