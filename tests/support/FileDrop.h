// SPDX-FileCopyrightText: 2026 The Rollwright developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QList>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

// A drag from a file manager, as the window system hands it to the widget under the pointer: a drag enter, a move
// and, where the widget took the drag, the drop, all carrying the same text/uri-list (and, as file managers add,
// the paths as plain text). Returns what the widget took the drop as (IgnoreAction: it did not take it).
inline Qt::DropAction dropUrls(QWidget* target, const QList<QUrl>& urls, bool withText = true,
                               Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction,
                               Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QMimeData data;
    data.setUrls(urls);
    if (withText) {
        QStringList paths;
        for (const QUrl& url : urls)
            paths << url.toString();
        data.setText(paths.join(QLatin1Char('\n')));
    }
    const QPoint at = target->rect().center();
    QDragEnterEvent enter(at, actions, &data, Qt::LeftButton, modifiers);
    QCoreApplication::sendEvent(target, &enter);
    if (!enter.isAccepted())
        return Qt::IgnoreAction;
    QDragMoveEvent move(at, actions, &data, Qt::LeftButton, modifiers);
    move.setDropAction(enter.dropAction());
    move.accept();
    QCoreApplication::sendEvent(target, &move);
    if (!move.isAccepted())
        return Qt::IgnoreAction;
    QDropEvent drop(QPointF(at), actions, &data, Qt::LeftButton, modifiers);
    drop.setDropAction(move.dropAction());
    QCoreApplication::sendEvent(target, &drop);
    return drop.isAccepted() ? drop.dropAction() : Qt::IgnoreAction;
}

inline Qt::DropAction dropFile(QWidget* target, const QString& path)
{
    return dropUrls(target, {QUrl::fromLocalFile(path)});
}
