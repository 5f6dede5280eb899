// SPDX-FileCopyrightText: 2026 The Rollwright developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QLatin1String>
#include <QObject>
#include <QtGlobal>

// The child of the given type and objectName. A missing one stops the test at once and names it, where a null
// pointer would crash it further on without saying which control was missing.
template <typename T> T* requireChild(const QObject* parent, const char* name)
{
    T* child = parent->findChild<T*>(QLatin1String(name));
    if (!child)
        qFatal("%s has no %s named %s", qPrintable(parent->objectName()), T::staticMetaObject.className(), name);
    return child;
}
