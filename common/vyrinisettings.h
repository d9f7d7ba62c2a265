#pragma once

#include <QDeadlineTimer>
#include <QSettings>
#include <QString>
#include <QStringList>

#include <optional>

// Reading and writing the settings files (the program's ini files beside it, the framework's
// .conf files, the driver settings file). The text is ini text as QSettings::IniFormat writes
// and reads it (vyrinitext.h), so every other reader still reads the files.
//
// One path for every file and every writer: a file is read whole by vyrReadSettingsValues, and
// changed by vyrWriteSettingsValues alone, which holds the file's lock from before it reads the
// file until a whole new file is in place, so that writers of several programs follow one
// another and none loses another's change. The file a name leads to through symbolic links (in
// its folders or at its own name) is the one read, locked and replaced, so every name of it
// takes one lock. The lock is "<file>.lock" in the layout of Qt's QLockFile, which QSettings of
// other programs takes around a write of the file (vyrfilelock.h); a lock another writer holds
// is waited for until the write's deadline (VyrSettingsLockWaitMs, or the rest of the time of
// the user's action that makes several writes), and a lock file in the way (no regular file, a
// symbolic link, a file that cannot be read, one larger than a lock or holding none) fails the
// write at once. A write that fails says why and leaves the old file as it was, byte for byte, with
// no new file beside it. A file replaced by a new one keeps its access: its mode, owner, group and
// access list, or grants no one more where the process may not set the group or the list
// (vyrreplacedfile.h); a file whose owner the process cannot keep is not written.
//
// No QSettings store of the program opens a settings file, since its own writes would take
// the lock with no end to the wait: a store that code wants (the plug-ins are handed one) is a
// VyrSettingsStore, which holds the values in memory and goes through these functions.
//
// No more than VyrSettingsFileLimit bytes of a settings file are read, by any reader: a larger
// file is neither read nor replaced, and no write makes one.

// The most bytes of a settings file that are read; a larger file is refused, and a write that
// would make the file larger fails.
constexpr qint64 VyrSettingsFileLimit = 4 * 1024 * 1024;

// The longest a write waits for the lock of its file while another writer holds it, and the
// longest one action of the user (a close, an OK) waits for the locks of all the files it writes:
// such an action gives each of its writes one deadline, QDeadlineTimer(VyrSettingsLockWaitMs)
// made as it starts. A writer holds a lock for the moment of one write.
constexpr int VyrSettingsLockWaitMs = 1500;

// Why the settings file at path is not one to read: it is no regular file (a FIFO, a
// device, a folder) or is larger than VyrSettingsFileLimit ("is 4194305 bytes, more than the
// 4194304 allowed"). Empty when it is a regular file within the limit, or is not there.
// Looked at without opening it.
QString vyrSettingsFileRefusal(const QString &path);

// The same, for a reader that says why it passes a file over: toldBefore receives whether a
// reader of this process met the same refusal of the file before (and none found the file fit
// to read since), so the readers of one file (the program and the device library read
// VyrPell.ini, each device of the model the driver settings file) say it once between them.
QString vyrSettingsReadRefusal(const QString &path, bool *toldBefore);

// The values of the settings file at path, read whole (none when it is not there); nothing,
// and reason receives why, when it cannot be read: vyrSettingsFileRefusal's reasons, found by
// its name or once it is open (opened without waiting, so a FIFO holds nobody up), or "cannot
// be read: Permission denied".
std::optional<QSettings::SettingsMap> vyrReadSettingsValues(const QString &path, QString *reason);

// Sets the keys of values (of any value, an invalid one as well) and removes the keys of removed
// with the keys below them in the ini file at path, and writes the file at once, under its
// lock: read, changed and put in place while the lock is held, waiting for the lock no longer
// than lockDeadline. Empty when the file holds the change; otherwise why not ("could not be
// written: No space left on device", "could not be written: its lock file <file>.lock is held
// by process 4242 (vyrpell) on host elsewhere", "could not be written: its lock file
// <file>.lock cannot be made: No space left on device"), and the file holds what it held. A write
// that succeeded gives in notKept (when not null) what the new file did not keep of the old one's
// access, or that other names of the file (hard links, bind mounts) keep the old contents, and
// empty when it kept everything; written, when given, receives every value of the file as written.
// The file's time of change moves on with every write, so a store of another program on the file
// reads it again at its next sync(). A file that vyrSettingsFileRefusal refuses, by its name or
// once it is open, is neither read nor written, and the reason is that refusal.
QString
vyrWriteSettingsValues(const QString &path, const QSettings::SettingsMap &values,
                       const QStringList &removed = QStringList(), QString *notKept = nullptr,
                       QSettings::SettingsMap *written = nullptr,
                       const QDeadlineTimer &lockDeadline = QDeadlineTimer(VyrSettingsLockWaitMs));
