#pragma once

#include <QString>

// Text from outside (a file's name or contents, a device's name, the system's reason) as the
// widgets show it among the program's own words: each bidirectional embedding, override or
// isolate control (U+202A-U+202E, U+2066-U+2069) shows as U+FFFD, the replacement character.
// Left in, an override in a file's name would draw everything after it backwards, the
// program's own words included, to the end of the paragraph. Every other character stays.
QString vyrShownText(const QString &text);
