/*
 * Shows one short audio descriptor of an audio data block, together with its field rows. The
 * descriptor row (field code CeaFieldAudioDescriptor) builds one child per entry of Rows, nesting
 * each under the row of its parent code. On these children it places the format list, the channel
 * and value editors, and the sample rate and bit depth check boxes; the other field rows only take
 * their label. Any editor change runs onDataChanged, which writes the whole descriptor through
 * editRecord and shows again what the block stores; updateControles then fits the value row to the
 * chosen format.
 */
#include "CeaExtDataBlockAudioSubItem.h"

#include "model/cea/ceaextblock.h"
#include "model/cea/cealayout.h"

#include <QCoreApplication>
#include <QHash>

CeaExtDataBlockAudioSubItem::CeaExtDataBlockAudioSubItem(unsigned int fieldCode, unsigned int index,
                                                         unsigned int sadIndex, CeaExtBlock *block,
                                                         unsigned char *image)
    : CeaExtDataBlockItem(fieldCode, index, block, image)
    , m_sad(sadIndex)
{}

bool CeaExtDataBlockAudioSubItem::InitItems()
{
    if (m_fieldCode == CeaFieldAudioDescriptor) {
        setText(VyrEdidColumn::Property, QString::number(m_sad));
        updateBlockData();
        return true;
    }
    // A code found in no entry leaves the label empty.
    for (const FieldRow &entry : Rows) {
        if (entry.code == m_fieldCode)
            setText(VyrEdidColumn::Property,
                    QCoreApplication::translate("CeaExtDataBlockAudioSubItem", entry.label));
    }
    return true;
}

void CeaExtDataBlockAudioSubItem::updateBlockData()
{
    CeaSADDataBlock record{};
    if (m_block)
        m_block->GetAudioDataBlock(m_index, &record);
    // A descriptor index past the stored count shows an all-zero descriptor.
    const CeaShortAudioDescriptor sad =
        m_sad < record.count ? record.sad[m_sad] : CeaShortAudioDescriptor{};
    CeaShortAudioDescriptor read{};
    const bool wasRead = sadAsRead(&read, nullptr);
    const auto changed = [this]() { onDataChanged(); };

    // Maps each code to its built row, so a child finds a parent built before it; a parent not
    // built yet falls back to this row.
    QHash<unsigned int, QTreeWidgetItem *> made;
    made.insert(CeaFieldAudioDescriptor, this);
    for (const FieldRow &entry : Rows) {
        auto *row = new CeaExtDataBlockAudioSubItem(entry.code, m_index, m_sad, m_block, m_bytes);
        made.value(entry.parent, this)->addChild(row);
        row->InitItems();
        made.insert(entry.code, row);
        if (entry.code == CeaFieldAudioFormat) {
            // Format code 0 is reserved: no entry.
            const ComboRows::Shown format{sad.formatCode >= 1 && sad.formatCode <= 15
                                              ? static_cast<int>(sad.formatCode) - 1
                                              : -1,
                                          sad.formatCode};
            m_format = placeComboBox(row, formatEntries(), format, changed);
            // Format code 0 read stays offered once another format is chosen, also in the rows
            // built anew.
            ComboRows::keepUnknown(m_format);
            if (wasRead && (read.formatCode < 1 || read.formatCode > 15))
                ComboRows::offerRead(m_format, ComboRows::Shown{-1, read.formatCode});
        } else if (entry.code == CeaFieldAudioChannels) {
            m_channels =
                placeLineEdit(row, QString::number(sad.channels), QStringLiteral("[DEC]"), changed);
            m_channels->setValidator(intValidator(1, 8, m_channels));
            m_channels->setToolTip(tr("Valid range is 1 --> 8"));
        } else if (entry.code == CeaFieldAudioValue) {
            m_valueRow = row;
            // Only formats from code 2 on show a value: LPCM keeps its third byte in the bit depth
            // boxes.
            const QString text = sad.formatCode >= 2 ? QString::number(sad.value) : QString();
            m_value = placeLineEdit(row, text, QStringLiteral("[DEC]"), changed);
        } else if (entry.bit >= 0 && entry.parent == CeaFieldAudioFormat) {
            // Check boxes are appended in Rows order, and onDataChanged takes box k of m_rates and
            // m_depths as bit k.
            m_rates << placeCheckBox(row, (sad.sampleRates >> entry.bit) & 1u, changed);
        } else if (entry.bit >= 0) {
            m_depths << placeCheckBox(row, (sad.value >> entry.bit) & 1u, changed);
        }
    }
    updateControles();
}

bool CeaExtDataBlockAudioSubItem::sadAsRead(CeaShortAudioDescriptor *sad, quint8 *third) const
{
    // Reads the block as it was read, not as edited. Returns false when there is none, when that
    // block index was not an audio block, or when the descriptor lies past its count.
    const CeaExtBlock *block = asRead(m_block);
    if (!block || block->GetDataBlockID(m_index) != CeaBlockAudio)
        return false;
    CeaSADDataBlock record{};
    block->GetAudioDataBlock(m_index, &record);
    if (m_sad >= record.count)
        return false;
    if (sad)
        *sad = record.sad[m_sad];
    if (third) {
        // The byte as stored: no field of a reserved format decodes it.
        CeaGenericDataBlock bytes{};
        block->GetGenericDataBlock(m_index, &bytes);
        *third = bytes.payload[3 * m_sad + 2];
    }
    return true;
}

void CeaExtDataBlockAudioSubItem::updateControles()
{
    if (!m_format || !m_value || !m_valueRow)
        return;
    const int i = ComboRows::currentRow(m_format);
    struct Range
    {
        const char *label;
        int maximum;
    };
    // By format code - 1, from 1 (AC-3): maximum bit rate in kHz (stored / 8), a byte, the
    // profile, the extension type code.
    static const Range ranges[] = {
        {QT_TR_NOOP("Max bit rate (kHz)"), 2043},
        {QT_TR_NOOP("Value"), 255},
        {QT_TR_NOOP("Profile"), 7},
        {QT_TR_NOOP("Extended Code"), 31},
    };
    // Row 0 is LPCM; row -1 is a reserved code with no entry, which leaves the depth boxes as they
    // are.
    const bool lpcm = i == 0;
    m_value->setEnabled(!lpcm);
    if (i >= 0) {
        for (QCheckBox *box : qAsConst(m_depths))
            box->setEnabled(lpcm);
    }
    // The validator of the previous format goes: a format chosen again and again must not pile
    // validators up under the editor.
    const QValidator *previous = m_value->validator();
    if (i <= 0) {
        // LPCM keeps its third byte in the bit depth boxes and format code 0 defines none: the
        // value row goes back to the untitled row without range that a fresh build shows, not
        // the title of the format chosen before.
        m_valueRow->setText(VyrEdidColumn::Property, QString());
        m_value->setValidator(nullptr);
        m_value->setToolTip(QString());
    } else {
        // Rows 1 to 7 (format codes 2 to 8) take a bit rate up to 2043, rows 8 to 12 a byte, row
        // 13 a profile up to 7, and row 14 an extension code up to 31.
        const Range &range = i <= 7    ? ranges[0]
                             : i <= 12 ? ranges[1]
                             : i == 13 ? ranges[2]
                                       : ranges[3];
        m_valueRow->setText(VyrEdidColumn::Property, tr(range.label));
        m_value->setValidator(intValidator(0, range.maximum, m_value));
        m_value->setToolTip(tr("Valid range is 0 --> %1").arg(range.maximum));
    }
    // Deleted only after the new validator has replaced it, so the editor never keeps a deleted
    // one.
    delete previous;
}

void CeaExtDataBlockAudioSubItem::onDataChanged()
{
    // Field rows have no format list and write nothing.
    if (!m_format || isDetached())
        return;
    const int i = ComboRows::currentRow(m_format);
    editRecord<CeaSADDataBlock>(
        m_block, &CeaExtBlock::GetAudioDataBlock, &CeaExtBlock::SetAudioDataBlock,
        [&](CeaSADDataBlock &r) {
            if (m_sad >= r.count)
                return;
            CeaShortAudioDescriptor &sad = r.sad[m_sad];
            bool ok = false;
            const uint channels = m_channels->text().toUInt(&ok);
            if (ok && channels >= 1 && channels <= 8)
                sad.channels = channels; // other text keeps the stored count
            unsigned code = 0;
            const bool reserved = ComboRows::unknownCode(m_format, m_format->currentIndex(), &code);
            quint8 third = 0;
            // Choosing the reserved format that was read again, after picking another format,
            // brings back its stored third byte.
            if (reserved && sad.formatCode != code && sadAsRead(nullptr, &third))
                sad.value = third; // the reserved format read, chosen again
            // A listed format stores its row plus one, so row 0 gives LPCM code 1.
            sad.formatCode = reserved ? code : static_cast<quint32>(i + 1);
            quint8 rates = 0;
            for (int k = 0; k < m_rates.size(); ++k)
                rates = static_cast<quint8>(rates | (m_rates[k]->isChecked() ? 1u << k : 0u));
            sad.sampleRates = rates;
            // Row -1, a reserved format, changes the value in neither branch.
            if (i == 0) {
                // LPCM keeps the bits of the third byte above bit 2 and takes bits 0 to 2 from the
                // depth boxes: value 0x0D with only the first box checked gives 0x09.
                quint32 value = sad.value & ~7u;
                for (int k = 0; k < m_depths.size(); ++k)
                    value |= m_depths[k]->isChecked() ? 1u << k : 0u;
                sad.value = value;
            } else if (i >= 1) {
                sad.value = m_value->text().toUInt(); // 0 when empty
            }
        },
        m_index);
    // The editors show what the block keeps (a bit rate in steps of 8 kHz, 0 for an empty
    // field), as a fresh tree does.
    CeaSADDataBlock stored{};
    // A detached item, or a descriptor now past the count, leaves the editors as typed.
    if (m_block && !isDetached()) {
        m_block->GetAudioDataBlock(m_index, &stored);
        if (m_sad < stored.count) {
            const CeaShortAudioDescriptor &sad = stored.sad[m_sad];
            setEditorText(m_channels, QString::number(sad.channels));
            setEditorText(m_value, sad.formatCode >= 2 ? QString::number(sad.value) : QString());
            for (int k = 0; k < m_rates.size(); ++k)
                setCheckedQuietly(m_rates[k], (sad.sampleRates >> k) & 1u);
            for (int k = 0; k < m_depths.size(); ++k)
                setCheckedQuietly(m_depths[k], (sad.value >> k) & 1u);
        }
    }
    updateControles();
}

QList<EdidItemLocation> CeaExtDataBlockAudioSubItem::GetItemLocations() const
{
    return m_block ? m_block->GetAudioDataBlockLocation(m_fieldCode, m_index, m_sad, m_bytes)
                   : QList<EdidItemLocation>();
}
