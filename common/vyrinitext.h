#pragma once

#include <QByteArray>
#include <QSettings>

// The text of an ini file, written and read as QSettings::IniFormat writes and reads it:
// a file written here reads the same through QSettings::IniFormat (the device library,
// the platform stand-ins and other programs read these files that way), and a file that
// QSettings wrote, or a hand-edited one, reads the same here. Values keep the types
// QSettings gives them: text, text lists, byte arrays ("@ByteArray(...)"), rectangles,
// sizes, points and everything else as a QDataStream ("@Variant(...)").

// The text of a file holding values, keys as QSettings names them ("group/key", a key
// without a group under [General]). Groups and keys come in name order, as QSettings
// writes a file it has not read.
QByteArray vyrIniText(const QSettings::SettingsMap &values);

// The values of the text. A line that is no "key=value" and no section header is left
// out, as QSettings leaves it out.
QSettings::SettingsMap vyrIniValues(const QByteArray &text);
