#include "vyrdidcolorcharacteristicsblock.h"

#include "items/displayid/didcelldata.h"
#include "items/displayid/vyrdidcomboboxitem.h"
#include "items/displayid/vyrdiddatablocktable.h"
#include "items/displayid/vyrdidlineedititem.h"
#include "items/displayid/vyrdidtreeitem.h"
#include "model/displayid/displayidblock.h"
#include "widgets/vyrnumbertext.h"

#include <QCoreApplication>
#include <QSignalBlocker>

#include <algorithm>

namespace {

using DisplayIDLayout::Field;
namespace ColorChars = DisplayIDLayout::ColorChars;

// clang-format off
constexpr DidFieldRow colorCharacteristicsRows[] = {
    DidFieldRow::single(Field::CoordinateType, QT_TRANSLATE_NOOP("VyrDIDColorCharacteristicsBlock", "Color coordinate Type")),
    DidFieldRow::single(Field::WhitePointCount, QT_TRANSLATE_NOOP("VyrDIDColorCharacteristicsBlock", "No. of white points")),
    // Binary contract: see ARCHITECTURE.md, "Names kept as spelled".
    DidFieldRow::single(Field::PrimaryCount, QT_TRANSLATE_NOOP("VyrDIDColorCharacteristicsBlock", "No. of white primitives")),
    DidFieldRow::single(Field::PrimaryPoints, QT_TRANSLATE_NOOP("VyrDIDColorCharacteristicsBlock", "Primary color information")),
    DidFieldRow::single(Field::WhitePoints, QT_TRANSLATE_NOOP("VyrDIDColorCharacteristicsBlock", "White points")),
    DidFieldRow::numbered(Field::PointX, QT_TRANSLATE_NOOP("VyrDIDColorCharacteristicsBlock", "X%1 or U%1")),
    DidFieldRow::numbered(Field::PointY, QT_TRANSLATE_NOOP("VyrDIDColorCharacteristicsBlock", "Y%1 or V%1")),
};
// clang-format on
// The point rows are numbered by their point, 0 to DidMaxColorPoints - 1.
constexpr DidFieldTable colorCharacteristicsFields("VyrDIDColorCharacteristicsBlock",
                                                   colorCharacteristicsRows, DidMaxColorPoints);
const DidFieldTableEntry colorCharacteristicsEntry(colorCharacteristicsFields);

// Payload bytes the counts need: the counts byte and the points.
unsigned neededPayload(unsigned whitePoints, unsigned primaries)
{
    return ColorChars::pointByte(whitePoints + primaries);
}

// Whether a payload of length bytes holds exactly the record's counted points: only then are
// the points read and written.
bool holdsCountedPoints(unsigned length, const DidColorCharsDataBlock &record)
{
    return length == neededPayload(record.whitePoints, record.primaries)
           && record.whitePoints + record.primaries <= DidMaxColorPoints;
}

// The bytes of a payload field, counted from the data block's first byte as this item's
// BaseOffset() is.
EdidItemLocation payloadField(unsigned blockStart, DisplayIDLayout::Span field)
{
    return {blockStart + DisplayIDLayout::BlockHeaderBytes + field.offset, field.length};
}

} // namespace

unsigned int VyrDIDColorCharacteristicsBlock::BaseOffset() const
{
    return Location().offset;
}

bool VyrDIDColorCharacteristicsBlock::InitItems()
{
    setText(VyrEdidColumn::Property, VyrDIDDataBlocks::title(DidTagColorChars));
    DidColorCharsDataBlock record;
    if (m_model)
        m_model->GetColorCharsDataBlock(m_index, &record);
    // The points are read and written only when the payload holds exactly the counted points.
    const bool pointsEditable = holdsCountedPoints(payloadLength(), record);

    m_type = new VyrDIDComboBoxItem(colorCharacteristicsFields.label(Field::CoordinateType));
    const QList<ComboBoxData> types{{tr("CIE 1931(x,y)"), 0}, {tr("CIE 19376(u`v`)"), 1}};
    if (pointsEditable) {
        m_type->addItems(types);
    } else {
        // Such a block takes no write, the type included: the list offers the stored type only.
        m_type->addItems({types.value(record.coordinateType & 1)});
        m_type->setToolTip(tr("The data block holds %1 payload bytes, not the %2 its counted "
                              "points take: it is not written.")
                               .arg(payloadLength())
                               .arg(neededPayload(record.whitePoints, record.primaries)));
    }
    m_type->setCurrentValue(record.coordinateType);
    // The coordinate type is a bit of the data block's revision byte.
    addNamedChild(m_type)->SetLocation({BaseOffset() + DisplayIDLayout::BlockRevisionByte, 1});

    auto *white = new VyrDIDLineEditItem(colorCharacteristicsFields.label(Field::WhitePointCount),
                                         QString::number(record.whitePoints), tr("[DEC]"));
    white->setValidator(VyrNumberText::wholeValidator(1, 15, white));
    const EdidItemLocation counts = payloadField(BaseOffset(), ColorChars::Counts);
    addNamedChild(white)->SetLocation(counts);
    auto *primaries = new VyrDIDLineEditItem(colorCharacteristicsFields.label(Field::PrimaryCount),
                                             QString::number(record.primaries), tr("[DEC]"));
    primaries->setValidator(VyrNumberText::wholeValidator(1, 7, primaries));
    addNamedChild(primaries)->SetLocation(counts);

    auto *primaryGroup =
        new VyrDIDTreeItem(colorCharacteristicsFields.label(Field::PrimaryPoints), this);
    for (unsigned k = 0; k < record.primaries; ++k)
        addPoint(primaryGroup, k, record.points[k], pointsEditable);
    auto *whiteGroup =
        new VyrDIDTreeItem(colorCharacteristicsFields.label(Field::WhitePoints), this);
    const unsigned points =
        std::min(unsigned(record.primaries + record.whitePoints), DidMaxColorPoints);
    for (unsigned k = record.primaries; k < points; ++k)
        addPoint(whiteGroup, k, record.points[k], pointsEditable);
    return true;
}

void VyrDIDColorCharacteristicsBlock::addPoint(VyrDIDTreeItem *group, unsigned k,
                                               const DidColorPoint &point, bool editable)
{
    const QString names[] = {colorCharacteristicsFields.label(Field::PointX, k),
                             colorCharacteristicsFields.label(Field::PointY, k)};
    const unsigned coordinates[] = {point.x, point.y};
    // Each coordinate lights its two bytes of the point; they share the middle one.
    const DisplayIDLayout::Span spans[] = {ColorChars::PointX, ColorChars::PointY};
    for (int i = 0; i < 2; ++i) {
        auto *cell = new VyrDIDLineEditItem(names[i], QString::number(coordinates[i]), tr("[DEC]"));
        cell->setValidator(VyrNumberText::wholeValidator(0, int(ColorChars::MaxCoordinate), cell));
        cell->setReadOnly(!editable);
        group->add(cell)->SetLocation(payloadField(
            BaseOffset(), {ColorChars::pointByte(k) + spans[i].offset, spans[i].length}));
        // Each point cell writes its own point, so it reports under its own name.
        QObject::connect(cell, &VyrDIDLineEditItem::editingFinished, this,
                         &VyrDIDItemBase::onEdidtingFinished);
    }
}

void VyrDIDColorCharacteristicsBlock::DoEdit(const QString &name, const QVariant &value)
{
    const std::optional<DidFieldHit> hit = colorCharacteristicsFields.find(name);
    const auto is = [&hit](Field field) { return hit && hit->field == field; };
    const unsigned length = payloadLength();
    bool refused = false;
    bool counted = false;
    // The payload bytes its stored counts take, when they are not the payload's: such a block
    // takes no write (the model keeps it as it is), the coordinate type included.
    unsigned typeRefused = 0;
    const bool written = editRecord<DidColorCharsDataBlock>(
        m_model, &DisplayIDBlock::GetColorCharsDataBlock, &DisplayIDBlock::SetColorCharsDataBlock,
        [&](DidColorCharsDataBlock &record) {
            if (is(Field::CoordinateType)) {
                if (!holdsCountedPoints(length, record)
                    && record.coordinateType != (value.toInt() & 1)) {
                    typeRefused = neededPayload(record.whitePoints, record.primaries);
                    return false;
                }
                record.coordinateType = static_cast<quint8>(value.toInt() & 1);
                return true;
            }
            if (is(Field::WhitePointCount) || is(Field::PrimaryCount)) {
                const bool white = is(Field::WhitePointCount);
                quint32 typed = 0;
                if (!wholeValue(value, &typed) || typed > 0xFFu)
                    return false;
                const auto count = static_cast<quint8>(typed);
                const unsigned needed = white ? neededPayload(count, record.primaries)
                                              : neededPayload(record.whitePoints, count);
                if (needed != length) {
                    refused = true;
                    return false;
                }
                quint8 &stored = white ? record.whitePoints : record.primaries;
                counted = stored != count;
                stored = count;
                return true;
            }
            if (!is(Field::PointX) && !is(Field::PointY))
                return false;
            quint32 typed = 0;
            if (!wholeValue(value, &typed))
                return false;
            const unsigned coordinate = std::min(typed, ColorChars::MaxCoordinate);
            DidColorPoint &point = record.points[hit->number];
            (is(Field::PointX) ? point.x : point.y) = coordinate;
            return true;
        },
        m_index);
    if (written && counted) {
        // The counts decide which point rows there are and whether they take edits: the rows
        // are built again from the stored counts, as a fresh build would.
        logEdit("VyrDIDColorCharacteristicsBlock", name, value);
        rebuildSection();
        return;
    }
    // A payload that does not hold its counted points takes no write, the type included: the
    // list shows the type still stored.
    if (m_type && m_model && !isDetached() && is(Field::CoordinateType)) {
        DidColorCharsDataBlock record;
        m_model->GetColorCharsDataBlock(m_index, &record);
        const QSignalBlocker blocker(m_type);
        m_type->setCurrentValue(record.coordinateType);
    }
    if (refused) {
        tellRefusal(tr("%1 %2 refused: the data block holds %3 payload bytes; these counts "
                       "need another length, so they were not changed.")
                        .arg(name, value.toString())
                        .arg(length));
    } else if (typeRefused) {
        tellRefusal(tr("%1 refused: the data block holds %2 payload bytes, not the %3 its "
                       "counted points take, so it is not written.")
                        .arg(name)
                        .arg(length)
                        .arg(typeRefused));
    }
    logEdit("VyrDIDColorCharacteristicsBlock", name, value);
}

QString VyrDIDColorCharacteristicsBlock::storedText(const QString &name) const
{
    // A count the payload length refuses shows the stored count again.
    const std::optional<DidFieldHit> hit = colorCharacteristicsFields.find(name);
    const bool white = hit && hit->field == Field::WhitePointCount;
    if (!m_model || (!white && !(hit && hit->field == Field::PrimaryCount)))
        return QString();
    DidColorCharsDataBlock record;
    m_model->GetColorCharsDataBlock(m_index, &record);
    return QString::number(white ? record.whitePoints : record.primaries);
}
