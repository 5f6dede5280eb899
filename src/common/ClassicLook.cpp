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
    QFont font;
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Tahoma"), QStringLiteral("Liberation Sans"),
                      QStringLiteral("Arial"), QStringLiteral("DejaVu Sans")});
    font.setPointSizeF(pointSize);
    font.setWeight(QFont::Normal);
    font.setItalic(false);
    return font;
}

void placeInTwips(QWidget* widget, int left, int top, int width, int height)
{
    widget->setGeometry(twipsRect(left, top, width, height));
}

QIcon appIcon()
{
    return QIcon(QStringLiteral(":/icons/rollwright.png"));
}

QIcon nameGenIcon()
{
    return QIcon(QStringLiteral(":/icons/namegen.png"));
}
