#include "vyrtestutil.h"

#include <QTest>

// A Qt Test whose rows are made of a sample that is not there, as a crafted image is made of a
// named sample: the base block of the sample with a byte of it changed. Run, the data function
// fails with the path of the sample and why it cannot be read, and the rows read no byte outside
// what it answered.
class tst_SampleFixture : public QObject
{
    Q_OBJECT

private slots:
    void madeOfMissingSample_data();
    void madeOfMissingSample();
};

void tst_SampleFixture::madeOfMissingSample_data()
{
    QTest::addColumn<QByteArray>("image");
    // Made twice, as the fixtures of the kit are: the reason is told once.
    for (const char *row : {"first", "second"}) {
        const QByteArray edid = VyrTest::readSample(QStringLiteral("no-such-sample.bin"));
        QByteArray image = edid.left(128);
        image[126] = char(quint8(edid.at(126)) + 1);
        image[127] = char(quint8(edid.at(127)) - 1);
        QTest::newRow(row) << image;
    }
}

void tst_SampleFixture::madeOfMissingSample()
{
    QFETCH(QByteArray, image);
    QCOMPARE(image.size(), 128);
}

QTEST_GUILESS_MAIN(tst_SampleFixture)
#include "samplefixture.moc"
