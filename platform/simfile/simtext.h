#pragma once

// How the stand-ins' messages show what a machine file holds.

#include <QChar>
#include <QString>

namespace SimFile {

// A piece of a machine file (a name, a text, a number, a file name made from one) as every
// message shows it: as a JSON text would write it, each character that would not show as
// itself written as an escape: '"' and '\\', control characters (a zero one, line breaks,
// tabs, escape sequences), format characters (direction controls, zero-width ones), line
// and paragraph separators, code points no character is assigned to and unpaired
// surrogates. A message therefore stays one line and says exactly what the file holds.
QString shown(const QString &text);

// The code point of a character as U+ would name it: "20AC".
QString codePoint(QChar c);

// A number in C notation, upper-case hexadecimal: "0xFC000000".
QString hex(quint64 value);

} // namespace SimFile
