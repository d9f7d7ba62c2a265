#include "vyredidcolorpointsubitem.h"

#include "items/base/vyredidcolorpointsubchilditem.h"
#include "model/base/edid13block.h"

#include <QCheckBox>
#include <QLineEdit>

#include <cmath>
#include <utility>

namespace {

// The fields of white point 0 and 1 in the record.
struct WhitePointFields
{
    unsigned ColorPoint::*index;
    unsigned ColorPoint::*x;
    unsigned ColorPoint::*y;
    bool ColorPoint::*gammaDefined;
    double ColorPoint::*gamma;
};

const WhitePointFields PointFields[VyrEdidColorPointSubItem::WhitePointCount] = {
    {&ColorPoint::whitePointIndex1, &ColorPoint::whiteX1, &ColorPoint::whiteY1,
     &ColorPoint::gamma1Defined, &ColorPoint::gamma1},
    {&ColorPoint::whitePointIndex2, &ColorPoint::whiteX2, &ColorPoint::whiteY2,
     &ColorPoint::gamma2Defined, &ColorPoint::gamma2},
};

QString whiteText(unsigned int code)
{
    return QString::number(VyrEdidColorPointSubItem::ccharToDouble(code), 'f', 3);
}

} // namespace

VyrEdidColorPointSubItem::VyrEdidColorPointSubItem(unsigned int w, unsigned int slotNumber,
                                                   const ColorPoint &record, DataBlock *block)
    : BaseDescriptorItem(VyrEdidItemKind::RangeLimits, slotNumber, block)
    , m_w(w < WhitePointCount ? w : 0)
    , m_record(record)
{
    setText(VyrEdidColumn::Property, tr("Color Point %1").arg(w));
}

bool VyrEdidColorPointSubItem::InitItems()
{
    const WhitePointFields &f = PointFields[m_w];
    const unsigned int index = m_record.*f.index;
    const bool used = index != 0;
    const bool gammaDefined = m_record.*f.gammaDefined;
    // An unused point's x and y are shown by no row; the item keeps them as read.
    m_x = m_record.*f.x;
    m_y = m_record.*f.y;
    m_lastIndex = index;

    m_enable =
        placeCheckBox(addRow(EdidPointEnableWhite), used, [this](bool on) { onEnableWhite(on); });
    m_index = placeLineEdit(addRow(EdidPointIndex), used ? QString::number(index) : QString(),
                            tr("[DEC]"), [this]() { onIndex(); });
    m_whiteX = placeLineEdit(addRow(EdidPointWhiteX), used ? whiteText(m_x) : QString(),
                             tr("[FLT]"), [this]() { onWhiteX(); });
    m_whiteY = placeLineEdit(addRow(EdidPointWhiteY), used ? whiteText(m_y) : QString(),
                             tr("[FLT]"), [this]() { onWhiteY(); });
    QTreeWidgetItem *gammaRow = addRow(EdidPointGamma);
    m_gamma = placeLineEdit(gammaRow,
                            gammaDefined ? QString::number(m_record.*f.gamma, 'f', 2) : QString(),
                            tr("[FLT]"), [this]() { onGamma(); });
    m_gammaDefined = new QCheckBox;
    m_gammaDefined->setChecked(gammaDefined);
    m_gammaDefined->setToolTip(tr("Gamma defined"));
    placeWidget(gammaRow, VyrEdidColumn::Action, m_gammaDefined);
    relay(m_gammaDefined, &QCheckBox::toggled, [this](bool on) { onGammaDefined(on); });

    QValidator *coordinate = doubleValidator(0.001, 0.999, 3, this);
    m_whiteX->setValidator(coordinate);
    m_whiteY->setValidator(coordinate);
    m_gamma->setValidator(
        doubleValidator(EdidBaseLayout::MinimumGamma, EdidBaseLayout::MaximumGamma, 2, this));
    m_index->setValidator(intValidator(1, 255, this));
    m_whiteX->setToolTip(tr("Valid Range 0 --> 1 excluding 0 and 1"));
    m_whiteY->setToolTip(tr("Valid Range 0 --> 1 excluding 0 and 1"));
    m_gamma->setToolTip(tr("Valid Range 1 --> 3.54"));
    m_index->setToolTip(tr("Valid Range 1 --> 255 "));

    m_index->setEnabled(used);
    m_whiteX->setEnabled(used);
    m_whiteY->setEnabled(used);
    m_gamma->setEnabled(gammaDefined);
    return true;
}

QList<EdidItemLocation> VyrEdidColorPointSubItem::GetItemLocations() const
{
    return bodyLocation();
}

unsigned int VyrEdidColorPointSubItem::doubleToCChar(double v)
{
    if (!(v > 0.0))
        return 0;
    if (v >= 1.0)
        return EdidBaseLayout::ChromaticityMaxCode;
    const double scaled = v * 1024.0;
    const double whole = std::floor(scaled);
    const auto code = static_cast<unsigned int>(whole) + (scaled - whole > 0.5 ? 1u : 0u);
    return code > EdidBaseLayout::ChromaticityMaxCode ? EdidBaseLayout::ChromaticityMaxCode : code;
}

double VyrEdidColorPointSubItem::ccharToDouble(unsigned int c)
{
    return c / 1024.0;
}

void VyrEdidColorPointSubItem::onEnableWhite(bool on)
{
    m_index->setEnabled(on);
    m_whiteX->setEnabled(on);
    m_whiteY->setEnabled(on);
    if (on) {
        if (m_index->text().isEmpty()) {
            // The point this item last wrote or read comes back, as it was before it was
            // cleared. A point that never had one gets its own number (1 or 2) and the usual
            // white point for a coordinate of 0, which no white point has: it is written at
            // once, so that the tick never stands over an unused point.
            if (m_lastIndex == 0) {
                m_lastIndex = m_w + 1;
                if (m_x == 0)
                    m_x = EdidBaseLayout::DefaultWhiteXCode;
                if (m_y == 0)
                    m_y = EdidBaseLayout::DefaultWhiteYCode;
            }
            showPoint(m_lastIndex);
        }
        writeWhitePoint();
        return;
    }
    // An unused point stores x and y as 0, but one unused when read (asRead()) gets them back
    // as read, so that ticking the box and clearing it again leaves the descriptor as it was.
    const WhitePointFields f = PointFields[m_w];
    ColorPoint read{};
    if (DataBlock *block = asRead(m_block))
        block->GetColorPoint(m_slotNumber, &read);
    const bool readUnused = read.*f.index == 0;
    const unsigned int x = readUnused ? read.*f.x : 0;
    const unsigned int y = readUnused ? read.*f.y : 0;
    editPoint([f, x, y](ColorPoint &point) {
        point.*f.index = 0;
        point.*f.x = x;
        point.*f.y = y;
    });
    // An unused point shows no index and no coordinates, as a fresh tree does; the item keeps
    // them for the box ticked again.
    for (QLineEdit *edit : {m_index, m_whiteX, m_whiteY})
        setEditorText(edit, QString());
}

void VyrEdidColorPointSubItem::onIndex()
{
    writeWhitePoint();
}

void VyrEdidColorPointSubItem::onWhiteX()
{
    m_x = doubleToCChar(m_whiteX->text().toDouble());
    writeWhitePoint();
}

void VyrEdidColorPointSubItem::onWhiteY()
{
    m_y = doubleToCChar(m_whiteY->text().toDouble());
    writeWhitePoint();
}

void VyrEdidColorPointSubItem::onGammaDefined(bool on)
{
    m_gamma->setEnabled(on);
    if (on) {
        // A point without gamma shows none: write and show a usual one rather than leave the
        // box ticked over a gamma the block does not hold.
        if (!m_gamma->hasAcceptableInput())
            setEditorText(m_gamma, QString::number(EdidBaseLayout::DefaultGamma, 'f', 2));
        writeGamma();
        return;
    }
    // A point without gamma shows none, as a fresh tree does.
    setEditorText(m_gamma, QString());
    const auto defined = PointFields[m_w].gammaDefined;
    editPoint([defined](ColorPoint &point) { point.*defined = false; });
}

void VyrEdidColorPointSubItem::onGamma()
{
    writeGamma();
}

void VyrEdidColorPointSubItem::writeWhitePoint()
{
    // An enabled white point without a valid index is written once the index is typed.
    if (!m_enable->isChecked() || !m_index->hasAcceptableInput())
        return;
    const unsigned int index = m_index->text().toUInt();
    const WhitePointFields f = PointFields[m_w];
    const unsigned int x = m_x;
    const unsigned int y = m_y;
    editPoint([f, index, x, y](ColorPoint &point) {
        point.*f.index = index;
        point.*f.x = x;
        point.*f.y = y;
    });
    m_lastIndex = index;
    // The point is whole now: its fields show it as stored (a coordinate never typed as
    // 0.000), as a fresh tree does.
    showPoint(index);
}

void VyrEdidColorPointSubItem::showPoint(unsigned int index)
{
    const std::pair<QLineEdit *, QString> shown[] = {
        {m_index, QString::number(index)}, {m_whiteX, whiteText(m_x)}, {m_whiteY, whiteText(m_y)}};
    for (const auto &[edit, text] : shown) {
        if (edit->text() != text)
            setEditorText(edit, text);
    }
}

void VyrEdidColorPointSubItem::writeGamma()
{
    if (!m_gammaDefined->isChecked() || !m_gamma->hasAcceptableInput())
        return;
    const double gamma = m_gamma->text().toDouble();
    const WhitePointFields f = PointFields[m_w];
    editPoint([f, gamma](ColorPoint &point) {
        point.*f.gammaDefined = true;
        point.*f.gamma = gamma;
    });
}

void VyrEdidColorPointSubItem::editPoint(const std::function<void(ColorPoint &)> &change)
{
    // The colour point writer belongs to the base block classes, not to every block.
    editRecord<ColorPoint>(dynamic_cast<Edid13Block *>(m_block), &Edid13Block::GetColorPoint,
                           &Edid13Block::SetColorPoint, change, m_slotNumber);
}

QTreeWidgetItem *VyrEdidColorPointSubItem::addRow(unsigned int code)
{
    auto *row = new VyrEdidColorPointSubChildItem(code, m_slotNumber, m_w, m_block);
    addChild(row);
    row->InitItems();
    return row;
}
