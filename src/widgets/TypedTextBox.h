// SPDX-FileCopyrightText: 2026 The Rollwright developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QKeyEvent>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QString>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

// What the player typed, pasted or committed into a several-line box, character for character: a no-break
// space, a tab, markup or a U+2028 line separator stays what it is, and each line break is "\n". The document holds
// a line break as the start of a new paragraph, and starts one for Enter and for an inserted CR LF, CR, LF or U+2029
// paragraph separator alike (also for U+FDD0 and U+FDD1, which it keeps for its own marks). So all of them come
// back as "\n": a U+2029 is never kept as a character, and the name box, the file-name box and the file agree on
// a line break there. (toPlainText() would also turn each no-break space into a space and each U+2028 into "\n".)
QString typedText(const QTextDocument& document);

// The selected part of a box, read the same way.
QString typedText(const QTextCursor& selection);

// A several-line box, QTextEdit or QPlainTextEdit, that keeps the player's text as typed: Shift+Enter starts a new
// line as Enter does, instead of putting a U+2028 into the text where the player sees a line break, and cut, copy
// and drag hand on the selection as typedText() reads it.
template <typename Box> class TypedTextBox : public Box
{
public:
    using Box::Box;

    QString typedText() const { return ::typedText(*this->document()); }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (!event->matches(QKeySequence::InsertLineSeparator)) {
            Box::keyPressEvent(event);
            return;
        }
        QKeyEvent enter(event->type(), event->key(), event->modifiers() & ~Qt::ShiftModifier, event->text(),
                        event->isAutoRepeat(), event->count());
        Box::keyPressEvent(&enter);
        event->setAccepted(enter.isAccepted());
    }

    QMimeData* createMimeDataFromSelection() const override
    {
        auto* data = new QMimeData;
        data->setText(::typedText(this->textCursor()));
        return data;
    }
};

using TypedTextEdit = TypedTextBox<QTextEdit>;
using TypedPlainTextEdit = TypedTextBox<QPlainTextEdit>;
