// SPDX-FileCopyrightText: 2026 The Rollwright developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "helpers/Message.h"

#include <QList>

// Records every box the program shows and answers with the scripted answers, then with OK.
class ScriptedPresenter final : public MessagePresenter
{
public:
    int present(const Message& message) override
    {
        shown.append(message);
        return answers.isEmpty() ? MessageAnswer::ok : answers.takeFirst();
    }

    QList<Message> shown;
    QList<int> answers;
};

// Lets QCOMPARE print a message that differs.
inline char* toString(const Message& message)
{
    const QString text =
        QStringLiteral("Message(\"%1\", \"%2\", %3)").arg(message.text, message.title).arg(message.style);
    return qstrdup(text.toUtf8().constData());
}
