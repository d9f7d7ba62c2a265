#include "vyredidmainitem.h"

#include "frame/vyredidblockitems.h"
#include "frame/vyredidchooser.h"
#include "frame/vyredidinfotree.h"
#include "frame/vyredidrows.h"
#include "frame/vyredidwidgets.h"
#include "model/base/edid13block.h"
#include "model/base/edid14block.h"
#include "model/cea/ceaextblock.h"
#include "model/diext/diextblock.h"
#include "model/displayid/displayidblock.h"
#include "model/displayid/displayidlayout.h"
#include "model/vtb/edidextvtb.h"
#include "vyruiservice.h"

#include <QPushButton>
#include <QToolButton>
#include <QTreeWidgetItemIterator>

#include <array>
#include <cstring>
#include <vector>

namespace {

// E-EDID: a block map (tag 0xF0) in block 1 names in its bytes 1 to 126 the tags of blocks 2 to
// 127, 0 for none; byte 127 is its checksum.
constexpr unsigned char BlockMapTag = 0xF0;
constexpr unsigned int FirstMappedBlock = 2;
constexpr unsigned int LastMappedBlock = 127;

} // namespace

VyrEdidMainItem::VyrEdidMainItem(unsigned char *image)
    : VyrEdidItemBase(image, VyrEdidItemKind::Root)
{}

VyrEdidMainItem::~VyrEdidMainItem()
{
    // The block items point to the block objects: they go first.
    VyrEdidRows::detach(this);
    qDeleteAll(takeChildren());
    m_blocks.clear();
}

bool VyrEdidMainItem::InitItems()
{
    m_addButton = new QPushButton(tr("Add Block"));
    // 60 pixels, or what its caption needs in the font in use.
    m_addButton->setMaximumWidth(qMax(60, m_addButton->sizeHint().width()));
    // A click leaves the focus where it is, as on the tool buttons of the other rows: a button
    // in a row that takes the focus makes its row current, and the user's row would be lost.
    m_addButton->setFocusPolicy(Qt::TabFocus);
    placeWidget(this, VyrEdidColumn::Action, m_addButton);
    relay(m_addButton, &QPushButton::clicked, [this]() { on_btnAddBlock(); });
    if (auto *tree = qobject_cast<VyrEdidInfoTree *>(treeWidget()))
        relay(tree, &VyrEdidInfoTree::rebuildBlocksSignal,
              [this]() { onRebuildBlocksRequested(); });
    updateDataBlocks();
    if (QTreeWidget *tree = treeWidget()) {
        tree->setColumnWidth(VyrEdidColumn::Value,
                             neededColumnWidth(tree, VyrEdidColumn::Value, LeastValueWidth));
        tree->setColumnWidth(VyrEdidColumn::Type, 60);
        tree->setColumnWidth(VyrEdidColumn::Action,
                             neededColumnWidth(tree, VyrEdidColumn::Action, LeastActionWidth));
    }
    return true;
}

// A compound editor (the CVT code, for one) or a button ("Add Block") is not cut until the user
// widens its column.
int VyrEdidMainItem::neededColumnWidth(QTreeWidget *tree, int column, int least)
{
    int width = least;
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        if (QWidget *widget = tree->itemWidget(*it, column))
            width = qMax(width, widget->minimumSizeHint().width());
    }
    return width;
}

QList<EdidItemLocation> VyrEdidMainItem::GetItemLocations() const
{
    return {{0, m_imageLength}};
}

void VyrEdidMainItem::setImageLength(unsigned int length)
{
    m_imageLength = qMin(length, ImageSize);
}

void VyrEdidMainItem::setCutByImage(bool cut)
{
    m_cutByImage = cut;
}

unsigned int VyrEdidMainItem::announcedBlocks()
{
    return m_baseBlockItem ? 1 + m_baseBlockItem->GetNumberOfExtentions() : 0;
}

unsigned int VyrEdidMainItem::blocksInImage()
{
    // Those shown, and any the recogniser found behind them without a row.
    return qMax(m_blockCount, qMin(m_foundBlocks, announcedBlocks()));
}

unsigned int VyrEdidMainItem::blocksNeverGiven()
{
    const unsigned int announced = announcedBlocks();
    const unsigned int held = blocksInImage();
    return announced > held && m_missing.why != VyrEdidMissingBlocks::Why::LeftOut
               ? announced - held
               : 0;
}

unsigned int VyrEdidMainItem::blocksThatFit() const
{
    const unsigned int room = ImageSize - blockOffset(m_blockCount);
    return qMin(MaxBlocks, m_blockCount + room / VyrEdidBlockRecogniser::ExtensionSize);
}

unsigned int VyrEdidMainItem::blockOffset(unsigned int index) const
{
    return index <= m_blockCount ? m_blockOffsets[index] : m_blockOffsets[m_blockCount];
}

VyrEdidItemBase *VyrEdidMainItem::createBlockItem(const VyrEdidRecognisedBlock &block)
{
    return VyrEdidBlockItems::create(m_bytes, block);
}

static QString titleOf(VyrEdidBlockKind kind)
{
    switch (kind) {
    case VyrEdidBlockKind::DisplayIdBase:
        return VyrEdidMainItem::tr("DISPLAY ID BASE");
    case VyrEdidBlockKind::Edid14:
        return VyrEdidMainItem::tr("EDID 1.4");
    case VyrEdidBlockKind::Edid13:
        return VyrEdidMainItem::tr("EDID 1.3");
    default:
        return QString();
    }
}

void VyrEdidMainItem::updateDataBlocks()
{
    m_title.clear();
    m_blockCount = 0;
    m_blockOffsets.fill(0);
    m_blocksEnd = 0;
    m_baseBlockItem = nullptr;
    m_baseEraseButton = nullptr;
    m_firstKind = VyrEdidBlockKind::None;

    // Found in the EDID's bytes alone; a DisplayID base section may grow into the whole image.
    std::vector<VyrEdidRecognisedBlock> blocks =
        VyrEdidBlockRecogniser::recognise(m_bytes, m_imageLength, ImageSize);
    if (!blocks.empty())
        m_blocksEnd = blocks.back().offset + blocks.back().size();
    m_heldEnd = VyrEdidBlockRecogniser::heldEnd(blocks);
    m_foundBlocks = static_cast<unsigned int>(blocks.size());
    m_missing = VyrEdidBlockRecogniser::missingBlocks(m_bytes, m_imageLength, blocks, m_cutByImage);
    m_asRead.follow(m_bytes, m_imageLength, blocks);
    for (VyrEdidRecognisedBlock &block : blocks) {
        VyrEdidItemBase *item = createBlockItem(block);
        if (!item || !appendBlockItem(item, block))
            break;
        m_blocks.push_back(std::move(block.block));
    }
    // The first block can be removed only while it is the only one.
    if (m_baseEraseButton && m_blockCount > 1)
        m_baseEraseButton->setEnabled(false);
    // A first block given in part: the row says so rather than stand blank, and names what the
    // bytes given start, an EDID base block or a DisplayID section (as the status bar does).
    // Bytes that start neither are no first block at all, whatever their count.
    if (m_blockCount == 0) {
        using Kind = VyrEdidFirstBlockGiven::Kind;
        const VyrEdidFirstBlockGiven first =
            VyrEdidBlockRecogniser::firstBlockGiven(m_bytes, m_imageLength);
        if (first.kind == Kind::Nothing || first.kind == Kind::EdidBaseInPart)
            m_title = tr("Incomplete EDID (%1 of 128 bytes)").arg(m_imageLength);
        else if (first.kind == Kind::DisplayIdInPart)
            m_title = tr("Incomplete DisplayID Section (%1 of %2 bytes)")
                          .arg(m_imageLength)
                          .arg(first.size);
    }
    setText(VyrEdidColumn::Property, m_title);
    NotifyAtDataChanged();
}

bool VyrEdidMainItem::appendBlockItem(VyrEdidItemBase *item, VyrEdidRecognisedBlock &block)
{
    const unsigned int index = m_blockCount;
    addChild(item);

    auto *erase = new VyrEdidToolButton(index);
    erase->setIcon(VyrEdidIcons::erase());
    erase->setMaximumWidth(40);
    placeWidget(item, VyrEdidColumn::Action, erase);
    relay(erase, &VyrEdidToolButton::clicked, [this](unsigned int i) { on_removeBlock(i); });
    if (block.kind == VyrEdidBlockKind::DisplayIdBase
        || block.kind == VyrEdidBlockKind::DisplayIdExtension) {
        QToolButton *add = block.kind == VyrEdidBlockKind::DisplayIdBase ? new VyrEdidToolButton(0)
                                                                         : new QToolButton;
        add->setIcon(VyrEdidIcons::add());
        add->setMaximumWidth(40);
        placeWidget(item, VyrEdidColumn::Type, add);
        relay(add, &QToolButton::clicked, [this]() { on_btnAddDIDBlock(); });
    }

    const unsigned int size = block.size();
    if (!item->InitItems() || size == 0 || block.offset + size > ImageSize) {
        // An item that cannot show its block ends the list; it goes before its block object.
        std::vector<std::unique_ptr<DataBlock>> retired;
        retired.push_back(std::move(block.block));
        VyrEdidRows::removeChildren(this, indexOfChild(item), std::move(retired));
        return false;
    }
    if (index == 0) {
        m_firstKind = block.kind;
        m_baseBlockItem = item;
        m_baseEraseButton = erase;
        m_title = titleOf(block.kind);
    }
    m_blockOffsets[index] = block.offset;
    m_blockOffsets[index + 1] = block.offset + size;
    ++m_blockCount;
    return true;
}

VyrEdidMainItem *VyrEdidMainItem::rootOf(QTreeWidgetItem *item)
{
    while (item && item->parent())
        item = item->parent();
    return dynamic_cast<VyrEdidMainItem *>(item);
}

void VyrEdidMainItem::onRebuildBlocksRequested()
{
    if (isDetached() || m_rebuildQueued)
        return;
    m_rebuildQueued = true;
    // A DisplayID section that grew or shrank moved the bytes behind it that it holds (a base
    // section's extension sections, the sections behind one that another follows directly) up or
    // down. The bytes they grew by are the EDID's. Where they ran to the end of the EDID, its end
    // moves down with them, so that the last of them stays as it was: no zeros join the block of
    // the last section, or a section the display gave in part. A lone base section leaves the
    // bytes it gave up to the EDID. Bytes kept behind them stay where they are.
    int moved = 0;
    for (unsigned int i = 0; i < m_blockCount && i < m_blocks.size(); ++i) {
        if (m_blocks[i])
            moved += int(m_blocks[i]->GetBlockSize()) - int(blockOffset(i + 1) - blockOffset(i));
    }
    const bool behind = m_heldEnd > blockOffset(1);
    int end = int(m_imageLength);
    if (moved > 0)
        end = qMax(end, int(m_heldEnd) + moved);
    else if (moved < 0 && behind && m_heldEnd >= m_imageLength)
        end += moved;
    m_imageLength = unsigned(qBound(0, end, int(ImageSize)));
    // The blocks behind the one that changed may have moved: no block item may write until the
    // blocks are found again.
    for (int i = 0; i < childCount(); ++i)
        VyrEdidRows::detach(child(i));
    const bool expanded = m_baseBlockItem && m_baseBlockItem->isExpanded();
    QMetaObject::invokeMethod(
        this,
        [this, expanded]() {
            m_rebuildQueued = false;
            rebuildBlocks();
            if (expanded && m_baseBlockItem)
                m_baseBlockItem->setExpanded(true);
        },
        Qt::QueuedConnection);
}

void VyrEdidMainItem::rebuildBlocks()
{
    if (isDetached())
        return;
    std::vector<std::unique_ptr<DataBlock>> retired = std::move(m_blocks);
    m_blocks.clear();
    m_baseBlockItem = nullptr;
    m_baseEraseButton = nullptr;
    VyrEdidRows::removeChildren(this, 0, std::move(retired));
    updateDataBlocks();
}

void VyrEdidMainItem::on_btnAddBlock()
{
    if (isDetached())
        return;
    // A value typed into an editor without Enter is written before the image changes.
    commitPendingEdit();
    // Blocks announced but never given take no room: a new block takes their place.
    if (blocksInImage() >= blocksThatFit()) {
        VyrUiService::instance()->message(VyrUiService::Icon::Warning, tr("Warning"),
                                          tr("Maximal number of blocks achieved"));
        return;
    }
    // The kinds offered, in this order: base kinds for an empty image, extensions after a
    // first block. The choice is compared with the translated names.
    struct Offer
    {
        QString name;
        VyrEdidBlockTypes kind;
    };
    // Behind a DisplayID base section only its extension sections follow: a DisplayID reader
    // takes whatever comes next for one, so an EDID extension block is not offered there.
    const QList<Offer> offers =
        m_blockCount == 0 ? QList<Offer>{{tr("EDID1.3 Base Block"), VyrEdidBlockEdid13},
                                         {tr("EDID1.4 Base Block"), VyrEdidBlockEdid14},
                                         {tr("DID Base Block 1.1"), VyrEdidBlockDisplayIdBase11},
                                         {tr("DID Base Block 1.2"), VyrEdidBlockDisplayIdBase12}}
        : m_firstKind == VyrEdidBlockKind::DisplayIdBase
            ? QList<Offer>{{tr("DID Ext Block"), VyrEdidBlockDisplayIdExtension}}
            : QList<Offer>{{tr("EDID CEA Ext Block"), VyrEdidBlockCea},
                           {tr("EDID DI Ext Block"), VyrEdidBlockDiExt},
                           {tr("DID Ext Block"), VyrEdidBlockDisplayIdExtension},
                           {tr("EDID VTB Ext Block"), VyrEdidBlockVtb}};
    QStringList names;
    for (const Offer &offer : offers)
        names << offer.name;
    // A new block goes to the image start, or where the last block ends.
    const unsigned int end = blockOffset(m_blockCount);
    unsigned char *where = m_bytes ? m_bytes + end : nullptr;
    const unsigned int room = ImageSize - end;

    int row = 0;
    QString name;
    if (!VyrEdidChooser::instance()->choose(names, &row, &name))
        return;
    VyrEdidBlockTypes kind = VyrEdidBlockNone;
    for (const Offer &offer : offers) {
        if (offer.name == name)
            kind = offer.kind;
    }
    addBlock(kind, where, room);
}

void VyrEdidMainItem::on_btnAddDIDBlock()
{
    on_btnAddBlock();
}

void VyrEdidMainItem::addBlock(VyrEdidBlockTypes kind, unsigned char *where, unsigned int room)
{
    if (isDetached())
        return;
    commitPendingEdit();
    const unsigned int held = blocksInImage();
    const unsigned int neverGiven = blocksNeverGiven();
    const VyrEdidMissingBlocks::Why missing = m_missing.why;
    bool written = false;
    bool extension = false;
    switch (kind) {
    case VyrEdidBlockEdid13:
        written = Edid13Block::InitBuffer(where, room);
        break;
    case VyrEdidBlockEdid14:
        written = Edid14Block::InitBuffer(where, room);
        break;
    case VyrEdidBlockDisplayIdBase:
    case VyrEdidBlockDisplayIdBase11:
        written = DisplayIDBlock::InitBaseBlockBuffer(where, room, 0x11);
        break;
    case VyrEdidBlockDisplayIdBase12:
        written = DisplayIDBlock::InitBaseBlockBuffer(where, room, 0x12);
        break;
    case VyrEdidBlockCea:
    case VyrEdidBlockDiExt:
    case VyrEdidBlockDisplayIdExtension:
    case VyrEdidBlockVtb:
        // An extension needs a first block to announce it.
        extension = m_baseBlockItem != nullptr;
        if (!extension)
            break;
        // Behind a DisplayID base section only its extension sections may follow, where a reader
        // finds them.
        if (m_firstKind == VyrEdidBlockKind::DisplayIdBase) {
            if (refusedAfterDisplayIdBase(kind))
                return;
            if (where && m_bytes && where >= m_bytes && where < m_bytes + ImageSize) {
                const unsigned int start = sectionPlace(static_cast<unsigned int>(where - m_bytes));
                where = m_bytes + start;
                room = ImageSize - start;
            }
        }
        if (where && room >= VyrEdidBlockRecogniser::ExtensionSize && m_bytes && where >= m_bytes
            && where < m_bytes + ImageSize) {
            const auto start = static_cast<unsigned int>(where - m_bytes);
            if (m_firstKind == VyrEdidBlockKind::DisplayIdBase && refusedForKeptBytes(start))
                return;
            if (refusedForBytesBehind(kind, start))
                return;
        }
        if (m_firstKind == VyrEdidBlockKind::DisplayIdBase) {
            // Behind a DisplayID base section: an extension section of its own, not wrapped in
            // an EDID extension block.
            if (where && room >= VyrEdidBlockRecogniser::ExtensionSize) {
                const auto start = static_cast<unsigned int>(where - m_bytes);
                // A section given in part there was never given whole: the new one takes its
                // place, and its bytes go.
                if (sectionGivenInPartAt(start)) {
                    std::memset(where, 0, m_imageLength - start);
                    m_imageLength = start;
                }
                // The section takes the base section's version: a reader reads them as one.
                const unsigned char version = m_bytes ? m_bytes[0] : 0x11;
                std::memset(where, 0, VyrEdidBlockRecogniser::ExtensionSize);
                written = DisplayIDBlock::InitExtBlockBuffer(where, room, version, true);
            }
        } else if (kind == VyrEdidBlockCea)
            written = CeaExtBlock::InitBuffer(where, room);
        else if (kind == VyrEdidBlockDiExt)
            written = DiExtBlock::InitBuffer(where, room);
        else if (kind == VyrEdidBlockDisplayIdExtension) {
            // Behind an EDID's DisplayID block the new one takes the first one's version: a
            // reader reads them as one structure.
            const unsigned int first = displayIdBlocks().section;
            const unsigned int version =
                first ? unsigned{m_bytes[first + DisplayIDLayout::VersionByte]} : 0x11u;
            written = DisplayIDBlock::InitExtBlockBuffer(where, room, version, false);
        } else
            written = EdidExtVtb::InitBuffer(where, room);
        break;
    case VyrEdidBlockNone:
        break;
    }
    // The first block announces the new extension. Where blocks were never given, the new one
    // takes their place: the first block announces the blocks the image holds and the new one.
    if (written && extension) {
        m_baseBlockItem->SetNumberOfExtentions(
            neverGiven > 0 ? held : m_baseBlockItem->GetNumberOfExtentions() + 1);
        // A block map names the new block, where a block was recorded last.
        unsigned char *map = blockMap();
        if (map && where == m_bytes + blockOffset(m_blockCount))
            followBlockMap(map, m_blockCount, false);
    }
    if (written && m_bytes && where >= m_bytes && where < m_bytes + ImageSize) {
        // The new block is the EDID's from now on, whatever the display gave.
        const unsigned int start = static_cast<unsigned int>(where - m_bytes);
        const VyrEdidRecognisedBlock added =
            extension ? VyrEdidBlockRecogniser::extension(m_bytes, start, ImageSize)
                      : VyrEdidBlockRecogniser::first(where, ImageSize - start);
        m_imageLength = qMax(m_imageLength, qMin(ImageSize, start + added.size()));
        // What its controls offer besides their ranges is what it holds now.
        m_asRead.added(extension ? m_blockCount : 0);
    }
    if (written && extension)
        countDisplayIdBlocks();
    rebuildBlocks();
    if (written && extension && neverGiven > 0)
        tellHeldBlocks(neverGiven, missing);
}

// The name "Add Block" offers for an extension kind.
static QString extensionName(VyrEdidBlockTypes kind)
{
    switch (kind) {
    case VyrEdidBlockCea:
        return VyrEdidMainItem::tr("EDID CEA Ext Block");
    case VyrEdidBlockDiExt:
        return VyrEdidMainItem::tr("EDID DI Ext Block");
    case VyrEdidBlockDisplayIdExtension:
        return VyrEdidMainItem::tr("DID Ext Block");
    default:
        return VyrEdidMainItem::tr("EDID VTB Ext Block");
    }
}

bool VyrEdidMainItem::refusedAfterDisplayIdBase(VyrEdidBlockTypes kind)
{
    if (kind == VyrEdidBlockDisplayIdExtension)
        return false;
    tellRefusal(tr("%1 refused: the first block is a DisplayID base section, "
                   "which only DisplayID extension sections may follow")
                    .arg(extensionName(kind)));
    return true;
}

void VyrEdidMainItem::on_removeBlock(uint index)
{
    if (isDetached())
        return;
    // A value typed into an editor without Enter lands on its own block before blocks move.
    commitPendingEdit();
    if (m_blockCount == 0 || index >= m_blockCount || !m_bytes)
        return;
    // The first block can be removed only while it is the only one.
    if (index == 0 && m_blockCount > 1)
        return;
    // Bytes the tree shows as kept behind a DisplayID section go with the block that holds them,
    // as the status bar and the log say.
    const QString kept = keptBytesOf(index);
    const QTreeWidgetItem *removed = child(static_cast<int>(index));
    const QString title = removed ? removed->text(VyrEdidColumn::Property) : QString();
    if (index == 0) {
        // Without its first block nothing of the image means anything: the bytes behind it go
        // too, and the tree says which.
        const QString behind = bytesBehindBlocks(m_blocksEnd, ImageSize);
        const bool displayId = m_firstKind == VyrEdidBlockKind::DisplayIdBase;
        std::memset(m_bytes, 0, ImageSize);
        // What the image holds now is the user's alone: nothing of it was left out.
        m_cutByImage = false;
        m_asRead.removed(index);
        rebuildBlocks();
        if (displayId)
            tellKeptBytesRemoved(title, behind);
        else
            tellBytesBehindRemoved(title, behind);
        return;
    }
    // An EDID extension block (tag 0x70) holds the kept bytes inside its own 128 bytes, which
    // the user removes. Behind a stand-alone extension section they are a section of their own
    // that the section's block of 128 bytes only covers: they stay, and the removal is refused.
    if (!kept.isEmpty() && m_firstKind == VyrEdidBlockKind::DisplayIdBase) {
        tellRefusal(tr("Removing %1 refused: bytes %2 after its DisplayID "
                       "section hold data of their own and are kept.")
                        .arg(title, kept));
        return;
    }
    if (m_firstKind == VyrEdidBlockKind::DisplayIdBase && refusedForSavedBytes(index, title))
        return;
    const unsigned int neverGiven = blocksNeverGiven();
    const VyrEdidMissingBlocks::Why missing = m_missing.why;
    const unsigned int announced = m_baseBlockItem ? m_baseBlockItem->GetNumberOfExtentions() : 0;
    const unsigned int extensions = extensionsAfterRemoval();
    m_imageLength = lengthAfterRemoval(index);
    removeBlockBytes(m_bytes, index);
    // Blocks never given are no longer announced either: the first block announces the blocks
    // left. An EDID longer than the image still announces those that did not fit.
    if (m_baseBlockItem && (neverGiven > 0 || announced > 0))
        m_baseBlockItem->SetNumberOfExtentions(extensions);
    // A block map in front of the removed block names the blocks behind it at their new places.
    followBlockMap(blockMap(), index, true);
    countDisplayIdBlocks();
    m_asRead.removed(index);
    VyrEdidRows::removing(child(static_cast<int>(index)));
    rebuildBlocks();
    tellKeptBytesRemoved(title, kept);
    if (neverGiven > 0)
        tellHeldBlocks(neverGiven, missing);
}

unsigned int VyrEdidMainItem::extensionsAfterRemoval()
{
    if (!m_baseBlockItem)
        return 0;
    const unsigned int announced = m_baseBlockItem->GetNumberOfExtentions();
    if (blocksNeverGiven() > 0)
        return blocksInImage() - 2;
    return announced > 0 ? announced - 1 : 0;
}

unsigned int VyrEdidMainItem::lengthAfterRemoval(unsigned int index) const
{
    // Bytes behind the blocks that are not zero keep the EDID as long as it was.
    if (!bytesBehindBlocks(m_heldEnd, ImageSize).isEmpty())
        return m_imageLength;
    const unsigned int length = m_blockOffsets[index + 1] - m_blockOffsets[index];
    return m_imageLength - qMin(m_imageLength, length);
}

void VyrEdidMainItem::removeBlockBytes(unsigned char *image, unsigned int index) const
{
    // The blocks behind the removed one move down, and a section given in part behind them
    // that a DisplayID base section holds. Bytes behind them that are not zero (kept behind a
    // DisplayID base section's extension sections, or in the room of a block never given) stay
    // where they are: only the blocks in front of them move. Where there are none, the bytes the
    // move leaves behind are no longer the EDID's.
    const unsigned int start = m_blockOffsets[index];
    const unsigned int end = m_blockOffsets[index + 1];
    const unsigned int length = end - start;
    const bool bytesBehind = !bytesBehindBlocks(m_heldEnd, ImageSize).isEmpty();
    const unsigned int stop = bytesBehind ? qMax(end, m_heldEnd) : ImageSize;
    std::memmove(image + start, image + end, stop - end);
    std::memset(image + stop - length, 0, length);
}

// Where a save of image, whose first length bytes are the EDID, ends: behind its blocks and the
// bytes a DisplayID base section keeps behind them (what the file writers write).
static unsigned int savedEnd(const std::array<unsigned char, VyrEdidMainItem::ImageSize> &image,
                             unsigned int length)
{
    // The block objects take a writable buffer: they read a copy.
    std::array<unsigned char, VyrEdidMainItem::ImageSize> copy = image;
    const std::vector<VyrEdidRecognisedBlock> blocks =
        VyrEdidBlockRecogniser::recognise(copy.data(), length);
    return qMin(VyrEdidBlockRecogniser::keptEnd(copy.data(), length, blocks), length);
}

bool VyrEdidMainItem::refusedForSavedBytes(unsigned int index, const QString &title)
{
    // A base section keeps the bytes behind its extension sections up to where it could grow,
    // which lies one section nearer with every section it holds fewer: bytes no section holds
    // that the save writes now could fall behind that end.
    std::array<unsigned char, ImageSize> after{};
    std::memcpy(after.data(), m_bytes, ImageSize);
    const unsigned int before = savedEnd(after, m_imageLength);
    const unsigned int length = lengthAfterRemoval(index);
    removeBlockBytes(after.data(), index);
    after[DisplayIDLayout::ExtensionCountByte] =
        static_cast<unsigned char>(extensionsAfterRemoval());
    const unsigned int end = savedEnd(after, length);
    unsigned int first = before;
    unsigned int last = before;
    for (unsigned int i = end; i < before; ++i) {
        if (after[i] != 0) {
            first = qMin(first, i);
            last = i;
        }
    }
    if (first == before)
        return false;
    tellRefusal(tr("Removing %1 refused: bytes %2-%3, which no section holds, are kept where "
                   "they are, and the DisplayID base section would no longer save them.")
                    .arg(title)
                    .arg(first)
                    .arg(last));
    return true;
}

void VyrEdidMainItem::tellKeptBytesRemoved(const QString &title, const QString &kept)
{
    auto *tree = qobject_cast<VyrEdidInfoTree *>(treeWidget());
    if (kept.isEmpty() || !tree || isDetached())
        return;
    tree->tellImageNote(
        tr("%1 removed, and with it bytes %2 after its DisplayID section, which held data of "
           "their own.")
            .arg(title, kept));
}

void VyrEdidMainItem::tellBytesBehindRemoved(const QString &title, const QString &behind)
{
    auto *tree = qobject_cast<VyrEdidInfoTree *>(treeWidget());
    if (behind.isEmpty() || !tree || isDetached())
        return;
    tree->tellImageNote(
        tr("%1 removed, and with it bytes %2 behind it, which no block held.").arg(title, behind));
}

void VyrEdidMainItem::tellHeldBlocks(unsigned int dropped, VyrEdidMissingBlocks::Why missing)
{
    auto *tree = qobject_cast<VyrEdidInfoTree *>(treeWidget());
    if (!tree || isDetached())
        return;
    const unsigned int announced = announcedBlocks();
    const QString held =
        announced <= 1
            ? tr("The first block now announces no extension block, as the image holds none")
            : tr("The first block now announces the %1 blocks the image holds").arg(announced);
    const bool notFound = missing == VyrEdidMissingBlocks::Why::NotFound;
    const QString never =
        dropped == 1
            ? (notFound ? tr("the one block not found where it should start is no longer "
                             "announced.")
                        : tr("the one block the display never gave is no longer announced."))
            : (notFound ? tr("the %1 blocks not found where they should start are no longer "
                             "announced.")
                        : tr("the %1 blocks the display never gave are no longer announced."))
                  .arg(dropped);
    tree->tellImageNote(held + QStringLiteral(": ") + never);
}

unsigned int VyrEdidMainItem::sectionPlace(unsigned int end) const
{
    const DisplayIDBlock *last = m_blockCount > 1 ? displayIdSection(m_blockCount - 1) : nullptr;
    if (!last || last->IsBaseBlock() || end != blockOffset(m_blockCount))
        return end;
    const unsigned int start = blockOffset(m_blockCount - 1);
    const unsigned int section = last->GetDIDBlockSize();
    const unsigned int block = end - start;
    // A block of 128 bytes, or the section alone: the next one follows it.
    if (block >= VyrEdidBlockRecogniser::ExtensionSize || block <= section)
        return end;
    return start + section;
}

bool VyrEdidMainItem::refusedForKeptBytes(unsigned int start)
{
    const unsigned int end = start + VyrEdidBlockRecogniser::ExtensionSize;
    const auto overlaps = [start, end](const DisplayIDBlock::KeptBytes &kept) {
        return kept.length > 0 && kept.start < end && kept.start + kept.length > start;
    };
    DisplayIDBlock *base = displayIdSection(0);
    DisplayIDBlock *last = m_blockCount > 1 ? displayIdSection(m_blockCount - 1) : nullptr;
    DisplayIDBlock::KeptBytes kept = base ? base->keptBytes() : DisplayIDBlock::KeptBytes();
    if (!overlaps(kept) && last)
        kept = last->keptBytes();
    if (!overlaps(kept))
        return false;
    tellRefusal(tr("%1 refused: it needs the %2 bytes from byte %3, and bytes %4-%5 after "
                   "the DisplayID section hold data of their own and are kept.")
                    .arg(tr("DID Ext Block"))
                    .arg(VyrEdidBlockRecogniser::ExtensionSize)
                    .arg(start)
                    .arg(kept.start)
                    .arg(kept.start + kept.length - 1));
    return true;
}

// E-EDID: the tag byte of an extension block of a kind the editor reads (CTA-861, VTB-EXT,
// DI-EXT, DisplayID) or of a block map.
static bool isExtensionTag(unsigned char tag)
{
    constexpr unsigned char CtaTag = 0x02;
    return tag == CtaTag || tag == EdidExtVtb::Tag || tag == DiExtBlock::Tag
           || tag == DisplayIDBlock::EdidExtensionTag || tag == BlockMapTag;
}

bool VyrEdidMainItem::refusedForBytesBehind(VyrEdidBlockTypes kind, unsigned int start)
{
    const unsigned int end = qMin(ImageSize, start + VyrEdidBlockRecogniser::ExtensionSize);
    const QString behind = bytesBehindBlocks(start, end);
    if (behind.isEmpty())
        return false;
    // A read that ended inside an EDID extension block gave part of a block the new one takes the
    // place of, as it takes the place of every block never given.
    const bool givenInPart = m_firstKind != VyrEdidBlockKind::DisplayIdBase && start >= m_blocksEnd
                             && start < m_imageLength && m_imageLength < end
                             && isExtensionTag(m_bytes[start]);
    if (givenInPart || sectionGivenInPartAt(start))
        return false;
    // A read of more bytes than the EDID holds may wrap around and give its blocks again behind
    // them: a block that is an exact copy of one in front of it holds nothing of its own.
    const unsigned int size = VyrEdidBlockRecogniser::ExtensionSize;
    bool copy = false;
    if (m_firstKind != VyrEdidBlockKind::DisplayIdBase && start >= m_blocksEnd && start % size == 0
        && end - start == size) {
        for (unsigned int earlier = 0; earlier < start && !copy; earlier += size)
            copy = std::memcmp(m_bytes + earlier, m_bytes + start, size) == 0;
    }
    if (copy)
        return false;
    tellRefusal(tr("%1 refused: it needs the %2 bytes from byte %3, and bytes %4, which no block "
                   "holds, are kept.")
                    .arg(extensionName(kind))
                    .arg(VyrEdidBlockRecogniser::ExtensionSize)
                    .arg(start)
                    .arg(behind));
    return true;
}

unsigned int VyrEdidMainItem::wrappedDisplayIdSection(unsigned int start) const
{
    using namespace DisplayIDLayout;
    if (!m_bytes || start + ExtensionBlockBytes > ImageSize
        || m_bytes[start] != DisplayIDBlock::EdidExtensionTag)
        return 0;
    // DisplayID 1.x and 2.x sections share their header: version, length, product type (2.x:
    // primary use case), extension count. The section and its checksum lie inside the block.
    const unsigned int section = start + WrappedSectionByte;
    const unsigned int major = unsigned{m_bytes[section + VersionByte]} >> 4u;
    if ((major != 1 && major != 2)
        || m_bytes[section + LengthByte] > DisplayIDBlock::PaddedExtensionLength)
        return 0;
    return section;
}

unsigned int VyrEdidMainItem::displayIdCount(unsigned int section) const
{
    return m_bytes[section + DisplayIDLayout::ExtensionCountByte];
}

VyrEdidMainItem::DisplayIdBlocks VyrEdidMainItem::displayIdBlocks() const
{
    DisplayIdBlocks found;
    const bool edid =
        m_firstKind == VyrEdidBlockKind::Edid13 || m_firstKind == VyrEdidBlockKind::Edid14;
    if (!edid || !m_bytes)
        return found;
    // The blocks a save writes, found anew: an add or a removal has just moved them. The block
    // objects take a writable buffer: they read a copy.
    std::array<unsigned char, ImageSize> copy{};
    std::memcpy(copy.data(), m_bytes, ImageSize);
    const std::vector<VyrEdidRecognisedBlock> blocks =
        VyrEdidBlockRecogniser::recognise(copy.data(), m_imageLength);
    for (std::size_t i = 1; i < blocks.size(); ++i) {
        const unsigned int start = blocks[i].offset;
        if (found.section != 0) {
            // A reader counts every DisplayID block (tag 0x70) behind the first one.
            if (m_bytes[start] == DisplayIDBlock::EdidExtensionTag)
                ++found.behind;
        } else {
            found.section = wrappedDisplayIdSection(start);
        }
    }
    return found;
}

bool VyrEdidMainItem::sectionGivenInPartAt(unsigned int start) const
{
    return m_firstKind == VyrEdidBlockKind::DisplayIdBase && m_bytes && start == m_blocksEnd
           && start < m_heldEnd && m_heldEnd <= m_imageLength
           && VyrEdidBlockRecogniser::sectionGivenInPart(m_bytes + start, m_imageLength - start)
                  != 0;
}

void VyrEdidMainItem::countDisplayIdBlocks()
{
    // The first DisplayID section of an EDID counts the DisplayID blocks behind it in its
    // extension count byte, as a base section counts its extension sections: after a block is
    // added or removed it counts those the image holds, whatever it counted before, so that a
    // saved file never contradicts it. Blocks of an EDID longer than the image that did not fit
    // into it are in no saved file.
    const DisplayIdBlocks found = displayIdBlocks();
    if (found.section == 0)
        return;
    const unsigned int count = qMin(found.behind, DisplayIDBlock::MaxExtensionCount);
    if (displayIdCount(found.section) != count)
        writeDisplayIdCount(found.section, count);
}

void VyrEdidMainItem::writeDisplayIdCount(unsigned int section, unsigned int count)
{
    using namespace DisplayIDLayout;
    m_bytes[section + ExtensionCountByte] = static_cast<unsigned char>(count);
    // The section's checksum ends its header and data blocks; the EDID block's ends the block.
    const unsigned int end = section + HeaderBytes + m_bytes[section + LengthByte];
    m_bytes[end] = DataBlock::computeOneByteCheckSum(m_bytes + section, end - section);
    const unsigned int block = section - WrappedSectionByte;
    m_bytes[block + WrappedChecksumByte] =
        DataBlock::computeOneByteCheckSum(m_bytes + block, WrappedChecksumByte);
}

QString VyrEdidMainItem::bytesBehindBlocks(unsigned int from, unsigned int to) const
{
    if (!m_bytes)
        return QString();
    from = qMax(from, m_blocksEnd);
    to = qMin(to, ImageSize);
    unsigned int first = to;
    unsigned int last = to;
    for (unsigned int i = from; i < to; ++i) {
        if (m_bytes[i] != 0) {
            if (first == to)
                first = i;
            last = i;
        }
    }
    return first == to ? QString() : QStringLiteral("%1-%2").arg(first).arg(last);
}

DisplayIDBlock *VyrEdidMainItem::displayIdSection(unsigned int index) const
{
    if (index >= m_blockCount || index >= m_blocks.size())
        return nullptr;
    return dynamic_cast<DisplayIDBlock *>(m_blocks[index].get());
}

QString VyrEdidMainItem::keptBytesOf(unsigned int index) const
{
    const DisplayIDBlock *section = displayIdSection(index);
    if (!section)
        return QString();
    const DisplayIDBlock::KeptBytes kept = section->keptBytes();
    // A base section keeps them behind its extension sections; an extension section inside its
    // own block.
    const unsigned int start = blockOffset(index);
    const unsigned int end = index == 0 ? ImageSize : blockOffset(index + 1);
    if (kept.length == 0 || kept.start < start || kept.start >= end)
        return QString();
    return QStringLiteral("%1-%2").arg(kept.start).arg(kept.start + kept.length - 1);
}

unsigned char *VyrEdidMainItem::blockMap() const
{
    constexpr unsigned int Block = VyrEdidBlockRecogniser::ExtensionSize;
    const bool edid =
        m_firstKind == VyrEdidBlockKind::Edid13 || m_firstKind == VyrEdidBlockKind::Edid14;
    if (!edid || !m_bytes || m_blockCount < 2 || blockOffset(1) != Block
        || blockOffset(2) != 2 * Block || m_bytes[Block] != BlockMapTag)
        return nullptr;
    return m_bytes + Block;
}

void VyrEdidMainItem::followBlockMap(unsigned char *map, unsigned int block, bool removed)
{
    constexpr unsigned int Block = VyrEdidBlockRecogniser::ExtensionSize;
    if (!map || block < FirstMappedBlock || block > LastMappedBlock)
        return;
    // Entry of block b: map byte b - 1.
    unsigned char *entry = map + (block - 1);
    if (removed) {
        std::memmove(entry, entry + 1, LastMappedBlock - block);
        map[LastMappedBlock - 1] = 0;
    } else {
        *entry = m_bytes[blockOffset(block)];
    }
    // Blocks the first block no longer announces (those never given) are named no more.
    const unsigned int announced = m_baseBlockItem ? m_baseBlockItem->GetNumberOfExtentions() : 0;
    for (unsigned int b = std::max(announced + 1, FirstMappedBlock); b <= LastMappedBlock; ++b)
        map[b - 1] = 0;
    map[Block - 1] = DataBlock::computeOneByteCheckSum(map, Block - 1);
}
