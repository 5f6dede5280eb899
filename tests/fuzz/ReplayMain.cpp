// SPDX-FileCopyrightText: 2026 The Rollwright developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Replays the committed inputs of a fuzz target in the ordinary build, with an ordinary compiler, so that an input
// that once broke a property keeps being checked by every test run. Each folder given holds one input a file; a
// property that fails aborts, after the file's name has been printed.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStringList>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s FOLDER...\n", argv[0]);
        return 2;
    }
    int replayed = 0;
    for (int i = 1; i < argc; ++i) {
        const QDir folder(QFile::decodeName(argv[i]));
        const QStringList names = folder.entryList(QDir::Files, QDir::Name);
        // A folder that is missing or empty would let this test pass having checked nothing.
        if (names.isEmpty()) {
            std::fprintf(stderr, "no inputs in %s\n", argv[i]);
            return 1;
        }
        for (const QString& name : names) {
            QFile file(folder.filePath(name));
            if (!file.open(QIODevice::ReadOnly)) {
                std::fprintf(stderr, "cannot read %s\n", qPrintable(file.fileName()));
                return 1;
            }
            const QByteArray bytes = file.readAll();
            std::fprintf(stderr, "%s\n", qPrintable(file.fileName()));
            // A buffer of exactly the input's size, as libFuzzer gives it, so a sanitizer build sees any read past it.
            const auto data = std::make_unique<uint8_t[]>(size_t(bytes.size()) + (bytes.isEmpty() ? 1 : 0));
            std::memcpy(data.get(), bytes.constData(), size_t(bytes.size()));
            LLVMFuzzerTestOneInput(data.get(), size_t(bytes.size()));
            ++replayed;
        }
    }
    std::printf("%d inputs replayed, every property held\n", replayed);
    return 0;
}
