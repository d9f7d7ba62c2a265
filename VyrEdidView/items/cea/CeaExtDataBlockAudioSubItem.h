#pragma once

#include "ceaextdatablockitem.h"

#include <QVector>

// A short audio descriptor of an audio data block (field code CeaFieldAudioDescriptor: its row,
// which holds the editors) or one of its field rows (CeaFieldAudioFormat to CeaFieldAudioDepth24:
// label and bytes only).
class CeaExtDataBlockAudioSubItem : public CeaExtDataBlockItem
{
    Q_OBJECT

public:
    CeaExtDataBlockAudioSubItem(unsigned int fieldCode, unsigned int index, unsigned int sadIndex,
                                CeaExtBlock *block, unsigned char *image);

    bool InitItems() override;
    QList<EdidItemLocation> GetItemLocations() const override;

    // The entries of the format list (entry = format code - 1).
    static QStringList formatEntries();

private:
    struct FieldRow
    {
        unsigned int code;
        const char *label;
        unsigned int parent;
        int bit;
    };
    static const FieldRow Rows[14];

    // Builds the field rows and editors of the descriptor row.
    void updateBlockData();
    // The descriptor as read (VyrEdidRowObject::asRead()) and its third byte as stored: a
    // reserved format code read stays offered, and chosen again takes that byte back, since no
    // row of that format shows it. False when the block then held no such descriptor.
    bool sadAsRead(CeaShortAudioDescriptor *sad, quint8 *third) const;
    // Adapts the value row and the bit depth boxes to the chosen format.
    void updateControles();
    void onDataChanged();

    unsigned int m_sad;
    CeaExtDataBlockAudioSubItem *m_valueRow = nullptr;
    QComboBox *m_format = nullptr;
    QLineEdit *m_channels = nullptr;
    QLineEdit *m_value = nullptr;
    QVector<QCheckBox *> m_rates;
    QVector<QCheckBox *> m_depths;
};
