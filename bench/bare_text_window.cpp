// SPDX-FileCopyrightText: 2026 The Rollwright developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The start-up baseline: a bare Qt Widgets window of the title window's size (480 x 133) with a label and a button.
// Any window with text pays for Qt's font set-up (fontconfig, the first shaping), which an empty window never does.
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare Qt Window With Text"));
    window.resize(480, 133);
    new QLabel(QStringLiteral("Advanced Dungeons And Dragons"), &window);
    auto* button = new QPushButton(QStringLiteral("Start"), &window);
    button->setGeometry(8, 88, 81, 41);
    window.show();
    return QApplication::exec();
}
