// SPDX-FileCopyrightText: 2026 The Rollwright developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "pdf/ToUnicodeSpaceFilter.h"

#include <QByteArrayList>

namespace {

const QByteArray cmapBegins = QByteArrayLiteral("begincmap");
const QByteArray cmapEnds = QByteArrayLiteral("endcmap");
const QByteArray tab = QByteArrayLiteral("<0009>");
const QByteArray space = QByteArrayLiteral("<0020>");

// Where the source codes of a mapping line end: after two of them in a range ("<0001> <000D> [...]"), after one
// for a single glyph ("<0005> <0041>").
qsizetype targetsStart(const QByteArray& line, int sources)
{
    qsizetype at = 0;
    for (int i = 0; i < sources; ++i) {
        at = line.indexOf('>', at);
        if (at < 0)
            return line.size();
        ++at;
    }
    return at;
}

} // namespace

ToUnicodeSpaceFilter::ToUnicodeSpaceFilter(QIODevice* target) : target_(target)
{
    open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

ToUnicodeSpaceFilter::~ToUnicodeSpaceFilter()
{
    close();
}

void ToUnicodeSpaceFilter::close()
{
    if (!pending_.isEmpty())
        forward(pending_);
    pending_.clear();
    QIODevice::close();
}

QByteArray ToUnicodeSpaceFilter::mended(QByteArray cmap)
{
    QByteArrayList lines = cmap.split('\n');
    int sources = 0; // in a range section 2, in a single-glyph section 1, elsewhere 0
    for (QByteArray& line : lines) {
        if (line.endsWith("beginbfrange")) {
            sources = 2;
        } else if (line.endsWith("beginbfchar")) {
            sources = 1;
        } else if (line.startsWith("endbf")) {
            sources = 0;
        } else if (sources > 0) {
            const qsizetype start = targetsStart(line, sources);
            line = line.left(start) + line.mid(start).replace(tab, space);
        }
    }
    return lines.join('\n');
}

bool ToUnicodeSpaceFilter::forward(const QByteArray& bytes)
{
    return target_->write(bytes) == bytes.size();
}

qint64 ToUnicodeSpaceFilter::writeData(const char* data, qint64 size)
{
    QByteArray rest;
    if (pending_.isEmpty()) {
        const QByteArrayView view(data, size);
        const qsizetype begins = view.indexOf(cmapBegins);
        if (begins < 0)
            return target_->write(data, size) == size ? size : -1;
        if (target_->write(data, begins) != begins)
            return -1;
        rest = view.sliced(begins).toByteArray();
    } else {
        rest = pending_ + QByteArray(data, size);
        pending_.clear();
    }
    // Each whole CMap goes on mended; one not yet ended waits for the rest of it.
    while (!rest.isEmpty()) {
        const qsizetype begins = rest.indexOf(cmapBegins);
        if (begins < 0)
            return forward(rest) ? size : -1;
        const qsizetype ends = rest.indexOf(cmapEnds, begins);
        if (ends < 0) {
            if (!forward(rest.left(begins)))
                return -1;
            pending_ = rest.mid(begins);
            return size;
        }
        const qsizetype after = ends + cmapEnds.size();
        if (!forward(rest.left(begins)) || !forward(mended(rest.mid(begins, after - begins))))
            return -1;
        rest = rest.mid(after);
    }
    return size;
}
