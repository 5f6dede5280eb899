// SPDX-FileCopyrightText: 2026 The Rollwright developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "widgets/MenuShortcutsFirst.h"

#include <QAction>
#include <QKeyEvent>
#include <QWidget>

MenuShortcutsFirst::MenuShortcutsFirst(const QList<QAction*>& entries, QObject* parent)
    : QObject(parent), entries_(entries)
{
}

void MenuShortcutsFirst::watch(QWidget* box)
{
    box->installEventFilter(this);
}

bool MenuShortcutsFirst::eventFilter(QObject*, QEvent* event)
{
    if (event->type() != QEvent::ShortcutOverride)
        return false;
    // Ignoring the override leaves the key to the shortcut map, where the menu entry takes it.
    const QKeySequence pressed(static_cast<QKeyEvent*>(event)->keyCombination());
    for (const QAction* entry : std::as_const(entries_)) {
        if (entry->isEnabled() && !entry->shortcut().isEmpty() && entry->shortcut() == pressed) {
            event->ignore();
            return true;
        }
    }
    return false;
}
