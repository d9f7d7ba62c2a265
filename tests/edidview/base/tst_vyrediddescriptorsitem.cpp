/*
 * Qt Test cases for the "Descriptors" list row of the base block. Each test builds an EDID image
 * with chosen descriptors in the four 18-byte slots and loads it into a fresh TreeHarness. It then
 * drives the tree by clicks, typed text or a ScriptedChooser that answers the descriptor-kind
 * prompt, and calls settle() after each click before it reads rows or bytes. The checks cover
 * child titles, the add or erase button of each child, byte locations, and a comparison with the
 * original image so that only the expected bytes differ. withoutBlock builds the item by hand with
 * no block and checks that it stays empty and ignores requests.
 */
#include "connectwarninghandler.h"
#include "descriptorfixtures.h"
#include "edidchecks.h"
#include "edidimagebuilder.h"
#include "edidtreeharness.h"
#include "frame/vyredidinfotree.h"
#include "frame/vyredidwidgets.h"
#include "items/base/vyrediddescriptorsitem.h"
#include "items/base/vyredidstandardtimingitem.h"
#include "locationtext.h"
#include "scriptedchooser.h"

#include <QTest>

using VyrTest::EdidImageBuilder;
using VyrTest::TreeHarness;

namespace {

// Path of the list row; every other path in these tests starts with it.
const QStringList Descriptors{"Base Block", "Descriptors"};

QStringList under(const QString &title)
{
    // Tests append "[n]" to a title to pick one of several rows that share it, as with the
    // placeholders below.
    return Descriptors + QStringList{title};
}

// Slots 0 to 3: a detailed timing, range limits, a product name, a placeholder.
QByteArray mixedImage(bool edid14 = true)
{
    // The version call comes before the patches, and the patches overwrite slots 0 to 2 only; slot
    // 3 keeps what the builder wrote, which the tree shows as a placeholder. offeredKinds passes
    // false to get a 1.3 image.
    EdidImageBuilder builder;
    if (edid14)
        builder.edid14();
    else
        builder.edid13();
    return builder.patch(VyrTest::descriptorOffset(0), VyrTest::detailedTiming1080p())
        .patch(VyrTest::descriptorOffset(1), VyrTest::rangeLimitsDescriptor())
        .patch(VyrTest::descriptorOffset(2), VyrTest::stringDescriptor(0xFC, "MONITOR"))
        .image();
}

QList<int> range(int from, int count)
{
    // Collects from, from+1, ..., from+count-1; for example range(54, 18) gives 54 to 71, the
    // bytes of slot 0. A count of 0 or less gives an empty list.
    QList<int> list;
    for (int i = from; i < from + count; ++i)
        list << i;
    return list;
}

// "slot:add" or "slot:erase" for the button of every child, in child order.
QStringList buttons(const TreeHarness &h)
{
    QStringList list;
    QTreeWidgetItem *item = h.row(Descriptors);
    // The loop tests item, so a missing list row gives an empty list rather than a crash.
    for (int i = 0; item && i < item->childCount(); ++i) {
        // The label uses the button's own slot index, not the child position; the two differ once
        // a slot has no child, as in unrecognisedSlotHasNoChild.
        auto *button = qobject_cast<EdidAddRemoveToolButton *>(
            h.tree()->itemWidget(item->child(i), VyrEdidColumn::Action));
        list << (button ? QStringLiteral("%1:%2")
                              .arg(button->index())
                              .arg(button->isAdd() ? "add" : "erase")
                        : QStringLiteral("none"));
    }
    return list;
}

// Titles of mixedImage's children in slot order; tests compare against them again after an erase
// or a cancel to show that the tree came back as it was.
const QStringList MixedTitles{"Detailed Timing 0", "Range Limits Info", "Product Name",
                              "Descriptor Placeholder"};

} // namespace

class tst_VyrEdidDescriptorsItem : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void childrenAndButtons();
    void unrecognisedSlotHasNoChild();
    void locations_data();
    void locations();
    void eraseLeavesPlaceholder();
    void addStandardTimings();
    void offeredKinds_data();
    void offeredKinds();
    void onceOnlyKindsFollowTheBlock();
    void cancelChangesNothing();
    void withoutBlock();
    void eraseWhileAnotherRowHoldsText_data();
    void eraseWhileAnotherRowHoldsText();
};

void tst_VyrEdidDescriptorsItem::initTestCase()
{
    // Installed once before the first test, so it applies to every tree built in every test below.
    VyrTest::installConnectWarningHandler();
}

void tst_VyrEdidDescriptorsItem::childrenAndButtons()
{
    TreeHarness h(mixedImage());
    QCOMPARE(h.childTitles(Descriptors), MixedTitles);
    // Only the placeholder in slot 3 has an add button; the three filled slots each have an erase
    // button.
    QCOMPARE(buttons(h), QStringList({"0:erase", "1:erase", "2:erase", "3:add"}));
    auto *list = dynamic_cast<VyrEdidDescriptorsItem *>(h.row(Descriptors));
    QVERIFY(list);
    // slotChild maps a slot number to the same row that the title path finds.
    QCOMPARE(list->slotChild(2), dynamic_cast<VyrEdidItemBase *>(h.row(under("Product Name"))));
    VYR_VERIFY_UNCHANGED(h.original(), h.image());
}

// A descriptor of a kind the model does not know (a manufacturer tag) gets no child; the other
// children keep their own slots, and erasing the one behind it acts on that slot.
void tst_VyrEdidDescriptorsItem::unrecognisedSlotHasNoChild()
{
    QByteArray image = EdidImageBuilder()
                           .edid14()
                           .patch(VyrTest::descriptorOffset(0), VyrTest::detailedTiming1080p())
                           .patch(VyrTest::descriptorOffset(1), VyrTest::displayDescriptor(0x05))
                           .patch(VyrTest::descriptorOffset(2), VyrTest::detailedTiming1080p())
                           .image();
    TreeHarness h(image);
    // There are three children for four slots, because slot 1 has no row; from slot 2 on, a
    // child's position is one less than its slot.
    QCOMPARE(h.childTitles(Descriptors),
             QStringList({"Detailed Timing 0", "Detailed Timing 1", "Descriptor Placeholder"}));
    QCOMPARE(buttons(h), QStringList({"0:erase", "2:erase", "3:add"}));
    // "Detailed Timing 1" is the row of slot 2, so only the 18 bytes from descriptorOffset(2) may
    // change, and slot 1 still shows no child afterwards.
    QVERIFY(h.click(under("Detailed Timing 1")));
    h.settle();
    QCOMPARE(h.childTitles(Descriptors), QStringList({"Detailed Timing 0", "Descriptor Placeholder",
                                                      "Descriptor Placeholder"}));
    QCOMPARE(buttons(h), QStringList({"0:erase", "2:add", "3:add"}));
    VYR_VERIFY_ONLY_CHANGED(h.original(), h.image(), range(VyrTest::descriptorOffset(2), 18));
}

void tst_VyrEdidDescriptorsItem::locations_data()
{
    QTest::addColumn<QStringList>("path");
    QTest::addColumn<QString>("locations");
    // Locations read as "offset:length"; the list spans 54 to 125 (4 × 18 = 72 bytes). Range
    // limits reports 13 bytes from 76, four bytes into its slot at 72.
    QTest::newRow("list") << Descriptors << "54:72";
    QTest::newRow("detailed timing, slot 1") << under("Detailed Timing 0") << "54:18";
    QTest::newRow("range limits, slot 2") << under("Range Limits Info") << "76:13";
    QTest::newRow("string, slot 3") << under("Product Name") << "90:18";
    QTest::newRow("placeholder, slot 4") << under("Descriptor Placeholder") << "108:18";
}

void tst_VyrEdidDescriptorsItem::locations()
{
    QFETCH(QStringList, path);
    QFETCH(QString, locations);
    TreeHarness h(mixedImage());
    QCOMPARE(VyrTest::locationText(h.locations(path)), locations);
    QVERIFY(h.select(path));
    // Selecting a row highlights bytes starting at the offset of its first location.
    const EdidItemLocation first = h.locations(path).value(0);
    QCOMPARE(h.highlightedBytes().value(0), int(first.offset));
}

void tst_VyrEdidDescriptorsItem::eraseLeavesPlaceholder()
{
    TreeHarness h(mixedImage());
    // Selecting first makes the erased row the current one; the check at the end shows that the
    // current item moves to the new placeholder.
    QVERIFY(h.select(under("Detailed Timing 0")));
    QVERIFY(h.click(under("Detailed Timing 0")));
    h.settle();
    QCOMPARE(h.childTitles(Descriptors), QStringList({"Descriptor Placeholder", "Range Limits Info",
                                                      "Product Name", "Descriptor Placeholder"}));
    QCOMPARE(buttons(h), QStringList({"0:add", "1:erase", "2:erase", "3:add"}));
    // An erased slot becomes 18 zero bytes with only byte 3, the descriptor tag, set to 0x10.
    QByteArray placeholder(18, '\0');
    placeholder[3] = '\x10';
    QCOMPARE(h.image().mid(54, 18), placeholder);
    VYR_VERIFY_ONLY_CHANGED(h.original(), h.image(), range(54, 18));
    // The new placeholder is current, and the hex view follows the edit.
    QCOMPARE(h.tree()->currentItem(), h.row(under("Descriptor Placeholder[0]")));
    // Hex cell 57 is 54 + 3, the tag byte of slot 0, so the hex view shows the new tag.
    QCOMPARE(h.hexCell(57), QStringLiteral("10"));
}

void tst_VyrEdidDescriptorsItem::addStandardTimings()
{
    TreeHarness h(mixedImage());
    VyrTest::ScriptedChooser chooser;
    // The answer is scripted before the click, so it is ready for the prompt that the add button
    // opens.
    chooser.answer("Standard Timing Identifications");
    QVERIFY(h.click(under("Descriptor Placeholder")));
    h.settle();
    QCOMPARE(h.childTitles(Descriptors).value(3), QStringLiteral("Standard Timings Info"));
    QCOMPARE(buttons(h).value(3), QStringLiteral("3:erase"));
    auto *timings =
        dynamic_cast<VyrEdidStandardTimingItem *>(h.row(under("Standard Timings Info")));
    QVERIFY(timings);
    QCOMPARE(timings->section(), 4u);
    // The written bytes hold six two-byte codes, all 01 01, after the five header bytes and before
    // the final 0x0A, matching a count of 6.
    QCOMPARE(timings->count(), 6u);
    QCOMPARE(h.image().mid(108, 18), QByteArray::fromHex("000000fa00010101010101010101010101"
                                                         "0a"));
    VYR_VERIFY_ONLY_CHANGED(h.original(), h.image(), range(108, 18));

    // Erased again, the slot is a placeholder with an add button.
    QVERIFY(h.click(under("Standard Timings Info")));
    h.settle();
    QCOMPARE(h.childTitles(Descriptors), MixedTitles);
    QCOMPARE(buttons(h), QStringList({"0:erase", "1:erase", "2:erase", "3:add"}));
}

void tst_VyrEdidDescriptorsItem::offeredKinds_data()
{
    QTest::addColumn<bool>("edid14");
    QTest::addColumn<QStringList>("offered");
    // 1.3 offers five kinds, and 1.4 offers those plus three more; range limits and product name
    // are absent because mixedImage already holds them.
    const QStringList edid13{"Detailed Timing", "Display Product Serial Number",
                             "ASCII Data String", "Color Point Data",
                             "Standard Timing Identifications"};
    QTest::newRow("EDID 1.3") << false << edid13;
    QTest::newRow("EDID 1.4") << true
                              << edid13
                                     + QStringList{"Display Color Management",
                                                   "CVT 3 Byte Timing Codes",
                                                   "Established Timings III"};
}

// Range limits and a product name are present, so they are not offered again.
void tst_VyrEdidDescriptorsItem::offeredKinds()
{
    QFETCH(bool, edid14);
    QFETCH(QStringList, offered);
    TreeHarness h(mixedImage(edid14));
    VyrTest::ScriptedChooser chooser;
    QVERIFY(h.click(under("Descriptor Placeholder")));
    h.settle();
    QCOMPARE(chooser.lastOffer(), offered);
}

// A kind that may occur once is offered while the block holds none, also after adds and erases
// in the same tree.
void tst_VyrEdidDescriptorsItem::onceOnlyKindsFollowTheBlock()
{
    // A plain 1.4 image, whose four slots the tree shows as placeholders.
    TreeHarness h(EdidImageBuilder().edid14().image());
    VyrTest::ScriptedChooser chooser;
    chooser.answer("Display Range Limits");
    QVERIFY(h.click(under("Descriptor Placeholder[1]")));
    h.settle();
    QVERIFY(chooser.lastOffer().contains("Display Range Limits"));
    QCOMPARE(h.childTitles(Descriptors).value(1), QStringLiteral("Range Limits Info"));
    // The tag byte of slot 1, at offset 3 of the slot, now holds 0xFD.
    QCOMPARE(quint8(h.image().at(VyrTest::descriptorOffset(1) + 3)), quint8(0xFD));

    // The second prompt, on slot 0, must leave range limits out because slot 1 holds them. After
    // slot 1 is erased, the third prompt offers them again. The final unchanged check also shows
    // that erasing restored slot 1's original bytes and that the unanswered prompts wrote nothing.
    QVERIFY(h.click(under("Descriptor Placeholder[0]")));
    h.settle();
    QVERIFY(!chooser.lastOffer().contains("Display Range Limits"));
    QVERIFY(h.click(under("Range Limits Info")));
    h.settle();
    QVERIFY(h.click(under("Descriptor Placeholder[0]")));
    h.settle();
    QVERIFY(chooser.lastOffer().contains("Display Range Limits"));
    QCOMPARE(chooser.offers().size(), 3);
    VYR_VERIFY_UNCHANGED(h.original(), h.image());
}

void tst_VyrEdidDescriptorsItem::cancelChangesNothing()
{
    TreeHarness h(mixedImage());
    VyrTest::ScriptedChooser chooser;
    // The prompt is shown once and dismissed; titles, buttons and bytes must all stay as built.
    chooser.cancel();
    QVERIFY(h.click(under("Descriptor Placeholder")));
    h.settle();
    QCOMPARE(chooser.offers().size(), 1);
    QCOMPARE(h.childTitles(Descriptors), MixedTitles);
    QCOMPARE(buttons(h), QStringList({"0:erase", "1:erase", "2:erase", "3:add"}));
    VYR_VERIFY_UNCHANGED(h.original(), h.image());
}

void tst_VyrEdidDescriptorsItem::withoutBlock()
{
    VyrEdidInfoTree tree;
    // With a null block, InitItems still succeeds. The item then has no children, no locations and
    // no kinds to add, and an add request for slot 0 changes nothing.
    auto *item = new VyrEdidDescriptorsItem(nullptr);
    tree.addTopLevelItem(item);
    QVERIFY(item->InitItems());
    QCOMPARE(item->text(VyrEdidColumn::Property), QStringLiteral("Descriptors"));
    QCOMPARE(item->type(), 1112);
    QCOMPARE(item->childCount(), 0);
    QVERIFY(item->GetItemLocations().isEmpty());
    QVERIFY(item->addableDescriptors().isEmpty());
    item->on_addremoveDescriptor(0, true);
    QCOMPARE(item->childCount(), 0);
}

void tst_VyrEdidDescriptorsItem::eraseWhileAnotherRowHoldsText_data()
{
    QTest::addColumn<QStringList>("edited");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("erased");
    QTest::addColumn<QList<int>>("changed");
    QTest::addColumn<int>("keptAt");
    QTest::addColumn<QByteArray>("kept");
    QTest::addColumn<bool>("byMouse");
    // Path of the horizontal active field of slot 0's timing.
    const QStringList width = under("Detailed Timing 0") + QStringList{"HAdressable:"};
    // 1000 = 0x3E8: byte 2, and the high nibble of byte 4, of the timing in slot 0.
    QTest::newRow("timing kept, name erased")
        << width << "1000"
        << "Product Name" << QList<int>{56, 58} + range(90, 18) << 56
        << QByteArray::fromHex("e81831") << true;
    // The edited row is erased itself: only slot 0 changes, and it ends as a plain placeholder.
    // The empty kept array compares as an empty slice.
    QTest::newRow("the erased timing itself")
        << width << "1000"
        << "Detailed Timing 0" << range(54, 18) << 54 << QByteArray() << true;
    // A click that leaves the focus where it is (an accessibility tool, a shortcut): the item
    // itself has the pending text written before the slot changes.
    QTest::newRow("the erased timing itself, focus kept")
        << width << "1000"
        << "Detailed Timing 0" << range(54, 18) << 54 << QByteArray() << false;
    // Bytes 95 to 107 are the 13 text bytes of slot 2 (90 + 5). The text is padded as "PANEL",
    // then 0x0A, then seven spaces, which is 13 bytes.
    QTest::newRow("name kept, timing erased")
        << under("Product Name") << "PANEL"
        << "Detailed Timing 0" << range(54, 18) + range(95, 13) << 95
        << QByteArray("PANEL\n       ") << true;
    QTest::newRow("name kept, timing erased, focus kept")
        << under("Product Name") << "PANEL"
        << "Detailed Timing 0" << range(54, 18) + range(95, 13) << 95
        << QByteArray("PANEL\n       ") << false;
}

// The user types into one row's editor without Enter and clicks an erase button (tool buttons
// take no focus). The typed text is written first, to the bytes its row was built from; the
// erased slot then holds exactly a placeholder. No row is used after it was freed (checked by
// the sanitizer build).
void tst_VyrEdidDescriptorsItem::eraseWhileAnotherRowHoldsText()
{
    QFETCH(QStringList, edited);
    QFETCH(QString, text);
    QFETCH(QString, erased);
    QFETCH(QList<int>, changed);
    QFETCH(int, keptAt);
    QFETCH(QByteArray, kept);
    QFETCH(bool, byMouse);
    TreeHarness h(mixedImage());
    // Leave::Pending leaves the typed text in the editor without committing it.
    QVERIFY(h.type(edited, text, TreeHarness::Leave::Pending));
    if (byMouse) {
        QVERIFY(h.click(under(erased)));
    } else {
        // This path clicks the button directly, so nothing moves the focus before the click.
        auto *button =
            qobject_cast<QAbstractButton *>(h.widget(under(erased), VyrEdidColumn::Action));
        QVERIFY(button);
        button->click();
    }
    h.settle();
    VYR_VERIFY_ONLY_CHANGED(h.original(), h.image(), changed);
    // mixedImage puts its titles in slot order, so a title's index in MixedTitles is its slot
    // number.
    const int erasedSlot = MixedTitles.indexOf(erased);
    QByteArray placeholder(18, '\0');
    placeholder[3] = '\x10';
    QCOMPARE(h.image().mid(VyrTest::descriptorOffset(erasedSlot), 18), placeholder);
    QCOMPARE(h.image().mid(keptAt, kept.size()), kept);
    QCOMPARE(h.childTitles(Descriptors).value(erasedSlot),
             QStringLiteral("Descriptor Placeholder"));
}

QTEST_MAIN(tst_VyrEdidDescriptorsItem)
#include "tst_vyrediddescriptorsitem.moc"
