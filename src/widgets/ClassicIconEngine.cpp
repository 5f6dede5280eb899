// SPDX-FileCopyrightText: 2026 The Rollwright developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "widgets/ClassicIconEngine.h"

#include <QImageReader>
#include <QPainter>

ClassicIconEngine::ClassicIconEngine(const QString& name) : name_(name) {}

QIconEngine* ClassicIconEngine::clone() const
{
    return new ClassicIconEngine(*this);
}

QString ClassicIconEngine::key() const
{
    return QStringLiteral("ClassicIconEngine");
}

bool ClassicIconEngine::isNull()
{
    return picture().isNull() && drawing().isNull();
}

QList<QSize> ClassicIconEngine::availableSizes(QIcon::Mode, QIcon::State)
{
    return {picture().size()};
}

QSize ClassicIconEngine::actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state)
{
    if (fromPicture(size, mode))
        return picture().size().scaled(size, Qt::KeepAspectRatio);
    return drawing().actualSize(size, mode, state);
}

QPixmap ClassicIconEngine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state)
{
    if (!fromPicture(size, mode))
        return drawing().pixmap(size, 1.0, mode, state); // size is in device pixels already
    if (size == picture().size())
        return picture();
    return picture().scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

void ClassicIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state)
{
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    painter->drawPixmap(rect, pixmap(rect.size() * ratio, mode, state));
}

bool ClassicIconEngine::fromPicture(const QSize& size, QIcon::Mode mode)
{
    const QSize own = picture().size();
    return mode == QIcon::Normal && !own.isEmpty() && size.width() <= own.width() && size.height() <= own.height();
}

const QPixmap& ClassicIconEngine::picture()
{
    if (!picture_) {
        QImageReader reader(QStringLiteral(":/icons/%1.png").arg(name_), "png");
        reader.setAutoDetectImageFormat(false);
        picture_ = QPixmap::fromImage(reader.read());
    }
    return *picture_;
}

const QIcon& ClassicIconEngine::drawing()
{
    if (!drawing_) {
        drawing_ = QIcon(QStringLiteral(":/icons/%1.svg").arg(name_));
        if (drawing_->isNull())
            drawing_ = QIcon(picture());
    }
    return *drawing_;
}
