#include "ClassicLook.h"

#include <QFile>
#include <QFontDatabase>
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
    // only at a size it has; Tahoma, its scalable successor, takes every other size.
    const QString classic = QStringLiteral("MS Sans Serif");
    QStringList families;
    if (QFontDatabase::isScalable(classic) || QFontDatabase::pointSizes(classic).contains(qRound(pointSize)))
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

// The drawing itself, sharp at every size a high-DPI screen asks for; the 32-pixel picture where Qt's SVG icon
// engine is missing (it ships apart from Qt's base, in libqt6svg6).
QIcon iconFromDrawing(const QString& name)
{
    QIcon drawn(QStringLiteral(":/icons/%1.svg").arg(name));
    if (!drawn.isNull())
        return drawn;
    return QIcon(QStringLiteral(":/icons/%1.png").arg(name));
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
