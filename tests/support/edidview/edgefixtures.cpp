#include "edgefixtures.h"

#include "edidimagebuilder.h"
#include "edidtreeharness.h"
#include "frame/vyredidviewform.h"
#include "vyrtestutil.h"

#include <QApplication>

namespace VyrTest {

QByteArray baseEdgeImage()
{
    // A laptop panel's EDID 1.4 base block; its first detailed timing stays.
    QByteArray base = sampleBaseBlock(QStringLiteral("edid14-digital-lgd04da-4.bin"), 0);
    base[8] = char(quint8(base.at(8)) | 0x80); // the vendor word's reserved bit 15
    base[16] = char(0x80);                     // week 128
    base.replace(25, 10, QByteArray(10, 0));   // every chromaticity code 0
    base[38] = 0;                              // standard timing 0: 00 00, 248 pixels wide
    base[39] = 0;
    const auto descriptor = [](int tag, const QByteArray &data) {
        return QByteArray::fromHex("000000") + char(tag) + '\0' + data;
    };
    base.replace(72, 18, descriptor(0xFB, QByteArray(13, '\xFF')));
    base.replace(90, 18, descriptor(0xF9, QByteArray::fromHex("03008000800080008000800080")));
    // Rates and clock 0, default GTF, then the line feed and blanks.
    base.replace(108, 18, descriptor(0xFD, QByteArray::fromHex("0000000000000a202020202020")));
    return EdidImageBuilder().block(base).image();
}

QList<NamedImage> edgeImages()
{
    return {{QStringLiteral("base block fields at their edges, colour point of 0xFF"),
             baseEdgeImage()}};
}

QString differenceFromFresh(const TreeHarness &h)
{
    const QStringList edited = h.shownRows();
    QStringList built;
    {
        const TreeHarness fresh(h.image().left(VyrEdidViewForm::ImageSize), {}, h.given());
        built = fresh.shownRows();
    }
    // The fresh tree's window took the place of the edited one's, which the user goes on with.
    QApplication::setActiveWindow(h.form());
    for (int i = 0; i < qMax(edited.size(), built.size()); ++i) {
        if (edited.value(i) != built.value(i))
            return QStringLiteral("row %1 differs from a fresh build:\n  edited: %2\n  fresh:  %3")
                .arg(i)
                .arg(edited.value(i), built.value(i));
    }
    return QString();
}

} // namespace VyrTest
