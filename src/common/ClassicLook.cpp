// SPDX-FileCopyrightText: 2026 The Rollwright developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ClassicLook.h"

#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QIconEngine>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

#include <optional>

void loadClassicFonts()
{
    for (const char* path : {"/usr/share/wine/fonts/ms_sans_serif.ttf", "/usr/share/wine/fonts/tahoma.ttf"}) {
        const QString file = QString::fromLatin1(path);
        if (QFile::exists(file))
            QFontDatabase::addApplicationFont(file);
    }
}

QFont classicFont(qreal pointSize)
{
    // "MS Sans Serif" is a bitmap font, and Wine's has a single 13-pixel size: asked for any other size, Qt draws
    // that one, so 8-point captions come out too wide for their controls and 18-point ones no bigger. It is taken
    // only at a size it has; Tahoma, its scalable successor, takes every other size. A bitmap's pixels are fixed,
    // so on a screen scaled up (QT_SCALE_FACTOR, a 200 % desktop) it would come out blocky or too small: there
    // Tahoma takes every size.
    const QString classic = QStringLiteral("MS Sans Serif");
    const QScreen* screen = QGuiApplication::primaryScreen();
    const bool scaledScreen = screen && screen->devicePixelRatio() > 1;
    QStringList families;
    if (QFontDatabase::isScalable(classic) ||
        (!scaledScreen && QFontDatabase::pointSizes(classic).contains(qRound(pointSize))))
        families.append(classic);
    families.append({QStringLiteral("Tahoma"), QStringLiteral("Liberation Sans"), QStringLiteral("Arial"),
                     QStringLiteral("DejaVu Sans")});

    QFont font;
    font.setFamilies(families);
    font.setPointSizeF(pointSize);
    font.setWeight(QFont::Normal);
    font.setItalic(false);
    return font;
}

void placeInTwips(QWidget* widget, int left, int top, int width, int height)
{
    widget->setGeometry(twipsRect(left, top, width, height));
}

namespace {

// A window icon that shows its 32-pixel picture on an ordinary screen and loads the drawing only when a larger
// size is asked for (high-DPI screens). Loading the drawing brings in Qt's SVG icon engine, and an icon without a
// size of its own is rendered at four sizes for the window manager: together most of what the icon would add to
// start-up. The picture is read with its format named and detection off, so Qt does not load every image format
// plugin to ask whether it reads PNG.
class ClassicIconEngine final : public QIconEngine
{
public:
    explicit ClassicIconEngine(const QString& name) : name_(name) {}

    QIconEngine* clone() const override { return new ClassicIconEngine(*this); }
    QString key() const override { return QStringLiteral("ClassicIconEngine"); }
    bool isNull() override { return picture().isNull() && drawing().isNull(); }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override { return {picture().size()}; }

    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        if (fromPicture(size, mode))
            return picture().size().scaled(size, Qt::KeepAspectRatio);
        return drawing().actualSize(size, mode, state);
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        if (!fromPicture(size, mode))
            return drawing().pixmap(size, 1.0, mode, state); // size is in device pixels already
        if (size == picture().size())
            return picture();
        return picture().scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        painter->drawPixmap(rect, pixmap(rect.size() * ratio, mode, state));
    }

private:
    bool fromPicture(const QSize& size, QIcon::Mode mode)
    {
        const QSize own = picture().size();
        return mode == QIcon::Normal && !own.isEmpty() && size.width() <= own.width() && size.height() <= own.height();
    }

    const QPixmap& picture()
    {
        if (!picture_) {
            QImageReader reader(QStringLiteral(":/icons/%1.png").arg(name_), "png");
            reader.setAutoDetectImageFormat(false);
            picture_ = QPixmap::fromImage(reader.read());
        }
        return *picture_;
    }

    // The drawing, sharp at every size; the picture itself where Qt's SVG icon engine is missing (it ships apart
    // from Qt's base, in libqt6svg6).
    const QIcon& drawing()
    {
        if (!drawing_) {
            drawing_ = QIcon(QStringLiteral(":/icons/%1.svg").arg(name_));
            if (drawing_->isNull())
                drawing_ = QIcon(picture());
        }
        return *drawing_;
    }

    QString name_;
    std::optional<QPixmap> picture_;
    std::optional<QIcon> drawing_;
};

QIcon iconFromDrawing(const QString& name)
{
    return QIcon(new ClassicIconEngine(name));
}

} // namespace

QIcon appIcon()
{
    return iconFromDrawing(QStringLiteral("rollwright"));
}

QIcon nameGenIcon()
{
    return iconFromDrawing(QStringLiteral("namegen"));
}
