/*
 * Carries out the resizing writes of the text data blocks. A length change is checked first: a
 * shrink against the bytes kept behind the sections, a growth against the section's free bytes,
 * its length limit and the payload limit. Only then does the write run, and the payload length
 * afterward confirms it. The rows are notified only after that, and the section is rebuilt when
 * the length really moved. The file also turns a byte buffer into its Latin-1 text.
 */
#include "vyrdidresizingitem.h"

#include "model/displayid/displayidblock.h"

#include <QDebug>

#include <algorithm>

bool VyrDIDResizingItem::writeResized(int delta, const std::function<void()> &write,
                                      const QString &what)
{
    // Without a model, or once detached, nothing is written and the edit counts as refused, with
    // no message.
    if (!m_model || isDetached())
        return false;
    // The sections behind a section that another follows directly move down as it shrinks: bytes
    // the base section keeps behind them stay where they are, inside what it saves.
    unsigned first = 0;
    unsigned last = 0;
    // Only a shrink is checked here, by its size in bytes (delta -3 asks about 3 bytes); first and
    // last receive the kept byte range the message names.
    if (delta < 0 && m_model->ShrinkLeavesKeptOut(unsigned(-delta), &first, &last)) {
        tellRefusal(tr("%1 refused: the sections behind this one would move %n byte(s) nearer, "
                       "and bytes %2-%3, which no section holds, are kept where they are: the "
                       "DisplayID base section would no longer save them.",
                       nullptr, -delta)
                        .arg(what)
                        .arg(first)
                        .arg(last));
        return false;
    }
    // The length before the write, to compare with the length after it, since the model may leave
    // a write undone without saying so.
    const unsigned before = payloadLength();
    DisplayID_Section_Header section;
    m_model->GetSectionHeader(&section);
    // A shrink or no change always passes this test; a growth must pass all three limits, e.g.
    // delta 5 with 4 free bytes fails on the first.
    const bool fits =
        delta <= 0
        || (unsigned(delta) <= m_model->GetNumOfAvailableBytes()
            && section.sectionLength + unsigned(delta) <= DisplayIDBlock::MaxSectionLength
            && before + unsigned(delta) <= 255);
    if (fits)
        write();
    // A write that ran is still refused when the length did not move by exactly delta, e.g. before
    // 10, delta 3, after 10.
    if (!fits || int(payloadLength()) - int(before) != delta) {
        qWarning() << "DisplayID data block" << m_index << "not resized by" << delta;
        QString text =
            tr("%1 refused: the section has no room for %n more byte(s).", nullptr, delta)
                .arg(what);
        // The reason about kept bytes is only looked for on a growth.
        const QString reason = delta > 0 ? keptBytesReason(m_model, unsigned(delta)) : QString();
        if (!reason.isEmpty())
            text += QLatin1Char(' ') + reason;
        tellRefusal(text);
        return false;
    }
    // Rows hear of the change on every accepted write; the rebuild, which renews byte locations,
    // is only needed when the length moved.
    NotifyAtDataChanged();
    if (delta != 0)
        rebuildSection();
    return true;
}

QString VyrDIDResizingItem::latin1Text(const quint8 *bytes, unsigned length)
{
    // The search is bounded by length, so a payload without a zero byte yields all length bytes as
    // text.
    const auto *end = std::find(bytes, bytes + length, quint8(0));
    return QString::fromLatin1(reinterpret_cast<const char *>(bytes), int(end - bytes));
}
