#include "ceavendorfixtures.h"

#include "ceatestsupport.h"

namespace VyrTest {

QByteArray ceaVendorKindImage()
{
    const QByteArray collection = QByteArray::fromHex("66123456010203"
                                                      "62030c"
                                                      "6103"
                                                      "e201d8"
                                                      "e311d85d"
                                                      "63030c00"
                                                      "e0");
    const auto d = static_cast<unsigned>(4 + collection.size());
    return CeaTest::baseBlock() + CeaTest::makeExt(d, 0, collection, 1);
}

QList<NamedImage> ceaVendorKindImages()
{
    return {{QStringLiteral("CEA vendor blocks without their IEEE OUI, tag 7 without its extended "
                            "tag"),
             ceaVendorKindImage()}};
}

} // namespace VyrTest
