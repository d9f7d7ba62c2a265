/*
 * Gathers, per block family, the row titles that the code's own item classes and field tables
 * define, for the row walk's coverage check. Titles come from three sources: a row built with
 * throwaway arguments and read in its Property column, a per-code title function run over a range
 * of field codes, or a walk over the DisplayID field tables. Each builder returns CodeTables, and
 * codeTables joins them into one list. below gives the path form in which the check knows a row
 * that lies under another.
 */
#include "rowtitles.h"

#include "items/base/vyrediddescriptorsitem.h"
#include "items/base/vyrediddetiledtimingsubitem.h"
#include "items/base/vyredidrangelimititem.h"
#include "items/base/vyredidrangelimitsubitem.h"
#include "items/cea/CeaExtDataBlockAudioSubItem.h"
#include "items/cea/ceaextdatablockfieldsitem.h"
#include "items/cea/ceaextdatablockvshdmirows.h"
#include "items/diext/DiExtColorPropItems.h"
#include "items/diext/DiExtDataFormatItems.h"
#include "items/diext/DiExtDispCapItems.h"
#include "items/diext/DiExtDispDeviceItems.h"
#include "items/diext/DiExtGammaCarveItems.h"
#include "items/diext/DiExtGeneralInfoItems.h"
#include "items/diext/diextnames.h"
#include "items/displayid/didcelldata.h"
#include "items/vtb/vyredidcoordinatedtimingssectionitem.h"
#include "items/vtb/vyrediddetailedtimingssectionitem.h"
#include "items/vtb/vyredidstandardtimingsectionitem.h"
#include "model/base/edidbaselayout.h"
#include "model/cea/cealayout.h"
#include "model/diext/diextlayout.h"
#include "model/edidtypes.h"
#include "model/vtb/vtblayout.h"

#include <QCoreApplication>

namespace RowTitles {

namespace {

using RowJudge::Family;

// Makes a table with no pair titles. When under is empty, its rows may lie anywhere in the family.
CodeTable table(Family family, const QString &name, const QStringList &titles,
                const QString &under = {})
{
    return {family, name, under, titles, {}};
}

// The title of a row of class Row, as its constructor sets it.
template <typename Row, typename... Args> QString ownTitle(Args... args)
{
    // Reads the title straight after construction without calling InitItems, so it only suits
    // classes that set their title in the constructor.
    return Row(args...).text(VyrEdidColumn::Property);
}

// The non-empty titles of codes first to last.
template <typename Title> QStringList titlesOf(unsigned first, unsigned last, Title title)
{
    QStringList titles;
    for (unsigned code = first; code <= last; ++code) {
        const QString text = title(code);
        // An empty text means the code gives no title and is skipped. A title shared by several
        // codes is kept once, at the place of its first code.
        if (!text.isEmpty() && !titles.contains(text))
            titles << text;
    }
    return titles;
}

// The title a row of class Row gives itself when it is built (its InitItems()).
template <typename Row, typename... Args> QString rowTitle(Args... args)
{
    Row row(args...);
    // InitItems has to run before the read, because these classes set their title there rather
    // than in the constructor.
    row.InitItems();
    return row.text(VyrEdidColumn::Property);
}

template <typename Record>
CodeTable ceaFamily(const char *name, const CeaFieldFamily<Record> &family)
{
    QStringList titles;
    // Each label is translated in the family's own context, so the title matches what its row
    // shows. The family's translated title becomes the row the table lies under.
    for (int i = 0; i < family.count; ++i)
        titles << QCoreApplication::translate(family.context, family.rows[i].label);
    return table(Family::Cea, QLatin1String(name), titles,
                 QCoreApplication::translate(family.context, family.title));
}

QList<CodeTable> diExtTables()
{
    // Runs a section's title function over every code from 0 to DiExtFieldGammaRedPoint. Codes
    // that the function leaves untitled are dropped by titlesOf.
    const auto all = [](QString (*title)(unsigned)) {
        return titlesOf(0, DiExtFieldGammaRedPoint, title);
    };
    // Each section's titles below the section's row.
    return {
        table(Family::DiExt, QStringLiteral("general information"),
              all(DiExtNames::generalInfoTitle), ownTitle<DiExtGeneralInfoItems>(nullptr, nullptr)),
        table(Family::DiExt, QStringLiteral("data format"), all(DiExtNames::dataFormatTitle),
              ownTitle<DiExtDataFormatItems>(nullptr, nullptr)),
        table(Family::DiExt, QStringLiteral("display device"), all(DiExtNames::displayDeviceTitle),
              ownTitle<DiExtDispDeviceItems>(nullptr, nullptr)),
        table(Family::DiExt, QStringLiteral("display capabilities"),
              all(DiExtNames::displayCapsTitle), ownTitle<DiExtDispCapItems>(nullptr, nullptr)),
        table(Family::DiExt, QStringLiteral("colour and luminance"),
              all(DiExtNames::colorPropertiesTitle),
              ownTitle<DiExtColorPropItems>(nullptr, nullptr)),
        table(Family::DiExt, QStringLiteral("gamma"), all(DiExtNames::gammaTitle),
              ownTitle<DiExtGammaCarveItems>(nullptr, nullptr))};
}

// The detailed timing's rows but its two flag rows, which take their titles from the sync kind
// the timing holds (the base block's table names them by those titles).
QStringList detailedTimingTitles()
{
    QStringList titles = titlesOf(0, DtdFieldCount - 1, VyrEdidDetiledTimingSubItem::fieldLabel);
    // removeOne is enough here, because titlesOf has already kept each title only once.
    titles.removeOne(VyrEdidDetiledTimingSubItem::fieldLabel(DtdFlag1));
    titles.removeOne(VyrEdidDetiledTimingSubItem::fieldLabel(DtdFlag2));
    return titles;
}

QList<CodeTable> vtbTables()
{
    // The three section rows are built with VtbWholeList, 0 and nullptr just to read their titles.
    // This table has no under, so they may stand anywhere in the VTB family.
    return {table(Family::Vtb, QStringLiteral("lists"),
                  {ownTitle<VyrEdidDetailedTimingsSectionItem>(VtbWholeList, 0u, nullptr),
                   ownTitle<VyrEdidCoordinatedTimingsSectionItem>(VtbWholeList, 0u, nullptr),
                   ownTitle<VyrEdidStandardTimingSectionItem>(VtbWholeList, 0u, nullptr)}),
            table(Family::Vtb, QStringLiteral("detailed timing"), detailedTimingTitles())};
}

QList<CodeTable> ceaTables()
{
    // Builds an HDMI vendor row for each code from CeaFieldHdmiVsdb to CeaFieldHdmiVic and keeps
    // the titles those rows give themselves.
    const QStringList hdmi = titlesOf(CeaFieldHdmiVsdb, CeaFieldHdmiVic, [](unsigned code) {
        return rowTitle<CeaExtDataBlockVSHDMIRow>(code, 0u, nullptr, nullptr, 0u);
    });
    const QStringList audio =
        titlesOf(CeaFieldAudioFormat, CeaFieldAudioDepth24, [](unsigned code) {
            return rowTitle<CeaExtDataBlockAudioSubItem>(code, 0u, 0u, nullptr, nullptr);
        });
    return {table(Family::Cea, QStringLiteral("HDMI vendor block"), hdmi),
            table(Family::Cea, QStringLiteral("short audio descriptor"), audio),
            ceaFamily("speaker allocation", CeaSpeakerAllocationFields),
            ceaFamily("video capability", CeaVideoCapabilityFields),
            ceaFamily("colorimetry", CeaColorimetryFields)};
}

QList<CodeTable> baseTables()
{
    QStringList kinds;
    // Names every descriptor kind after DescriptorUnknown, up to and including
    // DescriptorEstablishedTimingsIII.
    for (quint32 id = DescriptorUnknown + 1; id <= DescriptorEstablishedTimingsIII; ++id)
        kinds << VyrEdidDescriptorsItem::getDescriptorName(static_cast<DescriptorID>(id));
    // The CVT blanking and scaling flags (byte 15 bits 4-3, byte 16 bits 7-4) have titles and
    // bytes but, by design, no row: their values are kept as they are.
    QStringList ranges =
        titlesOf(0, EdidRangeStandardBlanking - 1, VyrEdidRangeLimitSubItem::fieldLabel);
    // Together with the line above, this covers every code except those from
    // EdidRangeStandardBlanking to EdidRangeVStretch inclusive.
    ranges += titlesOf(EdidRangeVStretch + 1, EdidRangeFieldCount - 1,
                       VyrEdidRangeLimitSubItem::fieldLabel);
    // The range-limit rows lie under the title of a range limit item built with 1u.
    return {table(Family::Base, QStringLiteral("range limits"), ranges,
                  ownTitle<VyrEdidRangeLimitItem>(1u, nullptr)),
            table(Family::Base, QStringLiteral("detailed timing"), detailedTimingTitles()),
            table(Family::Base, QStringLiteral("descriptor kinds"), kinds)};
}

QList<CodeTable> displayIdTables()
{
    QList<CodeTable> tables;
    for (const DidFieldTable *table : didFieldTables()) {
        // One table for each DisplayID field table, named by its context and with no under.
        CodeTable titles{Family::DisplayId, QLatin1String(table->context()), {}, {}, {}};
        for (const DidFieldRow &row : *table) {
            const QString title = table->label(row.field);
            // A title used by several rows is listed once. A row of Pair shape also adds its title
            // to pairs.
            if (!titles.titles.contains(title))
                titles.titles << title;
            if (row.shape == DidFieldRow::Shape::Pair)
                titles.pairs << title;
        }
        tables.append(titles);
    }
    return tables;
}

} // namespace

QString below(const QString &above, const QString &title)
{
    // For example, below("A", "B") gives "A > B".
    return above + QStringLiteral(" > ") + title;
}

QList<CodeTable> codeTables()
{
    // The tables come in family order: base, CEA, DisplayID, DI-EXT, then VTB.
    return baseTables() + ceaTables() + displayIdTables() + diExtTables() + vtbTables();
}

} // namespace RowTitles
