// SPDX-FileCopyrightText: 2026 The Rollwright developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "pdf/LaidText.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>

namespace {

// Long enough that a sheet's usual paragraphs are one piece, short enough that a piece of one unbreakable word,
// broken into lines that each look ahead to its end, costs little.
constexpr qsizetype pieceLength = 512;
// Whether a line may end at a place depends on the characters around it; a line that ends this close to where
// a piece is cut is laid out again in the next piece, with the text that follows it.
constexpr qsizetype cutMargin = 64;

// Short paragraphs laid out once for each text and reused when they come again, up to this many.
constexpr qsizetype maxRepeatedLength = 40;
constexpr qsizetype maxRepeated = 1024;

// Where a piece that must end near end may end: never between the halves of a surrogate pair.
qsizetype pieceEnd(const QString& text, qsizetype start, qsizetype end)
{
    if (end >= text.size())
        return text.size();
    if (text[end].isLowSurrogate() && end - 1 > start)
        --end;
    return end;
}

} // namespace

void LaidText::drawLine(QPainter& painter, int i, qreal left, qreal top) const
{
    GlyphBatch batch;
    batch.add(*this, i, left, top);
    batch.draw(painter);
}

void LaidText::draw(QPainter& painter, qreal left, qreal top) const
{
    GlyphBatch batch;
    for (int i = 0; i < lineCount(); ++i)
        batch.add(*this, i, left, top + i * leading);
    batch.draw(painter);
}

void LaidText::addBlankLine()
{
    lines_.push_back({runs_.size(), 0, 0, true});
}

// Lays out a paragraph in pieces that each start where a line starts, keeping the glyphs of each line, until it
// is all laid out or more than lineLimit lines are known.
void LaidText::addParagraph(const QString& text, const QFont& font, qreal width, QPaintDevice* device,
                            const QTextOption& option, int lineLimit)
{
    qsizetype start = 0;
    do {
        const qsizetype end = pieceEnd(text, start, start + pieceLength);
        QTextLayout piece(start == 0 && end == text.size() ? text : text.mid(start, end - start), font, device);
        piece.setCacheEnabled(true);
        piece.setTextOption(option);
        piece.beginLayout();
        int lines = 0;
        for (QTextLine line = piece.createLine(); line.isValid(); line = piece.createLine()) {
            line.setLineWidth(width);
            line.setPosition(QPointF(0, 0));
            ++lines;
            if (lineLimit > 0 && lineCount() + lines > lineLimit + 1)
                break;
        }
        piece.endLayout();
        int kept = lines;
        if (end < text.size()) {
            kept = 0;
            while (kept < lines &&
                   piece.lineAt(kept).textStart() + piece.lineAt(kept).textLength() <= end - start - cutMargin)
                ++kept;
            kept = std::max(kept, 1);
        }
        for (int i = 0; i < kept; ++i) {
            const QTextLine line = piece.lineAt(i);
            Line laid{runs_.size(), 0, line.naturalTextWidth(), line.textLength() == 0};
            for (const QGlyphRun& run : line.glyphRuns()) {
                const QRawFont runFont = run.rawFont();
                auto known = std::find(fonts_.begin(), fonts_.end(), runFont);
                if (known == fonts_.end())
                    known = fonts_.insert(fonts_.end(), runFont);
                runs_.push_back({int(known - fonts_.begin()), glyphs_.size(), run.glyphIndexes().size()});
                glyphs_ += run.glyphIndexes();
                for (const QPointF& position : run.positions())
                    positions_.push_back(position - QPointF(0, line.ascent()));
                ++laid.runCount;
            }
            lines_.push_back(laid);
        }
        start = kept < lines ? start + piece.lineAt(kept).textStart() : end;
    } while (start < text.size() && (lineLimit <= 0 || lineCount() <= lineLimit));
}

LaidText layOut(const QString& text, const QFont& font, qreal width, qreal leading, QPaintDevice* device,
                Qt::Alignment alignment, int lineLimit)
{
    QTextOption option(alignment);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setUseDesignMetrics(true);
    // Every piece reads in the direction the whole text would be given, not the one its own first letter gives.
    option.setTextDirection(text.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);

    // Each paragraph is laid out on its own: joined by line separators, every separator would be shaped as a text
    // of its own. The font is resolved for the device once, not again for every piece.
    // A short paragraph met again takes the lines it was given the first time.
    const QFont deviceFont(font, device);
    LaidText laid;
    QHash<QStringView, std::pair<size_t, size_t>> shortParagraphs;
    const auto full = [&] { return lineLimit > 0 && laid.lineCount() > lineLimit; };
    for (qsizetype at = 0; !full();) {
        qsizetype end = text.indexOf(QLatin1Char('\n'), at);
        if (end < 0)
            end = text.size();
        const QStringView paragraph = QStringView(text).sliced(at, end - at);
        const auto seen =
            paragraph.size() <= maxRepeatedLength ? shortParagraphs.constFind(paragraph) : shortParagraphs.constEnd();
        if (paragraph.isEmpty()) {
            laid.addBlankLine();
        } else if (seen != shortParagraphs.constEnd()) {
            for (size_t i = seen->first; i < seen->first + seen->second; ++i)
                laid.lines_.push_back(laid.lines_[i]);
        } else {
            const size_t first = laid.lines_.size();
            laid.addParagraph(at == 0 && end == text.size() ? text : paragraph.toString(), deviceFont, width, device,
                              option, lineLimit);
            if (paragraph.size() <= maxRepeatedLength && !full() && shortParagraphs.size() < maxRepeated)
                shortParagraphs.insert(paragraph, {first, laid.lines_.size() - first});
        }
        if (end == text.size())
            break;
        at = end + 1;
    }
    if (full())
        laid.lines_.resize(size_t(lineLimit) + 1);

    const QFontMetricsF metrics(deviceFont, device);
    laid.leading = leading;
    laid.ascent = metrics.ascent();
    laid.descent = metrics.descent();
    return laid;
}

void GlyphBatch::add(const LaidText& text, int i, qreal left, qreal top)
{
    const LaidText::Line& line = text.lines_[size_t(i)];
    const QPointF origin(left, text.baseline(top));
    for (size_t r = line.firstRun; r < line.firstRun + line.runCount; ++r) {
        const LaidText::Run& run = text.runs_[r];
        const QRawFont& font = text.fonts_[size_t(run.font)];
        if (runs_.empty() || runs_.back().font != font)
            runs_.push_back({font, {}, {}});
        Run& into = runs_.back();
        into.glyphs.append(text.glyphs_.sliced(run.first, run.count));
        for (qsizetype g = run.first; g < run.first + run.count; ++g)
            into.positions.push_back(origin + text.positions_[g]);
    }
}

void GlyphBatch::draw(QPainter& painter)
{
    for (const Run& run : runs_) {
        QGlyphRun glyphs;
        glyphs.setRawFont(run.font);
        glyphs.setGlyphIndexes(run.glyphs);
        glyphs.setPositions(run.positions);
        painter.drawGlyphRun(QPointF(0, 0), glyphs);
    }
    runs_.clear();
}
