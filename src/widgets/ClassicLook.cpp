// SPDX-FileCopyrightText: 2026 The Rollwright developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "widgets/ClassicLook.h"

#include "widgets/ClassicIconEngine.h"

#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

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
