// SPDX-FileCopyrightText: 2026 The Rollwright developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "helpers/Services.h"
#include "support/ScriptedPresenter.h"
#include "support/ScriptedRandomSource.h"
#include "support/ScriptedWebPageOpener.h"

#include <QDir>
#include <QList>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

// The scripted seams the windows run on in a test. A test class takes it as a second base, so the seams read as its
// own members, and calls resetSeams() before each test builds its windows.
struct WindowFixture
{
    ScriptedRandomSource random;
    ScriptedPresenter presenter;
    ScriptedWebPageOpener opener;

    Services services() { return {random, presenter, opener}; }

    // Nothing scripted, shown or opened yet.
    void resetSeams()
    {
        random = ScriptedRandomSource();
        presenter = ScriptedPresenter();
        opener = ScriptedWebPageOpener();
    }
};

// The draws that make "Roll" give Strength 12 and every other score 10: every class allows them.
inline QList<double> scoresOfTwelveAndTen()
{
    return QList<double>(18, 0.5);
}

// Shows the window and waits until it has the keyboard; false when it never gets it.
[[nodiscard]] inline bool showActive(QWidget* window)
{
    window->show();
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
}

// An empty folder that is the current one while this lives, so a file saved under a bare name lands in it; the
// folder that was current before comes back afterwards.
class CurrentTemporaryFolder
{
public:
    CurrentTemporaryFolder() : previous_(QDir::currentPath())
    {
        if (!folder_.isValid() || !QDir::setCurrent(folder_.path()))
            qFatal("cannot work in a temporary folder");
    }
    ~CurrentTemporaryFolder() { QDir::setCurrent(previous_); }
    CurrentTemporaryFolder(const CurrentTemporaryFolder&) = delete;
    CurrentTemporaryFolder& operator=(const CurrentTemporaryFolder&) = delete;

    QString filePath(const QString& name) const { return folder_.filePath(name); }

private:
    QString previous_;
    QTemporaryDir folder_;
};
