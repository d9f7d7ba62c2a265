#pragma once

#include <QString>

class QObject;
class QSettings;

// The shell's ini files beside the program, opened and written so that a file that is
// no regular file (a FIFO, a device, a folder) never holds up the program, one larger than
// the settings files are read is neither read nor replaced, and a write that fails is known,
// with its reason, and leaves the file as it was (the format of vyrinisettings.h).

// An ini store on path, a child of parent. When path is no regular file or is larger than
// VyrSettingsFileLimit, *passedOver receives why and the store is placed on the program's
// folder instead: a store on a folder reads nothing and refuses every write, so it holds
// this session's values only and never opens path.
QSettings *openSettingsFile(const QString &path, QObject *parent, QString *passedOver);

// Writes what is pending in settings (a store on path) to path. Empty when the file holds
// every value; otherwise why it could not be written, and the file holds what it held. A
// path that is no regular file, or is too large to be read, is not touched. notKept receives
// what the new file did not keep of the old one's access, or that other names of the file keep
// the old contents (vyrreplacedfile.h); empty when it kept everything.
QString syncSettingsFile(QSettings *settings, const QString &path, QString *notKept);

// Stores value under key in the ini file at path and writes it at once. Empty when it is
// stored; otherwise why not, and the file and what this process reads from it keep the
// value they had. For a file that other code of this process reads too (the device
// library's): no store keeps the change pending. notKept as for syncSettingsFile.
QString storeSettingsValue(const QString &path, const QString &key, const QString &value,
                           QString *notKept);
