// SPDX-FileCopyrightText: 2026 The Rollwright developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "charfile/FileOutcome.h"

#include <QByteArray>
#include <QString>

#include <memory>

class DescriptorSink;
class QIODevice;

// A file written under a name the user gave, whole or not at all wherever that can be done.
//
// The name is looked at before anything is written (lstat). Nothing there, or a regular file: the bytes go to a
// temporary file beside it, which is flushed to the disk and only then given the name, so on any failure a file
// that was there stays byte for byte as it was. A folder, a block device or a socket is never replaced. A
// character device or a FIFO is refused, or, where the caller asks, written into as a shell's ">" would: the bytes
// go straight in. A symbolic link is followed as the kernel's open() follows one where links are protected
// (fs.protected_symlinks): in a folder anyone can write to that has the sticky bit, such as /tmp, only a link
// that belongs to the runner or to the folder's owner, since any other user could have put it there to send the
// bytes elsewhere; FIFOs there are written into on the same terms (fs.protected_fifos). What is replaced is then
// the file the link leads to, with the temporary file beside it; the folders on the way are held open, so a link
// or folder changed meanwhile cannot redirect the bytes. A link of /proc, such as /dev/stdout, names an open file
// rather than a path: where streams are written into, the kernel follows it, and what it leads to is written into
// as a stream.
class OutputFile
{
public:
    enum class Streams
    {
        Refuse,
        WriteInto,
    };

    OutputFile(const QString& path, Streams streams);
    // A descriptor open for writing, such as standard output, written into as a stream and left open; a terminal
    // is refused.
    explicit OutputFile(int descriptor);
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Written while the file is open and nothing has failed; otherwise why not, and device() is null.
    const FileOutcome& outcome() const { return outcome_; }

    // Where the bytes go, in blocks; the first write that fails is kept with its reason.
    QIODevice* device();

    // Whether a write has failed: nothing more gets through, and commit() says why.
    bool writeFailed() const;

    // Whether the bytes go straight into a device, a FIFO or a descriptor, with no file to keep whole.
    bool isStream() const { return stream_; }

    // Writes out what is left, flushes it to the disk and gives the file its name; for a stream, writes out what
    // is left. Returns what became of the file; afterwards nothing more can be written.
    FileOutcome commit();

private:
    struct Place;

    void open(Streams streams);
    bool find(Place& place);
    void openStream(const Place& place);
    void openTemporary(const Place& place);
    void giveName();
    void fail(int error);
    void discard();

    FileOutcome outcome_;
    int folder_ = -1;
    QByteArray name_;
    int fd_ = -1;
    bool ownsFd_ = true;
    bool stream_ = false;
    // The hidden name of the temporary file, where it has one; an unnamed one is named only at the end.
    QByteArray temporaryName_;
    std::unique_ptr<DescriptorSink> sink_;
};

// Replaces the file at path (relative to the working folder) with bytes, all or nothing, as OutputFile does; a
// device or a FIFO is refused.
FileOutcome writeTextFile(const QString& path, const QByteArray& bytes);
