#pragma once

#include <QSettings>
#include <QString>

// Writing the settings files the program rewrites (its own ini files beside it, the driver
// settings file) so that a file is replaced only by a whole new one, and a write that fails
// says why. The text is ini text as QSettings::IniFormat writes and reads it
// (vyrinitext.h), so every other reader still reads the files.
//
// QSettings writes a new file beside the old one and renames it over the old one; its own
// ini writer does not see a write that fails in the last flush (a full disk), and would put
// a cut-off file in place of the old one. The writers here flush and check the new file
// themselves; a failed write leaves the old file as it was, byte for byte, with no new file
// beside it.
//
// A store whose write failed keeps the values it could not write pending, and so does every
// store on the same file in this process (QSettings shares one cache per file): the next
// store on the file, of any format, writes them when it is made or synced (and would wait for a
// lock in the way for good: vyrSyncSettings looks at the lock first). So a file that
// code of this process also reads through QSettings::IniFormat is changed with
// vyrWriteSettingsValues, which leaves nothing pending, and every store on a file written
// with vyrSyncSettings is of vyrIniFormat().
//
// A write takes the lock QSettings takes around a write of the file (<file>.lock), as
// vyrsettingslock.h takes it. A lock file that is in the way (no regular file, a symbolic link
// to nothing, a file that cannot be read, one larger than a lock or holding none), or a lock
// that another writer holds for more than a moment (one of another host counts as held until
// it is 30 s old), makes the write fail and say why; it never waits longer. A file replaced by
// a new one keeps its access: its mode, owner, group and access list, or grants no one more
// where the process may not set them all (vyrreplacedfile.h); a write that succeeded gives in
// notKept (when not null) what the new file did not keep, or that other names of the file (hard
// links) keep the old contents, and empty when it kept everything.
//
// No more than VyrSettingsFileLimit bytes of a settings file are read, by any reader: a larger
// file is neither read nor replaced, and no write makes one.

// The format of a store written with vyrSyncSettings, and of every store that reads a
// settings file: QSettings' ini text, written whole or not at all. A file larger than
// VyrSettingsFileLimit is not read (the store holds none of its values) and not replaced.
QSettings::Format vyrIniFormat();

// The same format for files named ".conf", as QSettings::NativeFormat names them: a store
// of it made for an organisation and an application reads and writes the files that a
// native store of theirs would.
QSettings::Format vyrConfFormat();

// Writes what is pending in settings (a store of vyrIniFormat()) to its file. Empty when
// the file holds every value; otherwise why it could not be written ("could not be written:
// No space left on device", "cannot be written in its folder: Permission denied"), and the
// file holds what it held. Values that were not written stay pending: the caller puts back
// the ones it had changed, or they are written by the next sync that succeeds.
QString vyrSyncSettings(QSettings *settings, QString *notKept);

// Deletes settings (a store of vyrIniFormat()), which writes what is pending in it. A store
// whose lock refuses that write at once, or is held by another writer (it is not waited for:
// the write that saved the program at its end has waited already), is not deleted: QSettings'
// own write of it would wait for the lock for good. It stays, holding what it could not write,
// to the end of the process.
void vyrDeleteSettings(QSettings *settings);

// The most bytes of a settings file that are read, by the stores of vyrIniFormat() and
// vyrConfFormat() and by vyrWriteSettingsValues; a larger file is refused, and a write that
// would make the file larger fails.
constexpr qint64 VyrSettingsFileLimit = 4 * 1024 * 1024;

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

// Sets (a valid value) or removes (an invalid value, with the keys below it) the keys of
// changes in the ini file at path and writes the file at once, under the lock QSettings
// takes around a write of it. Empty when the file holds the change; otherwise why not, and
// the file holds what it held. The file's time of change moves on with every write, so a
// store on the file in this process reads it again at its next sync(). A file that
// vyrSettingsFileRefusal refuses, by its name or once it is open, is neither read nor
// written, and the reason is that refusal.
QString vyrWriteSettingsValues(const QString &path, const QSettings::SettingsMap &changes,
                               QString *notKept);
