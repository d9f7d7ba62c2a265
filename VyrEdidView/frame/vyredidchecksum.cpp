/*
 * Formats a block's stored checksum as text, marked with the computed value when the two differ,
 * and shows it on a label or a tree cell with a tooltip saying why. A section too short to hold
 * its checksum byte gets its own text and tooltip through cutText() and showCut().
 */
#include "vyredidchecksum.h"

#include <QCoreApplication>
#include <QLabel>
#include <QTreeWidgetItem>

namespace {

// Why a checksum is marked; empty for one that matches.
QString reason(unsigned stored, unsigned computed, const VyrEdidChecksum::Hex &hex)
{
    // The empty string also clears a tooltip left from an earlier mismatch.
    if (stored == computed)
        return QString();
    return QCoreApplication::translate(
               "VyrEdidChecksum",
               "The block's bytes need checksum %1; an edit of the block rewrites it.")
        .arg(hex(computed));
}

} // namespace

namespace VyrEdidChecksum {

QString twoDigits(unsigned value)
{
    // Pads to two digits in base 16, so 10 gives "0A"; a value above 255 simply gets more digits.
    return QStringLiteral("%1").arg(value, 2, 16, QLatin1Char('0')).toUpper();
}

QString text(unsigned stored, unsigned computed, const Hex &hex)
{
    if (stored == computed)
        return hex(stored);
    return QCoreApplication::translate("VyrEdidChecksum", "%1 (should be %2)")
        .arg(hex(stored), hex(computed));
}

void show(QLabel *label, unsigned stored, unsigned computed, const Hex &hex)
{
    if (!label)
        return;
    // The width the label had before its first mark.
    static const char *const NarrowWidth = "vyrChecksumNarrowWidth";
    // The width is saved on the first call only, so later calls can always return to it.
    if (!label->property(NarrowWidth).isValid())
        label->setProperty(NarrowWidth, label->maximumWidth());
    label->setText(text(stored, computed, hex));
    label->setToolTip(reason(stored, computed, hex));
    // A mismatch widens the label to its size hint so the "(should be …)" part is not cut off; a
    // match narrows it back to the saved width.
    label->setMaximumWidth(
        stored == computed ? label->property(NarrowWidth).toInt()
                           : qMax(label->property(NarrowWidth).toInt(), label->sizeHint().width()));
}

void show(QTreeWidgetItem *row, int column, unsigned stored, unsigned computed, const Hex &hex)
{
    if (!row)
        return;
    row->setText(column, text(stored, computed, hex));
    row->setToolTip(column, reason(stored, computed, hex));
}

QString cutText(unsigned held, unsigned needed)
{
    // The held count is %1 and the needed count is %2, e.g. held 128 and needed 243 read "128 of
    // 243".
    return QCoreApplication::translate("VyrEdidChecksum", "none (section cut: %1 of %2 bytes)")
        .arg(held)
        .arg(needed);
}

void showCut(QTreeWidgetItem *row, int column, unsigned held, unsigned needed)
{
    if (!row)
        return;
    row->setText(column, cutText(held, needed));
    // This tooltip gives needed first and held second, the reverse of cutText().
    row->setToolTip(column, QCoreApplication::translate(
                                "VyrEdidChecksum",
                                "The section's length calls for %1 bytes, but only %2 are there: "
                                "it has no checksum byte, and no sum is made.")
                                .arg(needed)
                                .arg(held));
}

} // namespace VyrEdidChecksum
