// SPDX-FileCopyrightText: 2026 The Rollwright developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QIODevice>

// Passes a PDF from QPdfWriter on to another device, mending one thing in the maps from glyphs back to text
// (ToUnicode CMaps) on the way. Qt maps each glyph to the lowest code point the font draws with it, and DejaVu
// draws the tab with the space glyph, so every space would copy out of the PDF, and be searched for, as a tab.
// Here the space glyph maps to U+0020 again. The mended map has the same length, so the offsets Qt records in the
// PDF's cross-reference table stay right.
class ToUnicodeSpaceFilter : public QIODevice
{
public:
    // target must be open for writing and outlive this device.
    explicit ToUnicodeSpaceFilter(QIODevice* target);
    ~ToUnicodeSpaceFilter() override;

    bool isSequential() const override { return true; }
    void close() override;

    // A CMap as Qt writes it, with every glyph that maps to U+0009 mapped to U+0020; public for the tests.
    static QByteArray mended(QByteArray cmap);

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override;

private:
    bool forward(const QByteArray& bytes);

    QIODevice* target_;
    QByteArray pending_; // a CMap begun and not yet ended
};
