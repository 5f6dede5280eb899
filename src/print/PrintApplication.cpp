// SPDX-FileCopyrightText: 2026 The Rollwright developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PrintApplication.h"

#include "SheetFonts.h"

#include <cstdio>

namespace {

QtMessageHandler previousHandler = nullptr;

// Qt looks for a Wayland socket in the runtime folder even on the offscreen platform, and warns when the
// environment names none, as under cron; the warning has nothing to do with a PDF.
void withoutRuntimeFolderWarning(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set")))
        return;
    previousHandler(type, context, message);
}

} // namespace

std::unique_ptr<QGuiApplication> makePrintApplication(int& argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    previousHandler = qInstallMessageHandler(withoutRuntimeFolderWarning);
    auto app = std::make_unique<QGuiApplication>(argc, argv);
    qInstallMessageHandler(previousHandler);

    for (const QString& missing : loadSheetFonts())
        std::fprintf(stderr,
                     "rollwright: warning: cannot load the font %s (Debian package fonts-dejavu-core); the "
                     "sheets use another font\n",
                     qPrintable(missing));
    return app;
}
