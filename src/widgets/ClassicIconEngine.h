// SPDX-FileCopyrightText: 2026 The Rollwright developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QIcon>
#include <QIconEngine>
#include <QPixmap>
#include <QString>

#include <optional>

// A window icon that shows its 32-pixel picture on an ordinary screen and loads the drawing only when a larger
// size is asked for (high-DPI screens). Loading the drawing brings in Qt's SVG icon engine, and an icon without a
// size of its own is rendered at four sizes for the window manager: together most of what the icon would add to
// start-up. The picture is read with its format named and detection off, so Qt does not load every image format
// plugin to ask whether it reads PNG.
class ClassicIconEngine final : public QIconEngine
{
public:
    // name: the icon's resource name, without folder or ending (":/icons/name.png" and ":/icons/name.svg").
    explicit ClassicIconEngine(const QString& name);

    QIconEngine* clone() const override;
    QString key() const override;
    bool isNull() override;
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;

private:
    bool fromPicture(const QSize& size, QIcon::Mode mode);
    const QPixmap& picture();
    // The drawing, sharp at every size; the picture itself where Qt's SVG icon engine is missing (it ships apart
    // from Qt's base, in libqt6svg6).
    const QIcon& drawing();

    QString name_;
    std::optional<QPixmap> picture_;
    std::optional<QIcon> drawing_;
};
