// SPDX-FileCopyrightText: 2026 The Rollwright developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "titlewindow/AuthorPage.h"

#include "helpers/Message.h"
#include "helpers/WebPageOpener.h"

#include <QUrl>

QString authorPageCaption()
{
    QString caption = authorPageAddress;
    caption[0] = caption[0].toUpper();
    return caption;
}

void visitAuthorPage(MessagePresenter& presenter, WebPageOpener& opener)
{
    const Message question{
        QStringLiteral("This will only work if you have Netscape Navigator 3.0 (or something around that) installed "
                       "into program files. . . it probably won't work however. Click Yes if you want to give it a "
                       "shot anyway"),
        QStringLiteral("Go to Mossgrove's Forgotten Realms"), MessageStyle::yesNoInformationDefaultNo};
    const Message address{QStringLiteral("You can visit him at ") + authorPageAddress,
                          QStringLiteral("Webpage address"), MessageStyle::information};

    // The browser gets the address itself; no keystrokes are ever typed into whatever window is in front.
    if (presenter.present(question) == MessageAnswer::yes && opener.open(QUrl(authorPageAddress)))
        return;
    presenter.present(address);
}
