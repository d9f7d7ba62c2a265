/*
 * Qt Test cases for the detailed timing row. Most tests load a base block whose slot 0 holds a
 * 1080p timing (bytes 54 to 71) into a TreeHarness. They check the decimal text of each field and
 * the combos and checkboxes that show the flags byte. They also check which bytes an edit writes,
 * including values split between a low byte and a high nibble, and that validators refuse
 * out-of-range text. Further cases show how the sync kind relabels flag rows and how stereo
 * choices set byte 17, in the base block, a CTA-861 extension and a VTB-EXT block. Two tests build
 * the item by hand: one over an extension, one with a missing block or descriptor.
 */
#include "ceatestsupport.h"
#include "connectwarninghandler.h"
#include "descriptorfixtures.h"
#include "edidchecks.h"
#include "edidimagebuilder.h"
#include "edidtreeharness.h"
#include "frame/vyredidinfotree.h"
#include "items/base/vyrediddetiledtimingitem.h"
#include "locationtext.h"
#include "model/base/edid13block.h"
#include "model/vtb/edidextvtb.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

using VyrTest::EdidImageBuilder;
using VyrTest::TreeHarness;

namespace {

// Path of the timing row in slot 0; field() appends a child label to it.
const QStringList Timing{"Base Block", "Descriptors", "Detailed Timing 0"};

QStringList field(const QString &label)
{
    return Timing + QStringList{label};
}

// A base block whose first descriptor is the 1080p timing (bytes 54 to 71, flags in byte 71).
QByteArray image1080p()
{
    return EdidImageBuilder()
        .edid14()
        .patch(VyrTest::descriptorOffset(0), VyrTest::detailedTiming1080p())
        .image();
}

// Byte 17 of the descriptor in slot 0: 54 + 17.
const int FlagsByte = 71;

} // namespace

class tst_VyrEdidDetiledTimingItem : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void shows1080p_data();
    void shows1080p();
    void listsAndFlags();
    void numberEdits_data();
    void numberEdits();
    void refusedNumbers_data();
    void refusedNumbers();
    void unfinishedNumbersWriteNothing();
    void syncKindRelabelsFlags();
    void stereoAndFlags();
    void stereoRoundTrip_data();
    void stereoRoundTrip();
    void locations_data();
    void locations();
    void countsFromZeroInAnExtension();
    void withoutBlockOrTiming();
};

void tst_VyrEdidDetiledTimingItem::initTestCase()
{
    VyrTest::installConnectWarningHandler();
}

void tst_VyrEdidDetiledTimingItem::shows1080p_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("text");
    QTest::newRow("h active") << "HAdressable:"
                              << "1920";
    QTest::newRow("h blank") << "HBlank:"
                             << "280";
    QTest::newRow("h sync offset") << "HSyncStart:"
                                   << "88";
    QTest::newRow("h sync width") << "HSyncWidth:"
                                  << "44";
    QTest::newRow("h border") << "HBorder:"
                              << "0";
    QTest::newRow("h image") << "HImageSize:"
                             << "531";
    QTest::newRow("v active") << "VAdressable:"
                              << "1080";
    QTest::newRow("v blank") << "VBlank:"
                             << "45";
    QTest::newRow("v sync offset") << "VSyncStart:"
                                   << "4";
    QTest::newRow("v sync width") << "VSyncWidth:"
                                  << "5";
    QTest::newRow("v border") << "VBorder:"
                              << "0";
    QTest::newRow("v image") << "VImageSize:"
                             << "398";
    // The descriptor stores the pixel clock in units of 10 kHz, so 14850 is 148.5 MHz.
    QTest::newRow("pixel clock") << "PixelClock:"
                                 << "14850";
}

void tst_VyrEdidDetiledTimingItem::shows1080p()
{
    QFETCH(QString, label);
    QFETCH(QString, text);
    TreeHarness h(image1080p());
    auto *edit = qobject_cast<QLineEdit *>(h.widget(field(label)));
    QVERIFY(edit);
    QCOMPARE(edit->text(), text);
    // Every number row is labelled decimal in the Type column.
    QCOMPARE(h.row(field(label))->text(VyrEdidColumn::Type), QStringLiteral("[DEC]"));
    VYR_VERIFY_UNCHANGED(h.original(), h.image());
}

void tst_VyrEdidDetiledTimingItem::listsAndFlags()
{
    TreeHarness h(image1080p());
    // There are 18 rows: 13 numbers, two combos and three checkboxes. syncKindRelabelsFlags shows
    // that the labels of the last two depend on the sync kind.
    QCOMPARE(h.childTitles(Timing),
             QStringList({"HAdressable:", "HBlank:", "HSyncStart:", "HSyncWidth:", "HBorder:",
                          "HImageSize:", "VAdressable:", "VBlank:", "VSyncStart:", "VSyncWidth:",
                          "VBorder:", "VImageSize:", "PixelClock:", "SyncSignal:", "StereoFormat:",
                          "Interlace:", "Positive HSync polarity:", "Positive VSync polarity:"}));
    auto *sync = qobject_cast<QComboBox *>(h.widget(field("SyncSignal:")));
    auto *stereo = qobject_cast<QComboBox *>(h.widget(field("StereoFormat:")));
    QVERIFY(sync && stereo);
    QCOMPARE(sync->currentText(), QStringLiteral("Digital Separate"));
    QCOMPARE(stereo->currentText(), QStringLiteral("2D"));
    QCOMPARE(stereo->count(), 7);
    // Returns -1 when the row has no checkbox, so a missing widget fails differently from an
    // unchecked box.
    auto checked = [&h](const QString &label) {
        auto *box = qobject_cast<QCheckBox *>(h.widget(field(label)));
        return box ? int(box->isChecked()) : -1;
    };
    QCOMPARE(checked("Interlace:"), 0);
    QCOMPARE(checked("Positive HSync polarity:"), 1);
    QCOMPARE(checked("Positive VSync polarity:"), 1);
}

void tst_VyrEdidDetiledTimingItem::numberEdits_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("offsets");
    QTest::addColumn<QByteArray>("bytes");
    // Descriptor bytes 2 and 4: low byte, then the high nibble beside the blanking's (1).
    QTest::newRow("h active 4095") << "HAdressable:"
                                   << "4095" << QList<int>{56, 58} << QByteArray::fromHex("fff1");
    // Byte 10 high nibble and byte 11 bits 3-2.
    QTest::newRow("v sync offset 63") << "VSyncStart:"
                                      << "63" << QList<int>{64, 65} << QByteArray::fromHex("f50c");
    // The pixel clock is stored low byte first: 1 writes 01 at 54 and 00 at 55.
    QTest::newRow("pixel clock 1") << "PixelClock:"
                                   << "1" << QList<int>{54, 55} << QByteArray::fromHex("0100");
    // The vertical border is the whole of descriptor byte 16.
    QTest::newRow("v border 255") << "VBorder:"
                                  << "255" << QList<int>{70} << QByteArray::fromHex("ff");
}

void tst_VyrEdidDetiledTimingItem::numberEdits()
{
    QFETCH(QString, label);
    QFETCH(QString, text);
    QFETCH(QList<int>, offsets);
    QFETCH(QByteArray, bytes);
    TreeHarness h(image1080p());
    QVERIFY(h.type(field(label), text));
    VYR_VERIFY_ONLY_CHANGED(h.original(), h.image(), offsets);
    for (int i = 0; i < offsets.size(); ++i)
        QCOMPARE(quint8(h.image().at(offsets.at(i))), quint8(bytes.at(i)));
    // The hex view shows the first changed byte as two uppercase hex digits.
    QCOMPARE(h.hexCell(offsets.first()),
             QStringLiteral("%1").arg(quint8(bytes.at(0)), 2, 16, QLatin1Char('0')).toUpper());
}

void tst_VyrEdidDetiledTimingItem::refusedNumbers_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("text");
    // The limits are 4095 (12 bits), 1023 (10 bits) and 63 (6 bits) for split fields, 255 for a
    // border, and 1 to 65535 for the pixel clock.
    QTest::newRow("h active 4096") << "HAdressable:"
                                   << "4096";
    QTest::newRow("h sync offset 1024") << "HSyncStart:"
                                        << "1024";
    QTest::newRow("v sync width 64") << "VSyncWidth:"
                                     << "64";
    QTest::newRow("h border 256") << "HBorder:"
                                  << "256";
    // A pixel clock of 0 would make the 18 bytes a display descriptor.
    QTest::newRow("pixel clock 0") << "PixelClock:"
                                   << "0";
    QTest::newRow("pixel clock 65536") << "PixelClock:"
                                       << "65536";
    QTest::newRow("empty") << "VBlank:"
                           << "";
}

void tst_VyrEdidDetiledTimingItem::refusedNumbers()
{
    QFETCH(QString, label);
    QFETCH(QString, text);
    TreeHarness h(image1080p());
    auto *edit = qobject_cast<QLineEdit *>(h.widget(field(label)));
    QVERIFY(edit && edit->validator());
    QString probe = text;
    int position = 0;
    // validate takes its arguments by reference; Intermediate and Invalid both count as refused
    // here.
    QVERIFY(edit->validator()->validate(probe, position) != QValidator::Acceptable);
}

// 0 and an empty field are only intermediate input: Return writes nothing.
void tst_VyrEdidDetiledTimingItem::unfinishedNumbersWriteNothing()
{
    TreeHarness h(image1080p());
    QVERIFY(h.type(field("PixelClock:"), "0"));
    QVERIFY(h.type(field("HBlank:"), ""));
    VYR_VERIFY_UNCHANGED(h.original(), h.image());
    // The row count is unchanged too, so a refused value does not rebuild the rows.
    QCOMPARE(h.row(Timing)->childCount(), 18);
}

void tst_VyrEdidDetiledTimingItem::syncKindRelabelsFlags()
{
    TreeHarness h(image1080p());
    // Byte 71 starts as 0x1E, which is bits 4-3 = 11 with bits 2 and 1 set.
    QVERIFY(h.choose(field("SyncSignal:"), "Analog Composite"));
    QCOMPARE(h.childTitles(Timing).mid(16),
             QStringList({"Sync on all 3 RGB lines:", "Need serration setup on VSync:"}));
    // Bits 4-3 = 00; the two flags (bits 2 and 1) stay set.
    QCOMPARE(quint8(h.image().at(FlagsByte)), quint8(0x06));
    VYR_VERIFY_ONLY_CHANGED(h.original(), h.image(), {FlagsByte});
    QVERIFY(h.choose(field("SyncSignal:"), "Digital Composite"));
    QCOMPARE(h.childTitles(Timing).mid(16),
             QStringList({"Positive HSync polarity:", "Need serration setup on VSync:"}));
    // Digital composite sets bits 4-3 = 10: 0x06 | 0x10 gives 0x16.
    QCOMPARE(quint8(h.image().at(FlagsByte)), quint8(0x16));
}

void tst_VyrEdidDetiledTimingItem::stereoAndFlags()
{
    TreeHarness h(image1080p());
    QVERIFY(h.choose(field("StereoFormat:"), "Side-by-Side"));
    // Side-by-side: bits 6-5 = 11, bit 0 = 1.
    QCOMPARE(quint8(h.image().at(FlagsByte)), quint8(0x7F));
    QVERIFY(h.choose(field("StereoFormat:"), "2D"));
    QCOMPARE(quint8(h.image().at(FlagsByte)) & 0x60, 0);
    // Each later step clears or sets one bit of byte 71: bit 2 for VSync polarity and bit 7 for
    // interlace.
    QVERIFY(h.tick(field("Positive VSync polarity:"), false));
    QCOMPARE(quint8(h.image().at(FlagsByte)) & 0x04, 0);
    QVERIFY(h.tick(field("Interlace:"), true));
    QCOMPARE(quint8(h.image().at(FlagsByte)) & 0x80, 0x80);
    VYR_VERIFY_ONLY_CHANGED(h.original(), h.image(), {FlagsByte});
}

void tst_VyrEdidDetiledTimingItem::stereoRoundTrip_data()
{
    QTest::addColumn<QByteArray>("image");
    QTest::addColumn<QStringList>("timing");
    QTest::addColumn<int>("flags");      // the image offset of byte 17
    QTest::addColumn<QString>("chosen"); // then the stereo format shown when read again
    QTest::addColumn<int>("between");    // byte 17 after the first choice
    // The vertical border (byte 16) typed between the two choices, and every block item built
    // anew: the second choice is no set-back of the tree's last edit.
    QTest::addColumn<bool>("rebuilt");

    // The patch at FlagsByte replaces the whole flags byte of the 1080p timing.
    const auto base = [](int flags) {
        return EdidImageBuilder()
            .edid14()
            .patch(VyrTest::descriptorOffset(0), VyrTest::detailedTiming1080p())
            .patch(FlagsByte, {flags})
            .image();
    };
    // No stereo: bits 6-5 = 00, bit 0 shown by no row.
    QTest::newRow("base, 1E, field sequential right")
        << base(0x1E) << Timing << FlagsByte << "Field Sequential Right Polarity" << 0x3E << false;
    // Each row starts from the read byte: 0x1E gains bits 6-5 = 01 (0x3E), 0x1F gains 11 (0x7F),
    // and 0x00 gains 11 (0x60).
    QTest::newRow("base, 1F, side-by-side")
        << base(0x1F) << Timing << FlagsByte << "Side-by-Side" << 0x7F << false;
    QTest::newRow("base, 00, 4-way")
        << base(0x00) << Timing << FlagsByte << "4-Way Interleave" << 0x60 << false;
    // A stereo mode as read: "2D" writes 00 with bit 0 set, the mode chosen again its bits.
    QTest::newRow("base, 3E, 2D") << base(0x3E) << Timing << FlagsByte << "2D" << 0x1F << false;

    // The same row in a CTA-861 extension (descriptor from its byte 4) and a VTB-EXT block.
    const int ceaFlags = 128 + 4 + 17;
    const QByteArray cea = EdidImageBuilder()
                               .edid14()
                               .block(CeaTest::makeExt(4, 1, {}, 1))
                               .patch(4 + 17, {0x1E})
                               .image();
    // 0x1E with bits 6-5 = 10 and bit 0 set gives 0x5F.
    QTest::newRow("CTA-861, 1E, 2-way left")
        << cea << QStringList{CeaTest::Cea, "Detailed Timings", "Detailed Timings Info[0]"}
        << ceaFlags << "2-Way Interleave Left Polarity" << 0x5F << false;
    // The timing starts at byte 5 of the VTB block, so its flags sit at 128 + 5 + 17; the chosen
    // mode makes 0x1E into 0x5E.
    const QByteArray vtb = EdidImageBuilder()
                               .edid14()
                               .vtb()
                               .patch(2, {1})
                               .patch(5, VyrTest::detailedTiming1080p())
                               .patch(5 + 17, {0x1E})
                               .image();
    QTest::newRow("VTB-EXT, 1E, field sequential left")
        << vtb << QStringList{"VTB-EXT", "Detailed Timings Info", "Detailed Timing 0"}
        << 128 + 5 + 17 << "Field Sequential Left Polarity" << 0x5E << false;

    QTest::newRow("base, 1E, side-by-side, rows built anew")
        << base(0x1E) << Timing << FlagsByte << "Side-by-Side" << 0x7F << true;
    QTest::newRow("CTA-861, 1E, 2-way left, rows built anew")
        << cea << QStringList{CeaTest::Cea, "Detailed Timings", "Detailed Timings Info[0]"}
        << ceaFlags << "2-Way Interleave Left Polarity" << 0x5F << true;
    QTest::newRow("VTB-EXT, 1E, field sequential left, rows built anew")
        << vtb << QStringList{"VTB-EXT", "Detailed Timings Info", "Detailed Timing 0"}
        << 128 + 5 + 17 << "Field Sequential Left Polarity" << 0x5E << true;
}

// A stereo format chosen and the one read chosen again leaves byte 17 as it was: "2D" over a
// timing read without stereo writes back bit 0, which no row shows then.
void tst_VyrEdidDetiledTimingItem::stereoRoundTrip()
{
    QFETCH(QByteArray, image);
    QFETCH(QStringList, timing);
    QFETCH(int, flags);
    QFETCH(QString, chosen);
    QFETCH(int, between);
    QFETCH(bool, rebuilt);
    TreeHarness h(image);
    const QStringList stereoRow = timing + QStringList{"StereoFormat:"};
    auto *stereo = qobject_cast<QComboBox *>(h.widget(stereoRow));
    QVERIFY(stereo);
    const QString read = stereo->currentText();
    QVERIFY(h.choose(stereoRow, chosen));
    // The first choice may change only the flags byte.
    QCOMPARE(quint8(h.image().at(flags)), quint8(between));
    VYR_VERIFY_ONLY_CHANGED(h.original(), h.image(), {flags});
    VYR_VERIFY_AS_FRESH(h);
    if (rebuilt) {
        // Typing the border writes byte 16, and rebuildBlocks then makes every row anew before the
        // second choice.
        QVERIFY(h.type(timing + QStringList{"VBorder:"}, "2"));
        QVERIFY(h.rebuildBlocks());
    }
    QVERIFY(h.choose(stereoRow, read));
    QCOMPARE(quint8(h.image().at(flags)), quint8(h.original().at(flags)));
    // Byte 16 may differ only in rebuilt rows, where a border was typed; without a rebuild it
    // stays equal.
    VYR_VERIFY_ONLY_CHANGED(h.original(), h.image(), {flags - 1});
    VYR_VERIFY_AS_FRESH(h);
}

void tst_VyrEdidDetiledTimingItem::locations_data()
{
    QTest::addColumn<QStringList>("path");
    QTest::addColumn<QString>("locations");
    // The horizontal active value is split over bytes 56 and 58, while the vertical sync offset
    // spans bytes 64 and 65.
    QTest::newRow("item") << Timing << "54:18";
    QTest::newRow("pixel clock") << field("PixelClock:") << "54:2";
    QTest::newRow("h active") << field("HAdressable:") << "56:1 58:1";
    QTest::newRow("v sync offset") << field("VSyncStart:") << "64:2";
    QTest::newRow("flag row") << field("Positive VSync polarity:") << "71:1";
}

void tst_VyrEdidDetiledTimingItem::locations()
{
    QFETCH(QStringList, path);
    QFETCH(QString, locations);
    TreeHarness h(image1080p());
    QCOMPARE(VyrTest::locationText(h.locations(path)), locations);
    QVERIFY(h.select(path));
    QCOMPARE(h.highlightedBytes().value(0), int(h.locations(path).value(0).offset));
}

// A video timing block extension counts its detailed timings from 0: the item takes the index
// as it is and finds its bytes (block at 128, entries from its byte 5).
void tst_VyrEdidDetiledTimingItem::countsFromZeroInAnExtension()
{
    QByteArray image = EdidImageBuilder()
                           .edid13()
                           .vtb()
                           .patch(2, {1})
                           .patch(5, VyrTest::detailedTiming1080p())
                           .image();
    const QByteArray before = VyrTest::snapshot(image);
    // The block is built over the image's own buffer, so edits through the item show up in image.
    EdidExtVtb block(VyrTest::bytes(image) + 128, 128, 128, nullptr);
    VyrEdidInfoTree tree;
    auto *item = new VyrEdidDetiledTimingItem(0, 3, &block);
    tree.addTopLevelItem(item);
    QVERIFY(item->InitItems());
    // The title takes the number 3, while the bytes come from entry 0 at 128 + 5 = 133.
    QCOMPARE(item->text(VyrEdidColumn::Property), QStringLiteral("Detailed Timing 3"));
    QCOMPARE(item->childCount(), 18);
    QCOMPARE(VyrTest::locationText(item->GetItemLocations()), QStringLiteral("133:18"));
    // Child 6 is the vertical active field, the seventh row in listsAndFlags' order.
    auto *edit = qobject_cast<QLineEdit *>(tree.itemWidget(item->child(6), VyrEdidColumn::Value));
    QVERIFY(edit);
    QCOMPARE(edit->text(), QStringLiteral("1080"));
    // Ctrl+A selects the old text so the typed digits replace it, and Return commits the value.
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(edit, "1200");
    QTest::keyClick(edit, Qt::Key_Return);
    // v active 1200 = 0x4B0: descriptor bytes 5 and 7 (high nibble beside the blanking's 0).
    VYR_VERIFY_ONLY_CHANGED(before, image, {133 + 5, 133 + 7});
    // 1200 = 0x4B0: 0xB0 goes to byte 5, and the high nibble 4 goes to byte 7 beside the
    // blanking's 0 (45 = 0x2D).
    QCOMPARE(quint8(image.at(133 + 5)), quint8(0xB0));
    QCOMPARE(quint8(image.at(133 + 7)), quint8(0x40));
}

void tst_VyrEdidDetiledTimingItem::withoutBlockOrTiming()
{
    VyrEdidInfoTree tree;
    auto *item = new VyrEdidDetiledTimingItem(1, 0, nullptr);
    tree.addTopLevelItem(item);
    // With a null block, InitItems fails and the item has no children and no locations.
    QVERIFY(!item->InitItems());
    QCOMPARE(item->childCount(), 0);
    QVERIFY(item->GetItemLocations().isEmpty());
    QCOMPARE(item->type(), 1114);

    // The block has no fifth descriptor.
    QByteArray image = image1080p();
    Edid13Block block(VyrTest::bytes(image), 512, 0, nullptr);
    auto *beyond = new VyrEdidDetiledTimingItem(5, 1, &block);
    tree.addTopLevelItem(beyond);
    QVERIFY(!beyond->InitItems());
    QCOMPARE(beyond->childCount(), 0);
}

QTEST_MAIN(tst_VyrEdidDetiledTimingItem)
#include "tst_vyrediddetiledtimingitem.moc"
