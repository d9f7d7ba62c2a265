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
// writes a file it has not read. Every key reads back as it was, also where QSettings' own
// text would read back as another key or none: a key of an empty group ("/key", which a
// section "[]" holds) is written under "[]", not under [General]; a group "general" of any
// case under "[%general]" in its own case, not "[%General]"; a key that ends with '/' as the
// empty key of a section named by its other parts.
QByteArray vyrIniText(const QSettings::SettingsMap &values);

// The values of the text. A line that is no "key=value" and no section header is left
// out, as QSettings leaves it out.
QSettings::SettingsMap vyrIniValues(const QByteArray &text);
