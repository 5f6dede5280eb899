#pragma once

#include "WebPageOpener.h"

// Opens an address in the desktop's default web browser.
class DesktopWebPageOpener final : public WebPageOpener
{
public:
    bool open(const QUrl& address) override;
};
