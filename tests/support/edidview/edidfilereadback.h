#pragma once

// The image that the reader of a file's format (named by its suffix: .bin, .txt, .inf, else .reg)
// reads back from it, all 512 bytes, or an empty array when the reader refuses the file. For the
// tests that save through the writers and compare what comes back; they link vyredidfiles.

#include "files/edidbinfile.h"
#include "files/edidinffile.h"
#include "files/edidregfile.h"
#include "files/edidtextfile.h"

#include <QByteArray>
#include <QString>

inline QByteArray readBackEdidFile(const QString &file)
{
    EdidImage image{};
    EdidFileResult read;
    if (file.endsWith(QLatin1String(".bin")))
        read = EdidBinFile::read(file, image);
    else if (file.endsWith(QLatin1String(".txt")))
        read = EdidTextFile::read(file, image);
    else if (file.endsWith(QLatin1String(".inf")))
        read = EdidInfFile::read(file, image);
    else
        read = EdidRegFile::read(file, image);
    return read.ok ? QByteArray(reinterpret_cast<const char *>(image), sizeof image) : QByteArray();
}
