#pragma once

#include "items/diext/diextitem.h"
#include "model/diext/diexttypes.h"

#include <functional>

class QLineEdit;

// One row of the "Display Capabilities" section of a DI-EXT block. Field codes (DiExtField):
// DiExtFieldMiscellaneous with the flags DiExtFieldScalerOnBoard to DiExtFieldConditionalUpdate
// and DiExtFieldStereoVideo (byte 20, DiExtFieldFrameLock byte 21); DiExtFieldOrientation with
// DiExtFieldDisplayOrProjector to DiExtFieldZeroPixelLocation (byte 26); DiExtFieldAspectRatioModes
// with DiExtFieldAspectFull to DiExtFieldAspectVariable (byte 38); DiExtFieldFrequencyConversion
// with DiExtFieldFrameRate and DiExtFieldLineRate (bytes 21-25). DiExtFieldDisplayOrProjector and
// DiExtFieldLandscapeOrPortrait have no title (their list sits in the title column); any other
// code has none and covers the section.
class DiExtDispCapSubItems : public DiExtItem
{
    Q_OBJECT

public:
    DiExtDispCapSubItems(unsigned int code, unsigned int index, DiExtBlock *block,
                         unsigned char *image);
};

// The "Display Capabilities" section of a DI-EXT block (bytes 20-26 and the high nibble of byte
// 38): miscellaneous flags and the stereo mode, the orientation, the aspect ratio conversions and
// the frame rate conversion with its frame and line rates.
class DiExtDispCapItems : public DiExtItem
{
    Q_OBJECT

public:
    DiExtDispCapItems(DiExtBlock *block, unsigned char *image);

    bool InitItems() override;

private:
    void onCheckStateChanged(bool state, int subItemType);
    void onComboStereo(int index);
    void onComboOrientDispProj(int index);
    void onComboOrientPortLand(int index);
    void onComboOrientType(int index);
    void onComboScanDir(int index);
    void onComboZeroPixelLoc(int index);
    void onComboRateConversion(int index);
    void onEditFrameRate(const QString &text);
    void onEditLineRate(const QString &text);

    // Check rows for codes first to last below group, each showing its flag.
    void placeFlags(QTreeWidgetItem *group, unsigned int first, unsigned int last);
    // A list row below parent showing value in column, offering read, the value as read, too;
    // a choice reaches handler.
    void placeCapsList(unsigned int code, QTreeWidgetItem *parent, const QStringList &entries,
                       uint32_t value, uint32_t read, void (DiExtDispCapItems::*handler)(int),
                       int column = VyrEdidColumn::Value);
    // A rate row below parent: its editor, holding rate, reports to handler.
    QLineEdit *placeRate(unsigned int code, QTreeWidgetItem *parent, double rate,
                         const QString &toolTip,
                         void (DiExtDispCapItems::*handler)(const QString &));
    // Enables the rate editors for a frequency conversion: 1 vertical (the frame rate), 2
    // horizontal (the line rate), 3 both, anything else neither.
    void enableRates(int conversion);
    // Reads the section, lets change set its field, writes the section and notifies.
    void edit(const std::function<void(DiDisplayCaps &)> &change);

    DiDisplayCaps m_caps;
    QLineEdit *m_frameRateEdit = nullptr;
    QLineEdit *m_lineRateEdit = nullptr;
};
