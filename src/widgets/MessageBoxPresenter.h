// SPDX-FileCopyrightText: 2026 The Rollwright developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "helpers/Message.h"

class QWidget;

// Shows each message as a modal QMessageBox over the active window, its text as plain text.
class MessageBoxPresenter final : public MessagePresenter
{
public:
    int present(const Message& message) override;
};
