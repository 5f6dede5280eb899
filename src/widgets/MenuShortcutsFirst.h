// SPDX-FileCopyrightText: 2026 The Rollwright developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QList>
#include <QObject>

class QAction;
class QWidget;

// Lets a window's enabled menu shortcuts win over the text boxes it watches. A text box claims Ctrl+A (select all)
// and other editing keys for itself, so without it Ctrl+A would never open About from a box. A disabled entry
// leaves its key to the box: Ctrl+C still copies while the sheet's Char Viewer entry is greyed.
class MenuShortcutsFirst : public QObject
{
    Q_OBJECT

public:
    // The entries' shortcuts and enabled states are read at each key press, not here.
    MenuShortcutsFirst(const QList<QAction*>& entries, QObject* parent);

    void watch(QWidget* box);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QList<QAction*> entries_;
};
