#include "DesktopWebPageOpener.h"

#include <QDesktopServices>

bool DesktopWebPageOpener::open(const QUrl& address)
{
    return QDesktopServices::openUrl(address);
}
