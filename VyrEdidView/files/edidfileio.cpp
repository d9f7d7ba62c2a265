#include "edidfileio.h"

#include "model/bits.h"
#include "vyrfilekind.h"
#include "vyrreplacedfile.h"

#include <QFile>
#include <QRegularExpression>
#include <QTextStream>

#include <sys/stat.h>

namespace {

// Opens file and writes content into it; false with the system's reason otherwise.
bool writeContent(QFileDevice &file, const QByteArray &content, QString *reason)
{
    if (!file.open(QIODevice::WriteOnly)) {
        *reason = file.errorString();
        return false;
    }
    return vyrWriteFlushed(file, content, reason);
}

// Writes content as the file's new contents; false with the system's reason otherwise. notKept
// receives what the new file did not keep of the old one (vyrKeepAccess).
bool replaceFile(const QString &fileName, const QByteArray &content, QString *reason,
                 QString *notKept)
{
    // A device is written to in place: a new file in its place would remove it.
    struct stat target;
    if (::stat(QFile::encodeName(fileName).constData(), &target) == 0
        && (S_ISCHR(target.st_mode) || S_ISBLK(target.st_mode))) {
        QFile device(fileName);
        return writeContent(device, content, reason);
    }
    // The new file first takes the old one's access; one that may not (the old owner cannot be
    // kept) is dropped. The content carries its own line ends, so the file is written as bytes.
    // The explicit flush matters: commit() does not see an error of the flush it makes itself,
    // and would then put a cut-off file in place of the old one. Without a commit the temporary
    // file is removed and the old file stays.
    VyrSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) {
        *reason = file.errorString();
        return false;
    }
    const VyrReplacedFile::KeptAccess kept = vyrKeepAccess(file, fileName);
    if (!kept.refusal.isEmpty()) {
        *reason = kept.refusal;
        return false;
    }
    *notKept = kept.notKept;
    if (!vyrWriteFlushed(file, content, reason))
        return false;
    if (file.commit())
        return true;
    *reason = file.errorString();
    return false;
}

} // namespace

EdidFileResult EdidFileIo::save(const QString &fileName, const QByteArray &content,
                                const QString &successTitle)
{
    QString reason;
    QString notKept;
    if (!replaceFile(fileName, content, &reason, &notKept))
        return failure(tr("Save Edid file"), tr("Failed to save file"), reason);
    EdidFileResult saved{true, VyrUiService::Icon::Information, successTitle,
                         tr("Edid saved to %1").arg(fileName), QString()};
    // The file is saved, but it grants less than the old one did, or another name of it still
    // holds the old contents: said below the saved line, as a warning.
    if (!notKept.isEmpty()) {
        saved.icon = VyrUiService::Icon::Warning;
        saved.text += QLatin1Char('\n') + tr("Not all of the old file was kept: %1.").arg(notKept);
    }
    return saved;
}

EdidFileResult EdidFileIo::withUnwrittenBlocks(EdidFileResult saved, const EdidBlockTable &table)
{
    using Kind = VyrEdidFirstBlockGiven::Kind;
    if (!saved.ok && table.blockCount == 0) {
        saved.text += QLatin1Char('\n');
        const VyrEdidFirstBlockGiven &first = table.first;
        switch (first.kind) {
        case Kind::DisplayId2:
            saved.text += tr("The first block is a DisplayID %1.%2 section, which the editor does "
                             "not read: there is no block to write.")
                              .arg(first.version >> 4)
                              .arg(first.version & 15u);
            break;
        case Kind::Nothing:
        case Kind::EdidBaseInPart:
            // No byte at all is fewer than an EDID base block's.
            saved.text += tr("The display gave %1 bytes, fewer than the %2 of the first block: "
                             "there is no whole block to write.")
                              .arg(table.length)
                              .arg(VyrEdidBlockRecogniser::ExtensionSize);
            break;
        case Kind::DisplayIdInPart:
            saved.text += tr("The display gave %1 bytes, fewer than the %2 of the first block, a "
                             "DisplayID section: there is no whole block to write.")
                              .arg(table.length)
                              .arg(first.size);
            break;
        case Kind::NoHeader:
            saved.text += tr("The first block has no EDID or DisplayID header: there is no block "
                             "to write.");
            break;
        }
        return saved;
    }
    if (!saved.ok || table.announcedBlocks <= table.blockCount)
        return saved;
    // The blocks left out are always the last ones: the image keeps the announced blocks from
    // the first one on, as far as they fit.
    const quint32 left = table.announcedBlocks - table.blockCount;
    saved.icon = VyrUiService::Icon::Warning;
    saved.text += QLatin1Char('\n');
    if (table.missing.why == VyrEdidMissingBlocks::Why::NotFound) {
        // Nothing was left out: the sections are in the file, only not as blocks.
        saved.text += tr("The EDID announces %1 blocks and the file holds %2 of them as blocks: "
                         "DisplayID sections start at bytes %3, not where the lengths of the "
                         "sections in front of them put them, and their bytes are written as they "
                         "are.")
                          .arg(table.announcedBlocks)
                          .arg(table.blockCount)
                          .arg(table.missing.placesText());
        return saved;
    }
    QString why;
    switch (table.missing.why) {
    case VyrEdidMissingBlocks::Why::LeftOut:
        why = left == 1 ? tr("it did not fit into the 512-byte image the EDID was read into")
                        : tr("they did not fit into the 512-byte image the EDID was read into");
        break;
    case VyrEdidMissingBlocks::Why::NotFound:
        break;
    case VyrEdidMissingBlocks::Why::NeverReceived:
        why = left == 1 ? tr("it was never received from the display")
                        : tr("they were never received from the display");
        break;
    }
    saved.text += (left == 1 ? tr("The last of the %1 blocks the EDID announces was not "
                                  "written: %2.")
                                   .arg(table.announcedBlocks)
                             : tr("The last %1 of the %2 blocks the EDID announces were not "
                                  "written: %3.")
                                   .arg(left)
                                   .arg(table.announcedBlocks))
                      .arg(why);
    return saved;
}

EdidFileResult EdidFileIo::loaded()
{
    return {true, VyrUiService::Icon::Information, QString(), QString(), QString()};
}

EdidFileResult EdidFileIo::failure(const QString &title, const QString &text, const QString &reason)
{
    return {false, VyrUiService::Icon::Critical, title, text, reason};
}

EdidFileResult EdidFileIo::noBlockToWrite()
{
    return failure(tr("Invalid EDID"), tr("A valid EDID with at least 1 block was not found"));
}

bool EdidFileIo::readLines(const QString &fileName, QStringList *lines)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    QTextStream in(&file);
    in.setCodec("UTF-8");
    while (!in.atEnd())
        lines->append(in.readLine());
    return true;
}

EdidFileResult EdidFileIo::readRecordLines(const QString &fileName, QStringList *lines)
{
    if (!readLines(fileName, lines))
        return failure(tr("Open Edid file"), tr("Failed to open file"));
    if (lines->isEmpty())
        return failure(tr("Open Edid file"), tr("Invalid File Format"));
    return loaded();
}

unsigned char EdidFileIo::hexByte(const QString &token)
{
    bool ok = false;
    const short value = token.toShort(&ok, 16);
    return ok ? static_cast<unsigned char>(static_cast<quint16>(value) & 0xFFu) : 0;
}

bool EdidFileIo::appendHexTokens(const QString &text, QByteArray *values, int limit)
{
    static const QRegularExpression word(QStringLiteral("\\w+"),
                                         QRegularExpression::UseUnicodePropertiesOption);
    QRegularExpressionMatchIterator tokens = word.globalMatch(text);
    while (tokens.hasNext()) {
        const QString token = tokens.next().captured();
        if (values->size() >= limit)
            return false;
        values->append(static_cast<char>(hexByte(token)));
    }
    return true;
}

QByteArray EdidFileIo::hexDigits(unsigned char byte)
{
    static const char digits[] = "0123456789ABCDEF";
    const char pair[2] = {digits[bits(byte, 7, 4)], digits[bits(byte, 3, 0)]};
    return QByteArray(pair, 2);
}
