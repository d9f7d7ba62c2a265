#include "ceaextlistitem.h"

#include "frame/vyredidinputguard.h"
#include "model/cea/ceaextblock.h"
#include "vyruiservice.h"

#include <QHBoxLayout>

CeaExtListItem::CeaExtListItem(unsigned int startOffset, CeaExtBlock *block, unsigned char *image)
    // 1114: every CEA-861 item below the block item but the general information.
    : VyrEdidItemBase(image, VyrEdidItemKind::DetailedTiming)
    , m_block(block)
    , m_startOffset(startOffset)
{}

QList<EdidItemLocation> CeaExtListItem::GetItemLocations() const
{
    return {};
}

bool CeaExtListItem::addButtonShown() const
{
    return m_addButton && !m_addButton->isHidden();
}

void CeaExtListItem::refreshAddButton()
{
    if (m_addButton && !isDetached())
        m_addButton->setHidden(!allowAdd());
}

bool CeaExtListItem::offerAdd(bool allowed) const
{
    return allowed || (m_block && m_block->unshownBytes() > 0);
}

bool CeaExtListItem::refusedForUnshownBytes(bool allowed, const QString &what) const
{
    if (allowed || !m_block || m_block->unshownBytes() == 0)
        return false;
    CeaGeneralInfo info;
    m_block->GetGeneralInfo(&info);
    const unsigned last = CeaExtBlock::BlockSize - 2; // the byte before the checksum
    VyrUiService::instance()->showStatusMessage(
        tr("%1 refused: bytes %2-%3 of the CEA extension hold data that no row shows (Start of "
           "Timing Data %4); they are kept, so there is no room")
            .arg(what)
            .arg(m_block->unshownStart())
            .arg(last)
            .arg(QString::number(info.dtdOffset, 16).toUpper()),
        VyrEdidInputGuard::NoteMs);
    return true;
}

bool CeaExtListItem::commitBeforeChange()
{
    if (isDetached())
        return false;
    commitPendingEdit();
    return !isDetached();
}

QWidget *CeaExtListItem::holderOf(QWidget *button)
{
    auto *holder = new QWidget;
    auto *layout = new QHBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(button);
    layout->addStretch();
    return holder;
}
