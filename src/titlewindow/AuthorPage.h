// SPDX-FileCopyrightText: 2026 The Rollwright developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

class MessagePresenter;
class WebPageOpener;

// The author's web page. The host is ours to choose; the path is the author's.
inline const QString authorPageAddress = QStringLiteral("http://mossgrove.example.net/Mossgrove/");

// The address as the title window shows it, the scheme with a capital H.
QString authorPageCaption();

// "Go to Mossgrove's Webpage": asks first, then hands the address to the desktop's browser. When the player
// says no, or no browser takes the address, shows the address so it can be visited by hand.
void visitAuthorPage(MessagePresenter& presenter, WebPageOpener& opener);
