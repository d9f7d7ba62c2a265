#include "decodeentries.h"
#include "testskip.h"
#include "vyrtestutil.h"

#include <QTest>

// A Qt Test whose checks run edid-decode through each entry of the kit, unguarded() without the
// skip in front of them (each twice, as a check over several images does) and guarded() behind
// it. Run without edid-decode on the PATH, every row of unguarded() must fail with the kit's
// reason and guarded() must skip; with edid-decode every check passes.
class tst_DecodeFixture : public QObject
{
    Q_OBJECT

private slots:
    void unguarded_data();
    void unguarded();
    void guarded();
};

namespace {

QString samplePath()
{
    return VyrTest::samplesDir() + QLatin1Char('/') + VyrTest::sampleNames().value(0);
}

// Runs the check of one entry: each would pass, or fail with no reason, on an empty report.
bool entryCheck(const QString &entry)
{
    const QByteArray image = VyrTest::sampleImage(VyrTest::sampleNames().value(0));
    if (entry == QLatin1String("edidDecode"))
        return !VyrTest::edidDecode(image, {QStringLiteral("-c")})
                    .contains(QLatin1String("(should be"));
    if (entry == QLatin1String("edidDecodeTool")) {
        int code = -1;
        VyrTest::edidDecodeTool({QStringLiteral("--dmt"), QStringLiteral("4")}, &code);
        return code != 1;
    }
    if (entry == QLatin1String("edidDecodeChecksumsOk"))
        return VyrTest::edidDecodeChecksumsOk(image);
    return VyrTest::edidDecodeReadsFile(samplePath(), VyrTest::readFile(samplePath()));
}

} // namespace

void tst_DecodeFixture::unguarded_data()
{
    addDecodeEntryRows();
}

void tst_DecodeFixture::unguarded()
{
    QFETCH(QString, entry);
    const bool first = entryCheck(entry);
    const bool second = entryCheck(entry);
    QVERIFY(first && second);
}

void tst_DecodeFixture::guarded()
{
    VYR_REQUIRE_EDID_DECODE();
    QVERIFY(entryCheck(QStringLiteral("edidDecodeChecksumsOk")));
}

QTEST_GUILESS_MAIN(tst_DecodeFixture)
#include "decodefixture.moc"
