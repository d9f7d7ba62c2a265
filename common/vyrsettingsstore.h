#pragma once

#include "vyrinisettings.h"

#include <QDeadlineTimer>
#include <QSettings>
#include <QString>
#include <QStringList>

// A QSettings store of settings files that holds their values in memory and reads and writes
// the files only through vyrinisettings.h: read whole when the store is made (and by reload()),
// written by save() under the file's lock, changed keys only. QSettings itself never opens the
// files, never takes their lock, and writes nothing when the store is synced or destroyed: it
// stands on a name under /dev/null, where no file can be made. So code that is handed a
// QSettings (a plug-in) reads and changes the values as in any store, and the changes reach the
// file when the owner saves it.
//
// Values are set as QSettings sets them, so a key reads as QSettings names it ("group/key");
// a key of the file that QSettings would name otherwise (one of a section "[]") stays in the
// file as it is, and only a key the store changes is written.
class VyrSettingsStore : public QSettings
{
public:
    // A store of the settings file path.
    explicit VyrSettingsStore(const QString &path, QObject *parent = nullptr);
    // A store of several files, as QSettings reads a store of an organisation and an
    // application: each file gives the values that the files before it do not hold, and the
    // first is the one written.
    explicit VyrSettingsStore(const QStringList &files, QObject *parent = nullptr);
    ~VyrSettingsStore() override;

    // The file that save() writes.
    QString file() const { return m_files.value(0); }
    // Why a file was not read when the store was made ("is a FIFO, not a regular file"); empty
    // when every file was read. Such a store holds none of their values and save() never
    // writes it.
    QString passedOver() const { return m_passedOver; }

    // Reads the files again: the store then holds what they hold, and what it held unsaved is
    // gone. When a file cannot be read, the store keeps what it holds and the answer is why
    // ("<file> is a FIFO, not a regular file"); empty otherwise.
    QString reload();
    // The same, only when a file changed since the store read it (another program wrote it):
    // its size, time of change or place is not what it was. Empty when nothing changed.
    QString reloadChanged();
    // Writes the keys that the store set or removed since the files were read or last saved into
    // the first file, which keeps every other key as it holds it then; the store then holds the
    // values of that file. Empty when the file holds them (or there was nothing to write);
    // otherwise why not (vyrWriteSettingsValues), and the store keeps the changes for a later
    // save. A store that passed its files over answers why that file is not read now, or "was
    // not read when the program started". notKept and lockDeadline as vyrWriteSettingsValues
    // takes them.
    QString save(QString *notKept = nullptr,
                 const QDeadlineTimer &lockDeadline = QDeadlineTimer(VyrSettingsLockWaitMs));

    // The settings file that settings holds the values of: file() of a VyrSettingsStore, the
    // file QSettings opens for any other store.
    static QString fileOf(const QSettings *settings);

private:
    // Reads every file and holds what they hold; false when one is not read, with that file and
    // why, and the store holds what it held.
    bool read(QString *file, QString *reason);
    // The values the store holds now, by key.
    QSettings::SettingsMap values() const;
    // Makes the store hold the values of the first file over those of the others, and nothing
    // else, as saved.
    void hold(const QSettings::SettingsMap &first);

    QStringList m_files;
    // What each file was when it was last read: its place, size and time of change.
    QList<QByteArray> m_read;
    QString m_passedOver;
    // What the files after the first held when they were last read.
    QSettings::SettingsMap m_fallback;
    // What the store held when it was read or last saved: its changes are the difference.
    QSettings::SettingsMap m_saved;
};
