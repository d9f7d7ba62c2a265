#pragma once

#include <QByteArray>
#include <QString>

namespace RowJudge {

// What edid-decode prints for image on its standard output, as VyrTest::edidDecode(image) answers
// it, and its exit code (-1 when it crashed). The images go to one edid-decode started for the
// whole test, which forks a fresh decoder for each (decodeserver_shim.c): starting edid-decode
// costs much more than its decoding, and the walk decodes thousands of images. Where that
// server cannot start or stops, each image gets an edid-decode of its own again.
QString decoderOutput(const QByteArray &image, int *exitCode);

} // namespace RowJudge
