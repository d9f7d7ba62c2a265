/*
 * Checks how VyrDeviceSelectTree builds its items from simulated driver models that
 * DeviceTreeTest::Model loads from JSON machine files. Each test builds a Model, checks ready(),
 * hands model.system to the tree through SetSystemManager, and then reads the result back through
 * outline(), findItem() or an item iterator. Data-driven rows pair raw option bit masks with the
 * expected outline below the GPU, and signal types or item texts with the expected icon resources
 * and backgrounds. Icons are compared as rendered 24x24 images, so two resources with equal pixels
 * count as the same icon.
 */
#include "adapter.h"
#include "boxreach.h"
#include "devicetreetestsupport.h"
#include "plugin/vyrdeviceselecttree.h"
#include "vyradapteritem.h"
#include "vyrbranch.h"
#include "vyrbranchitem.h"
#include "vyrdeviceitem.h"
#include "vyrdevicetreeicons.h"
#include "vyrdisplayitem.h"
#include "vyrsystemitem.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QIcon>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using DeviceTreeTest::Model;
using DeviceTreeTest::outline;

namespace {

// Renders at the tree's own 24x24 icon size, so two icons compare by pixels. An icon whose file
// does not load gives a null image, which iconTable checks for.
QImage iconImage(const QIcon &icon)
{
    return icon.pixmap(24, 24).toImage();
}

// The type an item of devicetree.json must have, by its text.
int expectedType(const QString &text)
{
    // The tests run in order, so the exact "local system" match comes before the prefix tests. Any
    // text that matches none of them, such as "HDMI (0)" or "DVI (1)", falls through to the
    // display type.
    if (text == QLatin1String("local system"))
        return VyrSystemItem::Type;
    if (text.startsWith(QLatin1String("GPU")))
        return VyrDeviceItem::Type;
    if (text == QLatin1String("A0") || text == QLatin1String("A1"))
        return VyrAdapterItem::Type;
    if (text.startsWith(QLatin1String("Branch")))
        return VyrBranchItem::Type;
    return VyrDisplayItem::Type;
}

} // namespace

// The device tree over the simulated driver: the two layouts and the option bits 0-3, the
// texts, colours and icons of the items, the pointers they carry.
class tst_VyrDeviceSelectTree : public QObject
{
    Q_OBJECT

private slots:
    void withoutModelOnlyTheHeader();
    void layout_data();
    void layout();
    void managerWithoutDevices();
    void sameOptionKeepsTheItems();
    void desktopViewAsksTheDriver();
    void iconTable_data();
    void iconTable();
    void itemLooks_data();
    void itemLooks();
    void disabledDeviceIsRed();
    void longNamesScrollIntoView_data();
    void longNamesScrollIntoView();
};

// The header text follows bit 0 even while the tree has no model, and a later change of model
// leaves it alone.
void tst_VyrDeviceSelectTree::withoutModelOnlyTheHeader()
{
    VyrDeviceSelectTree tree(0);
    QCOMPARE(tree.headerItem()->text(0), QStringLiteral("Device View"));
    QCOMPARE(tree.topLevelItemCount(), 0);
    QCOMPARE(tree.iconSize(), QSize(24, 24));

    tree.SetViewOption(VyrDeviceViewOption::DesktopView);
    QCOMPARE(tree.headerItem()->text(0), QStringLiteral("Desktop View"));

    // devicetree.json lists one device manager, so the tree gets exactly one top-level system
    // item.
    Model model(QStringLiteral("devicetree.json"));
    QVERIFY(model.ready());
    tree.SetSystemManager(model.system.get());
    QCOMPARE(tree.topLevelItemCount(), 1);
    // Null takes the model away again; the header stays.
    tree.SetSystemManager(nullptr);
    QCOMPARE(tree.topLevelItemCount(), 0);
    QCOMPARE(tree.headerItem()->text(0), QStringLiteral("Desktop View"));
}

void tst_VyrDeviceSelectTree::layout_data()
{
    // option is the raw bit mask given to the constructor. deviceChildren is the expected outline
    // below the GPU item, or empty when the GPU shows no children at all.
    QTest::addColumn<unsigned int>("option");
    QTest::addColumn<QString>("deviceChildren");

    // Device View: enabled displays in adapter order, then the not enabled ones, then the
    // branch. Desktop View: the not enabled displays, then each active adapter with its
    // enabled displays; bit 3 does not matter there.
    const QString all = QStringLiteral("HDMI (0), DP (2), DVI (1), Branch Device [1a]");
    // In outline syntax each item is written as name(children), with siblings separated by commas.
    // So "A0(HDMI (0))" is adapter A0 holding the display HDMI (0).
    const QString desktop = QStringLiteral("DVI (1), A0(HDMI (0)), A1(DP (2))");
    QTest::newRow("0 device view") << 0u << all;
    QTest::newRow("1 desktop view") << 1u << desktop;
    // Bit 1 removes every child of the device, whatever the other bits say (rows 2, 3, 6, 7, 10,
    // 11, 14, 15). Bit 2 drops the displays: in the device view only the branch is left, and in
    // the desktop view the adapters are left bare.
    QTest::newRow("2 device view, no children") << 2u << "";
    QTest::newRow("3 desktop view, no children") << 3u << "";
    QTest::newRow("4 device view, no displays") << 4u << "Branch Device [1a]";
    QTest::newRow("5 desktop view, no displays") << 5u << "A0, A1";
    QTest::newRow("6 no children, no displays") << 6u << "";
    QTest::newRow("7 desktop, no children, no displays") << 7u << "";
    // Bit 3 drops the branch in the device view only; row 9 gives the same outline as row 1. Row
    // 12, with bits 2 and 3 together, leaves the device empty.
    QTest::newRow("8 device view, no branches") << 8u << "HDMI (0), DP (2), DVI (1)";
    QTest::newRow("9 desktop view, bit 3 ignored") << 9u << desktop;
    QTest::newRow("10 no children, no branches") << 10u << "";
    QTest::newRow("11 desktop, no children, no branches") << 11u << "";
    QTest::newRow("12 device view, no displays, no branches") << 12u << "";
    QTest::newRow("13 desktop, no displays, no branches") << 13u << "A0, A1";
    QTest::newRow("14 all but the layout bit") << 14u << "";
    QTest::newRow("15 all bits") << 15u << "";
}

void tst_VyrDeviceSelectTree::layout()
{
    QFETCH(unsigned int, option);
    QFETCH(QString, deviceChildren);

    Model model(QStringLiteral("devicetree.json"));
    QVERIFY(model.ready());
    // The option is set before any model is present. SetSystemManager is the call that builds the
    // items.
    VyrDeviceSelectTree tree(option);
    tree.SetSystemManager(model.system.get());

    QCOMPARE(tree.headerItem()->text(0),
             (option & 1) ? QStringLiteral("Desktop View") : QStringLiteral("Device View"));
    const QString device = QStringLiteral("GPU on PCI_BUS 1");
    // For example, option 4 expects "local system(GPU on PCI_BUS 1(Branch Device [1a]))". With no
    // children the device appears without parentheses.
    QCOMPARE(outline(&tree),
             QStringLiteral("local system(%1)")
                 .arg(deviceChildren.isEmpty() ? device
                                               : device + QLatin1Char('(') + deviceChildren + ')'));
    QVERIFY(DeviceTreeTest::allExpanded(&tree));

    // Each item is of its class and carries the manager, the device and its own object.
    VyrDeviceManager *manager = model.manager();
    VyrDevice *gpu = manager->devices().value(0);
    // Walks every item of the tree. It checks the item's type against its text and then the
    // pointers the item carries.
    for (QTreeWidgetItemIterator it(&tree); *it; ++it) {
        QTreeWidgetItem *item = *it;
        QCOMPARE(item->type(), expectedType(item->text(0)));
        // The cast chain accepts the five item classes. Any plain QTreeWidgetItem ends in the
        // QFAIL below.
        if (auto *system = dynamic_cast<VyrSystemItem *>(item)) {
            QCOMPARE(system->deviceManager(), manager);
        } else if (auto *deviceItem = dynamic_cast<VyrDeviceItem *>(item)) {
            QCOMPARE(deviceItem->deviceManager(), manager);
            QCOMPARE(deviceItem->device(), gpu);
        } else if (auto *adapter = dynamic_cast<VyrAdapterItem *>(item)) {
            QCOMPARE(adapter->deviceManager(), manager);
            QCOMPARE(adapter->device(), gpu);
            // An adapter item must point at one of the GPU's own adapters, not merely at some
            // adapter.
            QVERIFY(adapter->adapter() && gpu->adapters().contains(adapter->adapter()));
        } else if (auto *display = dynamic_cast<VyrDisplayItem *>(item)) {
            QCOMPARE(display->deviceManager(), manager);
            QCOMPARE(display->device(), gpu);
            QVERIFY(display->display());
            // A display item's text ends with its display index in parentheses. For example, "DP
            // (2)" must carry the display whose index is 2.
            QVERIFY(
                item->text(0).endsWith(QStringLiteral("(%1)").arg(display->display()->index())));
        } else if (auto *branch = dynamic_cast<VyrBranchItem *>(item)) {
            QCOMPARE(branch->deviceManager(), manager);
            QCOMPARE(branch->device(), gpu);
            // The fixture has a single branch, so every branch item must carry the GPU's first
            // branch.
            QCOMPARE(branch->branch(), gpu->branches().value(0));
        } else {
            QFAIL(qPrintable(QStringLiteral("plain item ") + item->text(0)));
        }
    }
}

// nodevices.json gives a manager with no devices, so the system item appears with no children and
// no parentheses.
void tst_VyrDeviceSelectTree::managerWithoutDevices()
{
    Model model(QStringLiteral("nodevices.json"));
    QVERIFY(model.ready());
    QCOMPARE(model.manager()->GetNumberOfDevices(), 0);
    VyrDeviceSelectTree tree(0);
    tree.SetSystemManager(model.system.get());
    QCOMPARE(outline(&tree), QStringLiteral("local system"));

    // A system manager that lists no device manager shows nothing.
    VyrSystemManager empty(nullptr);
    // Replacing the manager with one that lists none drops the previous items as well.
    tree.SetSystemManager(&empty);
    QCOMPARE(tree.topLevelItemCount(), 0);
}

void tst_VyrDeviceSelectTree::sameOptionKeepsTheItems()
{
    Model model(QStringLiteral("devicetree.json"));
    QVERIFY(model.ready());
    VyrDeviceSelectTree tree(0);
    tree.SetSystemManager(model.system.get());
    // Every build clears the tree first.
    QSignalSpy builds(tree.model(), &QAbstractItemModel::modelAboutToBeReset);
    // Option 0 is already the current option, so no build happens.
    tree.SetViewOption(0);
    QCOMPARE(builds.count(), 0);
    // A different option triggers one build, and the branch item disappears.
    tree.SetViewOption(VyrDeviceViewOption::NoBranches);
    QCOMPARE(builds.count(), 1);
    QVERIFY(!DeviceTreeTest::findItem(&tree, QStringLiteral("Branch")));
    // Setting the same option a second time triggers no further build.
    tree.SetViewOption(VyrDeviceViewOption::NoBranches);
    QCOMPARE(builds.count(), 1);
}

void tst_VyrDeviceSelectTree::desktopViewAsksTheDriver()
{
    Model model(QStringLiteral("devicetree.json"));
    QVERIFY(model.ready());
    // The driver takes adapter A0 off the desktop; the model is not rebuilt, so the adapter
    // still lists the HDMI display as enabled.
    VyrDisplay *hdmi = model.display(0);
    // Disable() changes the driver's state only. The parent adapter's enabledDisplays list still
    // holds HDMI, as the next line checks.
    QVERIFY(hdmi && hdmi->Disable());
    QVERIFY(!hdmi->IsEnabled());
    QVERIFY(hdmi->parentAdapter()->enabledDisplays().contains(hdmi));

    VyrDeviceSelectTree tree(VyrDeviceViewOption::DesktopView);
    tree.SetSystemManager(model.system.get());
    // In the desktop view HDMI is missing from A0 and also from the top-level list of displays
    // that are not enabled, while A0 itself stays.
    QCOMPARE(outline(&tree),
             QStringLiteral("local system(GPU on PCI_BUS 1(DVI (1), A0, A1(DP (2))))"));

    // The Device View keeps it, with the icon of a display that is not enabled.
    tree.SetViewOption(0);
    QTreeWidgetItem *item = DeviceTreeTest::findItem(&tree, QStringLiteral("HDMI (0)"));
    QVERIFY(item);
    QCOMPARE(iconImage(item->icon(0)),
             iconImage(QIcon(QStringLiteral(":/icons/Images/dpmon_NA.jpg"))));
}

void tst_VyrDeviceSelectTree::iconTable_data()
{
    // Each row maps a signal type number to the resource path for an enabled display and for a
    // display that is not enabled.
    QTest::addColumn<quint32>("signalType");
    QTest::addColumn<QString>("enabled");
    QTest::addColumn<QString>("notEnabled");

    const QString dp = QStringLiteral(":/icons/Images/dpmon.jpg");
    const QString dpNa = QStringLiteral(":/icons/Images/dpmon_NA.jpg");
    const QString laptop = QStringLiteral(":/icons/Images/laptop.ico");
    const QString laptopNa = QStringLiteral(":/icons/Images/laptop_NA.ico");
    const QString dfp = QStringLiteral(":/icons/Images/dfp2.jpg");
    const QString dfpNa = QStringLiteral(":/icons/Images/dfp2_NA.jpg");
    const QString other = QStringLiteral(":/icons/Images//dp17mo.jpg");
    const QString otherNa = QStringLiteral(":/icons/Images//dp17mo_NA.jpg");
    // Types 2 to 7 use dfp2, 8 and 16 use laptop, and 10, 11 and 15 use dpmon. Every other type,
    // including 17 above the named range, uses dp17mo.
    QTest::newRow("0 Unknown") << 0u << other << otherNa;
    QTest::newRow("1 CRT") << 1u << other << otherNa;
    QTest::newRow("2 DVI_D") << 2u << dfp << dfpNa;
    QTest::newRow("3 DVI_I") << 3u << dfp << dfpNa;
    QTest::newRow("4 CV_Smart_NA") << 4u << dfp << dfpNa;
    QTest::newRow("5 CV_Smart_JP") << 5u << dfp << dfpNa;
    QTest::newRow("6 CV_Smart_JPN") << 6u << dfp << dfpNa;
    QTest::newRow("7 CV_Smart_NTSC") << 7u << dfp << dfpNa;
    QTest::newRow("8 LVDS") << 8u << laptop << laptopNa;
    QTest::newRow("9 unnamed") << 9u << other << otherNa;
    QTest::newRow("10 HdmiA") << 10u << dp << dpNa;
    QTest::newRow("11 HdmiB") << 11u << dp << dpNa;
    QTest::newRow("12 SVideo") << 12u << other << otherNa;
    QTest::newRow("13 Composite") << 13u << other << otherNa;
    QTest::newRow("14 Component") << 14u << other << otherNa;
    QTest::newRow("15 DisplayPort") << 15u << dp << dpNa;
    QTest::newRow("16 EDP") << 16u << laptop << laptopNa;
    QTest::newRow("17 above 16") << 17u << other << otherNa;
}

void tst_VyrDeviceSelectTree::iconTable()
{
    QFETCH(quint32, signalType);
    QFETCH(QString, enabled);
    QFETCH(QString, notEnabled);

    // The paths are compared as strings, so the double slash in the dp17mo paths has to match
    // exactly.
    QCOMPARE(VyrDeviceTreeIcons::display(signalType, true), enabled);
    QCOMPARE(VyrDeviceTreeIcons::display(signalType, false), notEnabled);
    // Both images exist (the double slash reads as one) and tell the two states apart.
    const QImage on = iconImage(QIcon(enabled));
    const QImage off = iconImage(QIcon(notEnabled));
    QVERIFY(!on.isNull() && !off.isNull());
    QVERIFY(on != off);
}

void tst_VyrDeviceSelectTree::itemLooks_data()
{
    // background is an invalid QVariant for items that set no background colour. The comparison is
    // exact, so an unexpected white fails.
    QTest::addColumn<QString>("machine");
    QTest::addColumn<unsigned int>("option");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("icon");
    QTest::addColumn<QVariant>("background");

    const QVariant none;
    const QVariant white = QColor(Qt::white);
    QTest::newRow("local system") << "devicetree.json" << 0u << "local system"
                                  << ":/icons/Images/computer.ico" << white;
    QTest::newRow("device") << "devicetree.json" << 0u << "GPU on PCI_BUS 1"
                            << ":/icons/Images/device.ico" << white;
    // The adapter row uses option 1, because adapters appear only in the desktop view.
    QTest::newRow("adapter") << "devicetree.json" << 1u << "A1"
                             << ":/icons/Images/Ram.png" << none;
    QTest::newRow("branch") << "devicetree.json" << 0u << "Branch Device [1a]"
                            << ":/icons/Images/mst.png" << none;
    QTest::newRow("enabled HDMI") << "devicetree.json" << 0u << "HDMI (0)"
                                  << ":/icons/Images/dpmon.jpg" << none;
    QTest::newRow("DVI not enabled") << "devicetree.json" << 0u << "DVI (1)"
                                     << ":/icons/Images/dfp2_NA.jpg" << none;
    QTest::newRow("enabled DisplayPort") << "devicetree.json" << 0u << "DP (2)"
                                         << ":/icons/Images/dpmon.jpg" << none;
    // An empty machine name gives Model the machine it loads without a file, which has the panel
    // at display index 4.
    QTest::newRow("enabled eDP panel") << "" << 0u << "Simulated Laptop Panel (4)"
                                       << ":/icons/Images/laptop.ico" << none;
}

void tst_VyrDeviceSelectTree::itemLooks()
{
    QFETCH(QString, machine);
    QFETCH(unsigned int, option);
    QFETCH(QString, item);
    QFETCH(QString, icon);
    QFETCH(QVariant, background);

    Model model(machine);
    QVERIFY(model.ready());
    VyrDeviceSelectTree tree(option);
    tree.SetSystemManager(model.system.get());
    QTreeWidgetItem *found = DeviceTreeTest::findItem(&tree, item);
    QVERIFY(found);
    QCOMPARE(found->text(0), item);
    QCOMPARE(iconImage(found->icon(0)), iconImage(QIcon(icon)));
    QCOMPARE(found->data(0, Qt::BackgroundRole), background);
}

void tst_VyrDeviceSelectTree::disabledDeviceIsRed()
{
    Model model(QStringLiteral("devicetree.json"));
    QVERIFY(model.ready());
    // The device is disabled before the tree is built. Its background then turns red instead of
    // the white an enabled device gets.
    model.manager()->devices().value(0)->setEnabled(false);
    VyrDeviceSelectTree tree(0);
    tree.SetSystemManager(model.system.get());
    QTreeWidgetItem *device = DeviceTreeTest::findItem(&tree, QStringLiteral("GPU"));
    QVERIFY(device);
    QCOMPARE(device->data(0, Qt::BackgroundRole), QVariant(QColor(Qt::red)));

    // A branch without a tree id shows it as -1.
    VyrBranch unset;
    // The item is built directly from a default VyrBranch with no device and no tree. Its text
    // shows the unset tree id as -1.
    VyrBranchItem branch(model.manager(), nullptr, &unset);
    QCOMPARE(branch.text(0), QStringLiteral("Branch Device [-1]"));
}

void tst_VyrDeviceSelectTree::longNamesScrollIntoView_data()
{
    QTest::addColumn<unsigned int>("option");
    // Both layouts are checked, because each one lays out the long adapter and display names
    // differently.
    QTest::newRow("device view") << 0u;
    QTest::newRow("desktop view") << unsigned(VyrDeviceViewOption::DesktopView);
}

// Names as long as the driver's records hold (200 of 255 characters for an adapter, 127 for a
// display) are shown whole in a tree far
// narrower than they are: the tree scrolls across to them rather than cutting them short.
void tst_VyrDeviceSelectTree::longNamesScrollIntoView()
{
    QFETCH(unsigned int, option);
    // The machine file lives in a temporary directory that is removed when the test ends.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString machine = dir.filePath(QStringLiteral("machine.json"));
    QFile file(machine);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The file has one adapter named with 200 'G' characters, a display name of 200 'A'
    // characters, and one connected display of 127 'D' characters with a single 1920x1080 mode.
    file.write(QStringLiteral(R"({"adapters": [{"index": 0, "bus": 1, "device": 0, "name": "%1",
        "displayName": "%2"}],
        "displays": [{"adapter": 0, "index": 0, "controller": 0, "name": "%3", "signalType": 10,
        "connected": true, "mapped": true, "edidSample": "tv",
        "modes": [{"width": 1920, "height": 1080, "refresh": 60}]}]})")
                   .arg(QString(200, QLatin1Char('G')), QString(200, QLatin1Char('A')),
                        QString(127, QLatin1Char('D')))
                   .toUtf8());
    file.close();
    Model model(machine);
    QVERIFY(model.ready());
    QWidget window;
    // The tree is parented to the window, and both are sized to 300x200, far narrower than any of
    // the names.
    auto *tree = new VyrDeviceSelectTree(option);
    tree->setParent(&window);
    tree->SetSystemManager(model.system.get());
    tree->resize(300, 200);
    window.resize(300, 200);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // unreachableParts lists the widget parts that cannot be reached within the screen's available
    // area. The list is joined with "; " to serve as the failure message.
    const QStringList unreachable =
        VyrTest::unreachableParts(&window, QGuiApplication::primaryScreen()->availableGeometry());
    QVERIFY2(unreachable.isEmpty(), qPrintable(unreachable.join(QStringLiteral("; "))));
}

QTEST_MAIN(tst_VyrDeviceSelectTree)
#include "tst_vyrdeviceselecttree.moc"
