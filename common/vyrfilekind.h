#pragma once

#include <QString>

// Files the program opens by a name it was given (settings files, driver files, library
// paths) are opened only when they are regular files: opening a FIFO waits for a writer
// for good, and a device or a folder is never what such a name should hold.

// Why the file at path is not one to open; empty when it is a regular file or does not
// exist yet (a settings file is made on the first write). Looked at without opening it,
// so a FIFO cannot hold the caller.
QString vyrNotRegularFileReason(const QString &path);

// The same, for a file that must exist: empty only for an existing regular file.
QString vyrMissingOrNotRegularFileReason(const QString &path);
