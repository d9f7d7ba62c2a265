#include "vyrdidproductidblock.h"

#include "frame/vyredidinputguard.h"
#include "items/displayid/didcelldata.h"
#include "items/displayid/vyrdiddatablocktable.h"
#include "model/displayid/displayidblock.h"
#include "widgets/vyrnumbertext.h"

#include <QCoreApplication>

#include <algorithm>
#include <iterator>

namespace {

constexpr unsigned MaxNameLength = sizeof(DidProductIdDataBlock::name);
// The year of a stored year byte of 0; the byte holds the year less this.
constexpr quint32 ProductIdFirstYear = 2000;

using DisplayIDLayout::Field;
namespace ProductId = DisplayIDLayout::ProductId;

// The rows in their order, each with its field's bytes; the name's length is its length byte's.
// clang-format off
constexpr DidFieldRow productIdRows[] = {
    DidFieldRow::single(Field::VendorId, QT_TRANSLATE_NOOP("VyrDIDProductIdBlock", "Vendor ID"), ProductId::VendorId),
    DidFieldRow::single(Field::ProductCode, QT_TRANSLATE_NOOP("VyrDIDProductIdBlock", "Product Code"), ProductId::ProductCode),
    DidFieldRow::single(Field::SerialNumber, QT_TRANSLATE_NOOP("VyrDIDProductIdBlock", "Serial Number"), ProductId::SerialNumber),
    DidFieldRow::single(Field::ManufactureWeek, QT_TRANSLATE_NOOP("VyrDIDProductIdBlock", "Manufacturer Week"), ProductId::Week),
    DidFieldRow::single(Field::ManufactureYear, QT_TRANSLATE_NOOP("VyrDIDProductIdBlock", "Manufacturer Year"), ProductId::Year),
    DidFieldRow::single(Field::ProductNameLength, QT_TRANSLATE_NOOP("VyrDIDProductIdBlock", "Size of Product ID String"), ProductId::NameLength),
    DidFieldRow::single(Field::ProductName, QT_TRANSLATE_NOOP("VyrDIDProductIdBlock", "Product ID String"), {ProductId::NameByte, 0}),
};
// clang-format on
constexpr DidFieldTable productIdFields("VyrDIDProductIdBlock", productIdRows);
const DidFieldTableEntry productIdEntry(productIdFields);

} // namespace

bool VyrDIDProductIdBlock::isComplete() const
{
    DidProductIdDataBlock record;
    if (m_model)
        m_model->GetProductIdentificationDataBlock(m_index, &record);
    return payloadLength() == ProductId::NameByte + record.nameLength;
}

bool VyrDIDProductIdBlock::InitItems()
{
    unsigned offset = 0;
    if (!m_model || !m_model->calculateOffset(m_index, offset))
        return false;
    setText(VyrEdidColumn::Property, VyrDIDDataBlocks::title(DidTagProductId));
    DidProductIdDataBlock record;
    m_model->GetProductIdentificationDataBlock(m_index, &record);
    const bool editable = isComplete();
    // The block as read (asRead()): its vendor ID and week are taken again, whatever rebuilds
    // of the rows came between.
    DidProductIdDataBlock read;
    readRecord(&read);

    for (const DidFieldRow &row : productIdFields) {
        auto *cell = new VyrDIDLineEditItem(productIdFields.label(row.field),
                                            shownText(row.field, record), typeTag(row.field));
        // A vendor ID of zero bytes shows empty and is taken again empty; a week outside the
        // weeks offered, as read, is taken again too.
        if (row.field == Field::VendorId && emptyVendor(read))
            cell->setValidator(VyrEdidInputGuard::lettersOrNoneValidator(3, cell));
        else if (row.field == Field::VendorId)
            cell->setInputMask(QStringLiteral(">AAA"));
        else if (row.field == Field::ProductCode)
            cell->setInputMask(QStringLiteral("hhhh"));
        else if (row.field == Field::SerialNumber)
            cell->setInputMask(QStringLiteral("hhhhhhhh"));
        else if (row.field == Field::ManufactureWeek)
            cell->setValidator(VyrNumberText::wholeValidatorHolding(0, 54, read.week, cell));
        else if (row.field == Field::ManufactureYear)
            cell->setValidator(VyrNumberText::wholeValidator(int(ProductIdFirstYear),
                                                             int(ProductIdFirstYear) + 255, cell));
        if (!editable) {
            cell->setReadOnly(true);
            cell->setToolTip(tr("The payload is shorter than the product name it declares"));
        }
        EdidItemLocation bytes = at(row.bytes);
        if (row.field == Field::ProductName)
            bytes.length = record.nameLength;
        addNamedChild(cell)->SetLocation(bytes);
    }
    return true;
}

void VyrDIDProductIdBlock::readRecord(DidProductIdDataBlock *read) const
{
    if (DisplayIDBlock *block = asRead(m_model))
        block->GetProductIdentificationDataBlock(m_index, read);
}

bool VyrDIDProductIdBlock::emptyVendor(const DidProductIdDataBlock &record)
{
    return std::all_of(std::begin(record.vendorId), std::end(record.vendorId),
                       [](quint8 byte) { return byte == 0; });
}

QString VyrDIDProductIdBlock::typeTag(DisplayIDLayout::Field field)
{
    switch (field) {
    case Field::VendorId:
    case Field::ProductName:
        return tr("[STR]");
    case Field::ProductCode:
    case Field::SerialNumber:
        return tr("[HEX]");
    default:
        return tr("[DEC]");
    }
}

QString VyrDIDProductIdBlock::shownText(DisplayIDLayout::Field field,
                                        const DidProductIdDataBlock &record)
{
    switch (field) {
    case Field::VendorId:
        return latin1Text(record.vendorId, ProductId::VendorId.length);
    case Field::ProductCode:
        return QString::number(record.productCode, 16);
    case Field::SerialNumber:
        return QString::number(record.serialNumber, 16);
    case Field::ManufactureWeek:
        return QString::number(record.week);
    case Field::ManufactureYear:
        // The full year the field takes: a stored byte of 0 is 2000 (the record says 0).
        return QString::number(std::max(record.year, ProductIdFirstYear));
    case Field::ProductNameLength:
        return QString::number(record.nameLength);
    case Field::ProductName:
        return latin1Text(record.name, std::min(record.nameLength, MaxNameLength));
    default:
        return QString();
    }
}

QString VyrDIDProductIdBlock::storedText(const QString &name) const
{
    // A name longer than the size set is cut to it, a week beyond 54 is refused, a hexadecimal
    // number loses its leading zeros: the cell shows what the block holds.
    const std::optional<DidFieldHit> hit = productIdFields.find(name);
    if (!m_model || !hit)
        return QString();
    DidProductIdDataBlock record;
    m_model->GetProductIdentificationDataBlock(m_index, &record);
    return shownText(hit->field, record);
}

void VyrDIDProductIdBlock::DoEdit(const QString &name, const QVariant &value)
{
    if (!m_model || isDetached() || !isComplete())
        return;
    logEdit("VyrDIDProductIdBlock", name, value);
    const std::optional<DidFieldHit> hit = productIdFields.find(name);
    if (!hit)
        return;
    const QString text = value.toString();
    DidProductIdDataBlock record;
    m_model->GetProductIdentificationDataBlock(m_index, &record);
    const QByteArray latin1 = text.toLatin1();
    switch (hit->field) {
    case Field::VendorId: {
        // Three letters, or none where the block was read with none.
        DidProductIdDataBlock read;
        readRecord(&read);
        if (text.size() != int(ProductId::VendorId.length)
            && !(text.isEmpty() && emptyVendor(read))) {
            tellRefusal(VyrEdidInputGuard::refusalText(name, text, tr("3 letters")));
            return;
        }
        std::fill(std::begin(record.vendorId), std::end(record.vendorId), quint8(0));
        // Upper case, as the mask of an ID read with letters writes it.
        const QByteArray letters = text.toUpper().toLatin1();
        std::copy_n(letters.cbegin(), std::min(letters.size(), int(ProductId::VendorId.length)),
                    record.vendorId);
        break;
    }
    case Field::ProductCode:
    case Field::SerialNumber: {
        // An empty entry is no number: refused as in every number field, not written as 0.
        bool number = false;
        const uint typed = text.toUInt(&number, 16);
        if (!number) {
            tellRefusal(VyrEdidInputGuard::refusalText(name, text,
                                                       hit->field == Field::ProductCode
                                                           ? tr("1 to 4 hexadecimal digits")
                                                           : tr("1 to 8 hexadecimal digits")));
            return;
        }
        if (hit->field == Field::ProductCode)
            record.productCode = static_cast<quint16>(typed);
        else
            record.serialNumber = typed;
        break;
    }
    case Field::ManufactureWeek:
    case Field::ManufactureYear:
        // Text that is no number writes nothing; the cell shows the stored value again.
        if (!wholeValue(value, hit->field == Field::ManufactureWeek ? &record.week : &record.year))
            return;
        break;
    case Field::ProductNameLength: {
        // Any text reaches here (the row has no input rule): what is no size of a name is
        // refused as an editor refuses it.
        quint32 length = 0;
        if (!wholeValue(value, &length) || length > MaxNameLength) {
            tellRefusal(VyrEdidInputGuard::refusalText(
                name, text, VyrNumberText::rangeText(0, MaxNameLength, 0)));
            return;
        }
        const QString what = QStringLiteral("%1 %2").arg(name, text);
        // Bytes the name gains are zeros; the model writes the fixed part and the name.
        std::fill(std::begin(record.name) + std::min(record.nameLength, length),
                  std::end(record.name), quint8(0));
        record.nameLength = length;
        const int delta = int(ProductId::NameByte + length) - int(payloadLength());
        writeResized(
            delta, [&] { m_model->SetProductIdentificationDataBlock(m_index, &record, delta); },
            what);
        return;
    }
    case Field::ProductName:
        // A name confirmed as shown writes nothing: bytes behind a zero byte, which the cell
        // does not show, stay as they are.
        if (text == shownText(Field::ProductName, record))
            return;
        // The length stays; a shorter text leaves zeros behind it.
        std::fill(std::begin(record.name), std::end(record.name), quint8(0));
        std::copy_n(latin1.cbegin(), std::min(unsigned(latin1.size()), record.nameLength),
                    record.name);
        break;
    default:
        return;
    }
    writeResized(
        0, [&] { m_model->SetProductIdentificationDataBlock(m_index, &record, 0); }, name);
}
