// The settings files' format and their one path (vyrinisettings.h, vyrinitext.h,
// vyrsettingsstore.h, vyrfilelock.h): the text it writes is the text QSettings::IniFormat
// writes, it reads any text as QSettings::IniFormat reads it, a write holds the file's lock from
// before it reads the file until the new one is in place, and a write that fails leaves the old
// file as it was.
#include "badfiles.h"
#include "fulldisk.h"
#include "lockholder.h"
#include "ownedfile.h"
#include "settingsfault.h"
#include "testskip.h"
#include "vyrfilekind.h"
#include "vyrfilelock.h"
#include "vyrinisettings.h"
#include "vyrinitext.h"
#include "vyrreplacedfile.h"
#include "vyrsettingsstore.h"
#include "vyrtestutil.h"

#include <QDataStream>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QPoint>
#include <QProcess>
#include <QRandomGenerator>
#include <QRect>
#include <QScopeGuard>
#include <QSettings>
#include <QSize>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>

#include <iterator>
#include <optional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

Q_DECLARE_METATYPE(QSettings::SettingsMap)

namespace {

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
}

// A value as its QDataStream bytes: equal for values of one type and content only (a NaN as
// well), and a list's items by their types too.
QByteArray streamed(const QVariant &value)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream << value;
    return bytes;
}

QString shown(const QByteArray &bytes)
{
    QString text;
    for (const char ch : bytes) {
        const auto byte = static_cast<uchar>(ch);
        text += byte >= 0x20 && byte < 0x7F && byte != '\\'
                    ? QString(QLatin1Char(ch))
                    : QStringLiteral("\\x%1").arg(byte, 2, 16, QLatin1Char('0'));
    }
    return text;
}

// Where the values of two stores on one text differ, as QSettings shows them (keys as
// allKeys() gives them, values as value() gives them); empty when they agree.
QString difference(const QSettings &expected, const QSettings &actual)
{
    const QStringList keys = expected.allKeys();
    if (keys != actual.allKeys())
        return QStringLiteral("keys [%1] but [%2]")
            .arg(keys.join(QLatin1Char('|')), actual.allKeys().join(QLatin1Char('|')));
    for (const QString &key : keys) {
        if (key.isEmpty())
            continue; // value() refuses an empty key; the key lists agree on it
        const QVariant want = expected.value(key);
        const QVariant got = actual.value(key);
        if (streamed(want) != streamed(got))
            return QStringLiteral("%1: %2 %3 but %4 %5")
                .arg(key, QString::fromLatin1(want.typeName()), want.toString(),
                     QString::fromLatin1(got.typeName()), got.toString());
    }
    return QString();
}

// A list of texts as a text list whose empty items are all empty, not null: the ini text has
// no mark that tells a list of texts (which the reader gives for a list with an item it takes
// for an unknown marked value, "@x") from a text list, nor an empty item from a null one, so
// they read back as a text list of empty items, through QSettings' own text as well.
QVariant asTextList(const QVariant &value)
{
    if (value.userType() != QMetaType::QVariantList && value.userType() != QMetaType::QStringList)
        return value;
    QStringList texts;
    for (const QVariant &item : value.toList()) {
        if (item.userType() != QMetaType::QString)
            return value;
        texts.append(item.toString().isNull() ? QStringLiteral("") : item.toString());
    }
    return texts;
}

// Where two sets of values differ, keys and values as they are (a key of an empty group,
// "/key", included, whose value QSettings::value() does not reach); empty when they agree.
QString difference(const QSettings::SettingsMap &expected, const QSettings::SettingsMap &actual)
{
    if (expected.keys() != actual.keys())
        return QStringLiteral("keys [%1] but [%2]")
            .arg(expected.keys().join(QLatin1Char('|')), actual.keys().join(QLatin1Char('|')));
    for (auto want = expected.cbegin(); want != expected.cend(); ++want) {
        const QVariant got = actual.value(want.key());
        if (streamed(asTextList(want.value())) != streamed(asTextList(got)))
            return QStringLiteral("%1: %2 %3 but %4 %5")
                .arg(want.key(), QString::fromLatin1(want.value().typeName()),
                     want.value().toString(), QString::fromLatin1(got.typeName()), got.toString());
    }
    return QString();
}

// A text of up to 40 characters, made of those the reader treats apart and a few others.
QByteArray randomIniText(QRandomGenerator &random)
{
    static const char alphabet[] = "ab=;,\"\\ \t\n\r[]%@()xU019Ff\xE9";
    QByteArray text;
    const int length = static_cast<int>(random.bounded(40));
    for (int i = 0; i < length; ++i)
        text += alphabet[random.bounded(static_cast<int>(sizeof(alphabet) - 1))];
    return text;
}

// Every byte value, as in a window's saved geometry.
QByteArray everyByte()
{
    QByteArray bytes;
    for (int i = 0; i < 256; ++i)
        bytes += static_cast<char>(i);
    return bytes;
}

// Texts that need every kind of escape and quote.
const QStringList OddTexts = {
    QStringLiteral("a;b"),
    QStringLiteral("a,b"),
    QStringLiteral("a=b"),
    QStringLiteral(" leading"),
    QStringLiteral("trailing "),
    QStringLiteral("\"quoted\" and \\back\\slash"),
    QStringLiteral("tab\there\nnew line\r\a\b\f\v"),
    QString::fromUtf8("caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80"),
    QStringLiteral("\x01"
                   "a\x1F"
                   "F0"),
    QString(QLatin1String("nul\0"
                          "0f",
                          6)),
    QStringLiteral("@at"),
    QStringLiteral("@@twice"),
    QStringLiteral("@ByteArray(not one)"),
    QStringLiteral(""),
    QStringLiteral("   "),
    QStringLiteral("/path/to/Quarnib.dll"),
    QStringLiteral("Program Files/VYR Corvane/Quarnib.dll"),
};

// Writes change into the file at path, by vyrWriteSettingsValues (direct) or through a store
// of the file; empty when it is written, otherwise why not. notKept, when not null, receives
// what the new file did not keep of the old one.
QString writeChange(bool direct, const QString &path, const QSettings::SettingsMap &change,
                    QString *notKept = nullptr)
{
    if (direct)
        return vyrWriteSettingsValues(path, change, {}, notKept);
    VyrSettingsStore store(path);
    for (auto value = change.cbegin(); value != change.cend(); ++value)
        store.setValue(value.key(), value.value());
    return store.save(notKept);
}

// A format of QSettings that reads a file with the settings files' reader, so that what it
// reads shows as QSettings shows what its own ini reader reads. It writes nothing.
QSettings::Format ownReaderFormat()
{
    static const QSettings::Format format = QSettings::registerFormat(
        QStringLiteral("ini"),
        [](QIODevice &device, QSettings::SettingsMap &values) {
            values = vyrIniValues(device.readAll());
            return true;
        },
        [](QIODevice &, const QSettings::SettingsMap &) { return false; });
    return format;
}

} // namespace

class tst_IniSettings : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void writtenAsQtWrites_data();
    void writtenAsQtWrites();
    void writtenAsQtWritesAnyText();
    void readAsQtReads_data();
    void readAsQtReads();
    void readAsQtReadsAnyText();
    void fullDiskKeepsOldFile_data();
    void fullDiskKeepsOldFile();
    void directWritesReachStores();
    void directWriteRefusesOddFile_data();
    void directWriteRefusesOddFile();
    void directWriteStaysWithinLimit_data();
    void directWriteStaysWithinLimit();
    void lockInTheWayFailsWrite_data();
    void lockInTheWayFailsWrite();
    void staleLockTakenOver_data();
    void staleLockTakenOver();
    void lockSharedWithQLockFile();
    void writerInTheGapKeptOut_data();
    void writerInTheGapKeptOut();
    void rewriteKeepsModeAndOwner_data();
    void rewriteKeepsModeAndOwner();
    void accessNarrowedWhereNotKept_data();
    void accessNarrowedWhereNotKept();
    void newFileOpenToNoOneTheOldKeptOut_data();
    void newFileOpenToNoOneTheOldKeptOut();
    void rewriteKeepsWhatWasRead_data();
    void rewriteKeepsWhatWasRead();
    void rewriteKeepsWhatWasReadAnyText();

private:
    // A file name not used before in this run: QSettings keeps what it read of a file by its
    // name for the life of the process.
    QString freshPath(const QString &stem);
    // Where the values read from text through QSettings::IniFormat and through the
    // program's format differ; empty when they agree.
    QString readDifference(const QByteArray &text);

    QTemporaryDir m_dir;
    int m_files = 0;
};

void tst_IniSettings::initTestCase()
{
    QVERIFY(m_dir.isValid());
}

QString tst_IniSettings::freshPath(const QString &stem)
{
    return m_dir.filePath(QStringLiteral("%1-%2.ini").arg(stem).arg(++m_files));
}

QString tst_IniSettings::readDifference(const QByteArray &text)
{
    const QString qtPath = freshPath(QStringLiteral("qt"));
    const QString ownPath = freshPath(QStringLiteral("own"));
    if (!writeBytes(qtPath, text) || !writeBytes(ownPath, text))
        return QStringLiteral("the text cannot be written");
    const QString different =
        difference(QSettings(qtPath, QSettings::IniFormat), QSettings(ownPath, ownReaderFormat()));
    QFile::remove(qtPath);
    QFile::remove(ownPath);
    return different;
}

void tst_IniSettings::writtenAsQtWrites_data()
{
    QTest::addColumn<QSettings::SettingsMap>("values");

    QSettings::SettingsMap numbers;
    numbers.insert(QStringLiteral("applog/reports"), 125u);
    numbers.insert(QStringLiteral("int"), -7);
    numbers.insert(QStringLiteral("uint"), 0xFFFFFFFFu);
    numbers.insert(QStringLiteral("long/long"), Q_INT64_C(-9000000000));
    numbers.insert(QStringLiteral("long/ulong"), Q_UINT64_C(18000000000000000000));
    numbers.insert(QStringLiteral("bool/on"), true);
    numbers.insert(QStringLiteral("bool/off"), false);
    numbers.insert(QStringLiteral("double/third"), 1.0 / 3.0);
    numbers.insert(QStringLiteral("double/big"), 1e300);
    numbers.insert(QStringLiteral("float"), 2.5f);
    QTest::newRow("numbers and flags") << numbers;

    QSettings::SettingsMap texts;
    for (int i = 0; i < OddTexts.size(); ++i)
        texts.insert(QStringLiteral("text/t%1").arg(i, 2, 10, QLatin1Char('0')), OddTexts.at(i));
    texts.insert(QStringLiteral("brelli/api"), QStringLiteral("quarnib"));
    QTest::newRow("texts") << texts;

    QSettings::SettingsMap bytes;
    bytes.insert(QStringLiteral("geometry"), everyByte());
    bytes.insert(QStringLiteral("windowState"),
                 QByteArray::fromHex("000000ff00000000fd0000000100"));
    bytes.insert(QStringLiteral("empty"), QByteArray());
    bytes.insert(QStringLiteral("text/like"), QByteArray("a,b;c=d \"e\" "));
    QTest::newRow("byte arrays") << bytes;

    QSettings::SettingsMap lists;
    lists.insert(QStringLiteral("list/none"), QStringList());
    lists.insert(QStringLiteral("list/one"), QStringList(QStringLiteral("only")));
    lists.insert(QStringLiteral("list/odd"), OddTexts);
    lists.insert(QStringLiteral("list/empties"), QStringList({QString(), QString()}));
    lists.insert(QStringLiteral("variants/mixed"),
                 QVariantList({1, QByteArray("\x01\xFF", 2), QStringLiteral("@x"), QSize(2, 3)}));
    lists.insert(QStringLiteral("variants/one"), QVariantList({42}));
    lists.insert(QStringLiteral("variants/none"), QVariantList());
    QTest::newRow("lists") << lists;

    QSettings::SettingsMap types;
    types.insert(QStringLiteral("rect"), QRect(-1, 2, 300, 400));
    types.insert(QStringLiteral("size"), QSize(800, 600));
    types.insert(QStringLiteral("point"), QPoint(-5, 7));
    types.insert(QStringLiteral("date/time"),
                 QDateTime(QDate(2024, 2, 29), QTime(23, 59, 58), Qt::UTC));
    types.insert(QStringLiteral("date/day"), QDate(1999, 12, 31));
    types.insert(QStringLiteral("invalid"), QVariant());
    types.insert(QStringLiteral("map"), QVariantMap({{QStringLiteral("k"), 1}}));
    QTest::newRow("other types") << types;

    // Keys with characters that need escapes, groups that look like [General], arrays.
    QSettings::SettingsMap keys;
    keys.insert(QStringLiteral("General/x"), 1);
    keys.insert(QStringLiteral("top"), 3);
    keys.insert(QStringLiteral("a b/c d"), 4);
    keys.insert(QString::fromUtf8("\xC3\xBCmlaut/\xD0\xBA\xD0\xBB\xD1\x8E\xD1\x87"), 5);
    keys.insert(QStringLiteral("x%y/50%"), 6);
    keys.insert(QStringLiteral("semi;colon/eq=al"), 7);
    keys.insert(QStringLiteral("[bracket]/key"), 8);
    keys.insert(QStringLiteral("quarnib/quarnibPath"), QStringLiteral("plugins/Quarnib.dll"));
    for (int i = 1; i <= 3; ++i)
        keys.insert(QStringLiteral("dumpfilelist/%1/dumpfile").arg(i),
                    QStringLiteral("d%1").arg(i));
    keys.insert(QStringLiteral("dumpfilelist/size"), 3);
    keys.insert(QStringLiteral("a/b/c/d"), 9);
    QTest::newRow("keys and groups") << keys;

    // A settings file as the program keeps it after some use: 166 keys.
    QSettings::SettingsMap program;
    program.insert(QStringLiteral("geometry"), everyByte().repeated(2));
    program.insert(QStringLiteral("windowState"), everyByte());
    program.insert(QStringLiteral("applog/reports"), 127u);
    program.insert(QStringLiteral("brelli/api"), QStringLiteral("brelli"));
    for (int i = 0; i < 162; ++i)
        program.insert(QStringLiteral("plugin%1/key%2").arg(i % 7).arg(i), i * 37);
    QTest::newRow("program's file") << program;
}

void tst_IniSettings::writtenAsQtWrites()
{
    QFETCH(QSettings::SettingsMap, values);
    const QString qtPath = freshPath(QStringLiteral("qt"));
    const QString ownPath = freshPath(QStringLiteral("own"));
    {
        QSettings qt(qtPath, QSettings::IniFormat);
        VyrSettingsStore own(ownPath);
        for (auto value = values.cbegin(); value != values.cend(); ++value) {
            qt.setValue(value.key(), value.value());
            own.setValue(value.key(), value.value());
        }
        QCOMPARE(own.save(), QString());
    }
    const QByteArray qtText = VyrTest::readFile(qtPath);
    QCOMPARE(shown(vyrIniText(values)), shown(qtText));
    QCOMPARE(shown(VyrTest::readFile(ownPath)), shown(qtText));

    // Read back: the same values through either reader.
    QCOMPARE(readDifference(qtText), QString());
}

void tst_IniSettings::writtenAsQtWritesAnyText()
{
    // Keys and texts of characters that need escapes, quotes or none; the same in every run.
    static const char16_t characters[] =
        u"ab/\\=;,\" \t\n\r\0@%[]xF9\u00e9\u20ac\U0001F600\x7f\x01";
    QRandomGenerator random(19991231);
    const auto randomText = [&random](int maxLength) {
        QString text;
        const int length = static_cast<int>(random.bounded(maxLength));
        for (int i = 0; i < length; ++i) {
            const auto at = random.bounded(static_cast<int>(std::size(characters) - 1));
            text += QChar(static_cast<ushort>(characters[at]));
        }
        return text;
    };
    for (int round = 0; round < 300; ++round) {
        const QString qtPath = freshPath(QStringLiteral("qt"));
        QSettings::SettingsMap values;
        {
            QSettings qt(qtPath, QSettings::IniFormat);
            for (int i = static_cast<int>(random.bounded(6)); i >= 0; --i) {
                // QSettings takes a key without slashes at its ends or twice in a row.
                const QString key = QStringLiteral("k")
                                    + randomText(8).replace(QLatin1Char('/'), QStringLiteral("/k"));
                const QVariant value = random.bounded(3) == 0
                                           ? QVariant(randomText(12).split(QLatin1Char(',')))
                                           : QVariant(randomText(16));
                qt.setValue(key, value);
                values.insert(key, value);
            }
        }
        QCOMPARE(shown(vyrIniText(values)), shown(VyrTest::readFile(qtPath)));
        QFile::remove(qtPath);
    }
}

void tst_IniSettings::readAsQtReads_data()
{
    QTest::addColumn<QByteArray>("text");

    QTest::newRow("comments and blank lines")
        << QByteArray("; a comment\n\n  [s]  \n  a = 1 ; rest\n;x=2\n\tb\t=\t2\t\n");
    QTest::newRow("line ends") << QByteArray("[s]\r\na=1\r\nb=2\rc=3\n\rd=4");
    QTest::newRow("continued lines") << QByteArray("[s]\na=one \\\ntwo\nb=x\\\r\ny\nc=\\");
    QTest::newRow("quotes") << QByteArray(
        "[s]\na=\"x;y\" , \" z \"\nb=\"open\nc=3\nd=\"\"\ne=\"a\"b\"c\"\n");
    QTest::newRow("lists") << QByteArray("[s]\na=1,2, 3 ,\nb=,\nc=@Invalid(),x\nd=@@a,@b\n");
    QTest::newRow("escapes") << QByteArray(
        "[s]\na=\\x41\\x4a1\\101\\0\\q\\?\\'\\\"\\\\\nb=\\x\nc=\\x4\nd=\\7\ne=\\xZ\n");
    QTest::newRow("escaped spaces") << QByteArray("[s]\na=x \\t \nb= \\x20 \nc=\"  \"\n");
    QTest::newRow("marked values")
        << QByteArray("[s]\na=@ByteArray(abc)\nb=@Size(1 2)\nc=@Rect(1 2 3)\nd=@Point(4 5)\n"
                      "e=@String(x)\nf=@Invalid()\ng=@Unknown(1)\nh=@Size(1 2\ni=@\n");
    QTest::newRow("general sections")
        << QByteArray("x=0\n[General]\na=1\n[general]\nb=2\n[%General]\nc=3\n[%general]\nd=4\n");
    QTest::newRow("section headers") << QByteArray(
        "[a%20b]\nk=1\n[open\nk=2\n[c]junk=3\nk=4\n[ d ]\nk=5\n[e\\f]\nk=6\n[]\nk=7\n");
    QTest::newRow("section twice") << QByteArray("[s]\na=1\n[t]\nb=2\n[s]\na=3\nc=4\n");
    QTest::newRow("keys") << QByteArray(
        "[s]\na\\b=1\n%41%U0042=2\n%4=3\n%zz=4\n%U12=5\n%=6\n =7\n=8\nno equals\n"
        "%-1=9\n%U0x12=10\n");
    QTest::newRow("raw non-ASCII") << QByteArray("[s]\na=caf\xE9\nb=caf\xC3\xA9\n\xE9=1\n");
    QTest::newRow("byte order mark") << QByteArray("\xEF\xBB\xBF"
                                                   "a=caf\xC3\xA9\n[s]\nb=\xE2\x82\xAC,\xC3\xA9\n");
    QTest::newRow("variant stream") << QByteArray(
        "[s]\na=@Variant(\\0\\0\\0\\x7f\\0\\0\\0\\x5QSize\\0\\0\\0\\0\\x2\\0\\0\\0\\x3)\n"
        "b=@Variant(\\0\\0\\0\\x2\\0\\0\\0\\x5)\nc=@Variant(garbage)\n");
    QTest::newRow("empty") << QByteArray();
}

void tst_IniSettings::readAsQtReads()
{
    QFETCH(QByteArray, text);
    QCOMPARE(readDifference(text), QString());
}

void tst_IniSettings::readAsQtReadsAnyText()
{
    // The same texts in every run.
    QRandomGenerator random(20240229);
    for (int round = 0; round < 1500; ++round) {
        const QByteArray text = randomIniText(random);
        const QString different = readDifference(text);
        QVERIFY2(different.isEmpty(), qPrintable(shown(text) + QStringLiteral(": ") + different));
    }
}

void tst_IniSettings::fullDiskKeepsOldFile_data()
{
    QTest::addColumn<int>("freePages");
    QTest::addColumn<bool>("direct");    // written by vyrWriteSettingsValues, not by a store
    QTest::addColumn<QString>("reason"); // %1: the file

    // One page free: the lock file made beside the file takes it, and the new file's last
    // flush fails. No page free: the lock file itself cannot be made, which is said as such.
    const QString noSpace = QStringLiteral("could not be written: No space left on device");
    const QString noLock = QStringLiteral("could not be written: its lock file %1.lock cannot be "
                                          "made: No space left on device");
    QTest::newRow("store, one page free") << 1 << false << noSpace;
    QTest::newRow("store, no page free") << 0 << false << noLock;
    QTest::newRow("direct, one page free") << 1 << true << noSpace;
    QTest::newRow("direct, no page free") << 0 << true << noLock;
}

void tst_IniSettings::fullDiskKeepsOldFile()
{
    QFETCH(int, freePages);
    QFETCH(bool, direct);
    QFETCH(QString, reason);
    VyrTest::FullDisk disk;
    if (!disk.error().isEmpty())
        VYR_SKIP(qPrintable(disk.error()));
    const QString path =
        disk.filePath(QStringLiteral("settings-%1-%2.ini").arg(freePages).arg(direct));
    QSettings::SettingsMap values;
    for (int i = 0; i < 166; ++i)
        values.insert(QStringLiteral("group%1/key%2").arg(i % 5).arg(i),
                      QStringLiteral("value %1 of the file, about as long as a path").arg(i));
    const QByteArray old = vyrIniText(values);
    QVERIFY(old.size() > VyrTest::FullDisk::PageSize);
    QVERIFY(writeBytes(path, old));
    QVERIFY2(disk.fill(freePages), qPrintable(disk.error()));

    VyrSettingsStore settings(path);
    QCOMPARE(settings.value(QStringLiteral("group0/key0")).toString(),
             QStringLiteral("value 0 of the file, about as long as a path"));
    QSettings::SettingsMap change;
    change.insert(QStringLiteral("group0/key0"), QStringLiteral("changed"));
    const auto write = [&] {
        if (direct)
            return vyrWriteSettingsValues(path, change);
        settings.setValue(change.firstKey(), change.first());
        return settings.save();
    };
    if (reason.contains(QLatin1String("%1")))
        reason = reason.arg(path);
    QCOMPARE(write(), reason);
    QCOMPARE(shown(VyrTest::readFile(path)), shown(old));
    QCOMPARE(QDir(disk.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
             QStringList({QStringLiteral("filler"), QFileInfo(path).fileName()}));

    // Once there is room, the same write stores the value, and says nothing.
    disk.release();
    QCOMPARE(write(), QString());
    values.insert(QStringLiteral("group0/key0"), QStringLiteral("changed"));
    QCOMPARE(shown(VyrTest::readFile(path)), shown(vyrIniText(values)));
    QCOMPARE(QDir(disk.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
             QStringList(QFileInfo(path).fileName()));
}

// A file changed with vyrWriteSettingsValues: keys set and removed (with the keys below
// them), and a store on the file sees each write at its next sync, even one that keeps the
// file's size and comes within the same millisecond.
void tst_IniSettings::directWritesReachStores()
{
    // On a file system in memory (the full disk's, not filled, where it can be mounted) one
    // write after another comes within a millisecond.
    const VyrTest::FullDisk memory(1 << 20);
    const QString path = memory.error().isEmpty() ? memory.filePath(QStringLiteral("direct.ini"))
                                                  : freshPath(QStringLiteral("direct"));
    const QSettings::SettingsMap first = {{QStringLiteral("brelli/api"), QStringLiteral("brelli")},
                                          {QStringLiteral("list/1/item"), 1},
                                          {QStringLiteral("list/2/item"), 2},
                                          {QStringLiteral("list/size"), 2},
                                          {QStringLiteral("listed"), 3}};
    QCOMPARE(vyrWriteSettingsValues(path, first), QString());
    QCOMPARE(shown(VyrTest::readFile(path)), shown(vyrIniText(first)));
    QSettings store(path, QSettings::IniFormat);
    QCOMPARE(store.value(QStringLiteral("brelli/api")).toString(), QStringLiteral("brelli"));

    // Before each write the file's time is set ahead of the clock, as the last write's time
    // is when the next comes within its millisecond: a write must still move it on.
    const auto write = [&](const QSettings::SettingsMap &change, const QStringList &removed) {
        const QDateTime ahead = QDateTime::currentDateTime().addSecs(60);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly)
                && file.setFileTime(ahead, QFileDevice::FileModificationTime));
        file.close();
        store.sync();
        QCOMPARE(vyrWriteSettingsValues(path, change, removed), QString());
        QVERIFY2(QFileInfo(path).lastModified() > ahead, "the file's time did not move on");
        store.sync();
    };
    for (const QString &api : {QStringLiteral("quarnib"), QStringLiteral("nibquar")}) {
        write({{QStringLiteral("brelli/api"), api}}, {});
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(store.value(QStringLiteral("brelli/api")).toString(), api);
    }
    write({}, {QStringLiteral("list")});
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(store.allKeys(),
             QStringList({QStringLiteral("brelli/api"), QStringLiteral("listed")}));
    QCOMPARE(
        QFileInfo(path).dir().entryList({QStringLiteral("direct*")}, QDir::Files | QDir::Hidden),
        QStringList(QFileInfo(path).fileName()));
}

void tst_IniSettings::directWriteRefusesOddFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");

    // Opened to be read, a FIFO waits for a writer for good.
    QTest::newRow("FIFO") << QStringLiteral("fifo")
                          << QStringLiteral("is a FIFO, not a regular file");
    QTest::newRow("larger than settings are")
        << QStringLiteral("large")
        << QStringLiteral("is %1 bytes, more than the %2 allowed")
               .arg(VyrSettingsFileLimit + 1)
               .arg(VyrSettingsFileLimit);
}

// A file that is no settings file to read is neither read nor replaced, and nothing is
// left beside it.
void tst_IniSettings::directWriteRefusesOddFile()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);

    const QString path = freshPath(kind);
    if (kind == QLatin1String("fifo")) {
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("[s]\na=1\n") == 8);
        QVERIFY(file.resize(VyrSettingsFileLimit + 1)); // sparse: a hole after the text
    }
    const QFileInfo before(path);
    const QDateTime changed = before.lastModified();
    QString written;
    QVERIFY(VyrTest::endsWithin(
        10000,
        [&] {
            written = vyrWriteSettingsValues(path, {{QStringLiteral("s/a"), 2}});
        },
        {path}));
    QCOMPARE(written, reason);
    // The file is also refused when it is first looked at once open: one put in place after
    // the look by name holds nobody up either.
    std::optional<QByteArray> read;
    QString readReason;
    QVERIFY(VyrTest::endsWithin(
        10000, [&] { read = vyrReadRegularFile(path, VyrSettingsFileLimit, &readReason); },
        {path}));
    QVERIFY(!read);
    QCOMPARE(readReason, reason);
    const QFileInfo after(path);
    QCOMPARE(after.isFile(), kind != QLatin1String("fifo"));
    QCOMPARE(after.size(), before.size());
    QCOMPARE(after.lastModified(), changed);
    QCOMPARE(QDir(m_dir.path())
                 .entryList({after.fileName() + QLatin1Char('*')},
                            QDir::Files | QDir::Hidden | QDir::System),
             QStringList(after.fileName()));
    QFile::remove(path);
}

void tst_IniSettings::directWriteStaysWithinLimit_data()
{
    QTest::addColumn<int>("room"); // bytes the file is short of the limit before the write
    QTest::addColumn<QString>("reason");

    // The write adds a line of 4 bytes.
    QTest::newRow("ends at the limit") << 4 << QString();
    QTest::newRow("would pass the limit")
        << 3
        << QStringLiteral("could not be written: it would be %1 bytes, more than the %2 allowed")
               .arg(VyrSettingsFileLimit + 1)
               .arg(VyrSettingsFileLimit);
}

// A write never makes a file that the reader of settings files refuses.
void tst_IniSettings::directWriteStaysWithinLimit()
{
    QFETCH(int, room);
    QFETCH(QString, reason);
    const QString path = freshPath(QStringLiteral("limit"));
    const QString big = QStringLiteral("s/big");
    const qint64 frame = vyrIniText({{big, QString()}}).size();
    const QString filler(int(VyrSettingsFileLimit - frame - room), QLatin1Char('x'));
    const QByteArray old = vyrIniText({{big, filler}});
    QCOMPARE(qint64(old.size()), VyrSettingsFileLimit - room);
    QVERIFY(writeBytes(path, old));

    QCOMPARE(vyrWriteSettingsValues(path, {{QStringLiteral("s/a"), 1}}), reason);
    QString readReason;
    const std::optional<QByteArray> read =
        vyrReadRegularFile(path, VyrSettingsFileLimit, &readReason);
    QVERIFY2(read, qPrintable(readReason));
    const QSettings::SettingsMap values = vyrIniValues(*read);
    QCOMPARE(values.value(big).toString(), filler);
    if (reason.isEmpty()) {
        QCOMPARE(qint64(read->size()), VyrSettingsFileLimit);
        QCOMPARE(values.value(QStringLiteral("s/a")).toString(), QStringLiteral("1"));
    } else {
        QVERIFY(*read == old);
    }
    QFile::remove(path);
}

void tst_IniSettings::lockInTheWayFailsWrite_data()
{
    QTest::addColumn<int>("fault"); // a SettingsFault::Kind, at the lock file
    // The lock file holds a stale lock (of a process of this host that is gone), and the fault
    // is at the file taken to remove it, "<lock>.rmlock".
    QTest::addColumn<bool>("atRemover");
    QTest::addColumn<bool>("direct"); // written by vyrWriteSettingsValues, not by a store
    // The write runs as another user (nobody), the file being nobody's and its folder open to
    // all; root only.
    QTest::addColumn<bool>("byOtherUser");
    // What the refusal says after the lock file's name; %1: the lock file, %holder: the
    // program that holds the lock (SettingsFault::QtLock).
    QTest::addColumn<QString>("reason");

    const QString fifo = QStringLiteral("is a FIFO, not a regular file");
    const QString held = QStringLiteral("is held by %holder");
    struct Row
    {
        const char *name;
        SettingsFault::Kind fault;
        bool atRemover;
        QString reason;
        bool byOtherUser = false;
    };
    const Row rows[] = {
        {"a FIFO", SettingsFault::Fifo, false, fifo},
        {"a folder", SettingsFault::Folder, false, QStringLiteral("is a directory, not a file")},
        {"a FIFO to remove a stale lock", SettingsFault::Fifo, true, fifo},
        // QLockFile's lines: process id, program, host.
        {"held on another host", SettingsFault::ForeignLock, false,
         QStringLiteral("is held by process 4242 (vyrpell) on host elsewhere")},
        // Read no further than a lock can be long, and refused at once.
        {"8 MiB of zeros", SettingsFault::Zeros, false,
         QStringLiteral("is 8388608 bytes, more than the 4096 allowed")},
        {"a lock followed by 3 MiB of zeros", SettingsFault::LockThenZeros, false,
         QStringLiteral("is 3145728 bytes, more than the 4096 allowed")},
        {"no lock", SettingsFault::NotALock, false,
         QStringLiteral("is not a lock file: its first line is no process id")},
        {"a link to nothing", SettingsFault::DanglingLink, false,
         QStringLiteral("is a symbolic link to %1.gone, which is not there")},
        // A lock is never taken, read or removed through a link.
        {"a link to a file", SettingsFault::Unreadable, false,
         QStringLiteral("is a symbolic link to /proc/sys/vm/drop_caches, which a lock file is "
                        "never taken through")},
        {"a link to nothing to remove a stale lock", SettingsFault::DanglingLink, true,
         QStringLiteral("is a symbolic link to %1.gone, which is not there")},
        // Waited for, and named with its live holder: the remover's lock, not the stale one.
        {"a stale lock whose remover's lock another program holds", SettingsFault::QtLock, true,
         held},
        // Its process runs (the system refuses to signal it, and its program is not shown to
        // this user), and no one else may remove it: waited for as held.
        {"held by a live process of another user", SettingsFault::QtLock, false, held, true},
    };
    for (const bool direct : {true, false}) {
        for (const Row &row : rows) {
            QTest::newRow(
                qPrintable(QStringLiteral("%1, %2").arg(direct ? "direct" : "store", row.name)))
                << int(row.fault) << row.atRemover << direct << row.byOtherUser << row.reason;
        }
    }
}

// A lock file in the way of a write makes it fail at once, saying why, and leaves the file as
// it was, the lock file too; once it is gone, the same write stores the value.
void tst_IniSettings::lockInTheWayFailsWrite()
{
    QFETCH(int, fault);
    QFETCH(bool, atRemover);
    QFETCH(bool, direct);
    QFETCH(bool, byOtherUser);
    QFETCH(QString, reason);
    const QString path = freshPath(QStringLiteral("locked"));
    const QString lockPath = path + QStringLiteral(".lock");
    const QByteArray old = vyrIniText({{QStringLiteral("s/a"), QStringLiteral("old")}});
    // The other user's own file, 0644, in a folder open to all.
    const VyrTest::OwnedFileCase othersFile = {"of another owner",  0644, true, false, nullptr,
                                               VyrTest::ByOtherUser};
    std::optional<VyrTest::OwnedFile> owned;
    if (byOtherUser) {
        owned.emplace(path, old, othersFile);
        VYR_REQUIRE_OWNED_FILE(*owned);
    } else {
        QVERIFY(writeBytes(path, old));
    }
    // The name that is in the way: the lock itself, or the file taken to remove a lock found
    // stale.
    QString inTheWay = lockPath;
    if (atRemover) {
        QProcess gone;
        gone.start(QStringLiteral("true"), QStringList());
        QVERIFY(gone.waitForStarted());
        const qint64 pid = gone.processId();
        QVERIFY(gone.waitForFinished());
        const QByteArray lines =
            QByteArray::number(pid) + "\nvyrpell\n" + QSysInfo::machineHostName().toUtf8() + "\n";
        QVERIFY(writeBytes(lockPath, lines));
        inTheWay = lockPath + QStringLiteral(".rmlock");
    }
    const QSettings::SettingsMap change = {{QStringLiteral("s/a"), QStringLiteral("new")}};
    {
        SettingsFault inPlace(SettingsFault::Kind(fault), inTheWay);
        if (!inPlace.error().isEmpty())
            VYR_SKIP(qPrintable(inPlace.error()));
        const QFileInfo before(inTheWay);
        QString written;
        QVERIFY(VyrTest::endsWithin(5000,
                                    [&] {
                                        const auto write = [&] {
                                            return writeChange(direct, path, change);
                                        };
                                        written = owned ? owned->write(write) : write();
                                    },
                                    {inTheWay}));
        if (reason.contains(QLatin1String("%1")))
            reason = reason.arg(inTheWay);
        reason.replace(QLatin1String("%holder"), inPlace.holder());
        QCOMPARE(written,
                 QStringLiteral("could not be written: its lock file %1 %2").arg(inTheWay, reason));
        QCOMPARE(shown(VyrTest::readFile(path)), shown(old));
        // What is in the way stays as it was.
        const QFileInfo after(inTheWay);
        QVERIFY(after.exists() || after.isSymLink());
        QCOMPARE(after.isSymLink(), before.isSymLink());
        QCOMPARE(after.size(), before.size());
        QStringList beside = QDir(m_dir.path())
                                 .entryList({QFileInfo(path).fileName() + QLatin1Char('*')},
                                            QDir::AllEntries | QDir::Hidden | QDir::System);
        beside.removeAll(QFileInfo(lockPath).fileName());
        beside.removeAll(QFileInfo(inTheWay).fileName());
        QCOMPARE(beside, QStringList(QFileInfo(path).fileName()));
    }
    QFile::remove(lockPath);
    QCOMPARE(writeChange(direct, path, change), QString());
    QCOMPARE(QSettings(path, QSettings::IniFormat).value(QStringLiteral("s/a")).toString(),
             QStringLiteral("new"));
}

void tst_IniSettings::staleLockTakenOver_data()
{
    // %pid, %host, %machine: this process's; %gone: a process of this host that is gone;
    // %zombie: one that has ended but whose number its parent still holds.
    QTest::addColumn<QByteArray>("lines");
    QTest::addColumn<int>("ageS"); // how long ago the lock file was written

    QTest::newRow("of a process of this host that is gone")
        << QByteArray("%gone\nvyrpell\n%host\n") << 0;
    // Its number now belongs to a process whose program cannot be told (as a kernel thread's or
    // another user's cannot), which is not the program the lock names: not even the empty name
    // of a lock that names none.
    QTest::newRow("naming no program, its number now of another process")
        << QByteArray("%zombie\n\n%host\n") << 0;
    QTest::newRow("of another host, 31 s old") << QByteArray("4242\nvyrpell\nelsewhere\n") << 31;
    // This very process, but of an earlier boot of this machine.
    QTest::newRow("of an earlier boot")
        << QByteArray("%pid\n%program\n%host\n%machine\n00000000-0000-0000-0000-000000000000\n")
        << 0;
    QTest::newRow("left empty 31 s ago") << QByteArray() << 31;
}

// A lock left behind is given up as QLockFile gives it up, and the write goes on.
void tst_IniSettings::staleLockTakenOver()
{
    QFETCH(QByteArray, lines);
    QFETCH(int, ageS);
    QProcess gone;
    gone.start(QStringLiteral("true"), QStringList());
    QVERIFY(gone.waitForStarted());
    const qint64 gonePid = gone.processId();
    QVERIFY(gone.waitForFinished());
    // A child that ends at once and is not waited for until the test is done.
    const pid_t zombie = ::fork();
    if (zombie == 0)
        ::_exit(0);
    QVERIFY(zombie > 0);
    const auto reap = qScopeGuard([zombie] { ::waitpid(zombie, nullptr, 0); });
    QVERIFY(VyrTest::endsWithin(5000, [zombie] {
        siginfo_t info = {};
        ::waitid(P_PID, id_t(zombie), &info, WEXITED | WNOWAIT);
    }));
    lines.replace("%gone", QByteArray::number(gonePid))
        .replace("%zombie", QByteArray::number(zombie))
        .replace("%pid", QByteArray::number(QCoreApplication::applicationPid()))
        .replace("%program", QFileInfo(QCoreApplication::applicationFilePath()).fileName().toUtf8())
        .replace("%host", QSysInfo::machineHostName().toUtf8())
        .replace("%machine", QSysInfo::machineUniqueId());
    const QString path = freshPath(QStringLiteral("stale"));
    const QString lockPath = path + QStringLiteral(".lock");
    QVERIFY(writeBytes(lockPath, lines));
    QFile lock(lockPath);
    QVERIFY(lock.open(QIODevice::ReadOnly)
            && lock.setFileTime(QDateTime::currentDateTime().addSecs(-ageS),
                                QFileDevice::FileModificationTime));
    lock.close();

    QString written;
    QVERIFY(VyrTest::endsWithin(5000, [&] {
        written = vyrWriteSettingsValues(path, {{QStringLiteral("s/a"), 1}});
    }));
    QCOMPARE(written, QString());
    QCOMPARE(vyrIniValues(VyrTest::readFile(path)).value(QStringLiteral("s/a")).toInt(), 1);
    QCOMPARE(QDir(m_dir.path())
                 .entryList({QFileInfo(path).fileName() + QLatin1Char('*')},
                            QDir::AllEntries | QDir::Hidden | QDir::System),
             QStringList(QFileInfo(path).fileName()));
}

// The lock is QLockFile's, as QSettings of any process takes it: each finds the other's held,
// names its holder, and cannot remove it while it is held.
void tst_IniSettings::lockSharedWithQLockFile()
{
    const QString path = freshPath(QStringLiteral("shared"));
    const QString lockPath = path + QStringLiteral(".lock");
    const QString self = QStringLiteral("process %1 (%2) on host %3")
                             .arg(QCoreApplication::applicationPid())
                             .arg(QFileInfo(QCoreApplication::applicationFilePath()).fileName(),
                                  QSysInfo::machineHostName());
    QString why;
    {
        VyrFileLock ours(path);
        QCOMPARE(ours.path(), lockPath);
        QCOMPARE(ours.take(QDeadlineTimer(0), &why), VyrFileLock::State::Held);
        QLockFile theirs(lockPath);
        QVERIFY(!theirs.tryLock(0));
        QCOMPARE(theirs.error(), QLockFile::LockFailedError);
        qint64 pid = 0;
        QString host;
        QString program;
        QVERIFY(theirs.getLockInfo(&pid, &host, &program));
        QCOMPARE(QStringLiteral("process %1 (%2) on host %3").arg(pid).arg(program, host), self);
        QVERIFY(!theirs.removeStaleLockFile());
        QVERIFY(QFileInfo::exists(lockPath));
    }
    QVERIFY(!QFileInfo::exists(lockPath));

    QLockFile theirs(lockPath);
    QVERIFY(theirs.tryLock(0));
    VyrFileLock ours(path);
    QCOMPARE(ours.take(QDeadlineTimer(0), &why), VyrFileLock::State::Busy);
    QCOMPARE(why, lockPath + QStringLiteral(" is held by ") + self);
    theirs.unlock();
    QCOMPARE(ours.take(QDeadlineTimer(0), &why), VyrFileLock::State::Held);
}

void tst_IniSettings::writerInTheGapKeptOut_data()
{
    QTest::addColumn<bool>("direct"); // written by vyrWriteSettingsValues, not by a store
    QTest::addColumn<bool>("fifo");   // the other puts a FIFO at the lock, not a lock of its own
    // The name the write is given, while the other names the file itself: "file", or through
    // symbolic links "link" (to the file), "folder" (the file in a link to its folder),
    // "chain" (a link in a linked folder to a link to the file).
    QTest::addColumn<QString>("name");

    for (const bool direct : {true, false}) {
        const char *writer = direct ? "direct" : "store";
        QTest::newRow(qPrintable(QStringLiteral("%1, a lock of Qt's").arg(writer)))
            << direct << false << QStringLiteral("file");
        QTest::newRow(qPrintable(QStringLiteral("%1, a FIFO").arg(writer)))
            << direct << true << QStringLiteral("file");
        // One file, one lock: the one beside the file, whichever name leads to it.
        QTest::newRow(qPrintable(QStringLiteral("%1, a lock of Qt's, through a link").arg(writer)))
            << direct << false << QStringLiteral("link");
        QTest::newRow(
            qPrintable(QStringLiteral("%1, a lock of Qt's, in a linked folder").arg(writer)))
            << direct << false << QStringLiteral("folder");
        QTest::newRow(
            qPrintable(QStringLiteral("%1, a FIFO, through links in a linked folder").arg(writer)))
            << direct << true << QStringLiteral("chain");
    }
}

// Another program that takes the lock (with Qt's own QLockFile, its process alive and the
// system's locks held) or puts a FIFO in its place as soon as the write's own lock goes gets in
// only once the new file is in place: the write reads, changes and renames under one lock, ends
// at once and is stored. The next write then meets the other's lock or FIFO and ends within the
// wait, saying why, and the file keeps what it holds.
void tst_IniSettings::writerInTheGapKeptOut()
{
    QFETCH(bool, direct);
    QFETCH(bool, fifo);
    QFETCH(QString, name);
    // The file in a folder of its own, which "linked" leads to.
    const QString stem = QFileInfo(freshPath(QStringLiteral("gap"))).completeBaseName();
    const QDir folder(m_dir.filePath(stem));
    QVERIFY(QDir().mkpath(folder.path()));
    QVERIFY(QFile::link(stem, m_dir.filePath(stem + QStringLiteral("-linked"))));
    const QString path = folder.filePath(QStringLiteral("gap.ini"));
    const QString linked = m_dir.filePath(stem + QStringLiteral("-linked/"));
    const QString lockPath = path + QStringLiteral(".lock");
    QVERIFY(writeBytes(path, vyrIniText({{QStringLiteral("s/a"), QStringLiteral("old")}})));
    QString given = path;
    if (name == QLatin1String("link")) {
        given = folder.filePath(QStringLiteral("gap.ini.link"));
        QVERIFY(QFile::link(QStringLiteral("gap.ini"), given));
    } else if (name == QLatin1String("folder")) {
        given = linked + QStringLiteral("gap.ini");
    } else if (name == QLatin1String("chain")) {
        // Relative links, each to the next, in the folder the link leads to.
        QVERIFY(QFile::link(QStringLiteral("gap.ini"), folder.filePath(QStringLiteral("first"))));
        QVERIFY(QFile::link(QStringLiteral("first"), folder.filePath(QStringLiteral("second"))));
        given = linked + QStringLiteral("second");
    }
    // It holds for 8 s at most: a write still waiting for it then would end late, not never.
    VyrTest::LockHolder other(lockPath,
                              fifo ? VyrTest::LockHolder::Mode::FifoAfterOurs
                                   : VyrTest::LockHolder::Mode::AfterOurs,
                              path, 8000);
    QVERIFY(other.watching());

    const QByteArray stored = vyrIniText({{QStringLiteral("s/a"), QStringLiteral("new")}});
    QString written;
    QVERIFY(VyrTest::endsWithin(
        5000,
        [&] {
            written = writeChange(direct, given, {{QStringLiteral("s/a"), QStringLiteral("new")}});
        },
        {lockPath}));
    QCOMPARE(written, QString());
    QVERIFY2(other.held(), "the write took no lock beside the file");
    // The write made its lock file once: it let it go only once the new file was in place.
    QCOMPARE(other.madeBefore(), 1);
    if (!fifo)
        QCOMPARE(shown(other.readWhenTaken()), shown(stored));

    QVERIFY(VyrTest::endsWithin(5000,
                                [&] {
                                    written = writeChange(
                                        direct, given,
                                        {{QStringLiteral("s/a"), QStringLiteral("newer")}});
                                },
                                {lockPath}));
    const QString reason = fifo ? QStringLiteral("is a FIFO, not a regular file")
                                : QStringLiteral("is held by ") + other.text();
    QCOMPARE(written,
             QStringLiteral("could not be written: its lock file %1 %2").arg(lockPath, reason));
    QCOMPARE(shown(VyrTest::readFile(path)), shown(stored));
    QVERIFY2(other.letGo(), "a write waited for the other's lock");
    // The links are links still, and nothing else is beside the file.
    if (name == QLatin1String("link") || name == QLatin1String("chain"))
        QVERIFY(QFileInfo(given).isSymLink());
    QStringList beside =
        folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    beside.removeAll(QStringLiteral("gap.ini.link"));
    beside.removeAll(QStringLiteral("first"));
    beside.removeAll(QStringLiteral("second"));
    QCOMPARE(beside, QStringList(QStringLiteral("gap.ini")));
}

void tst_IniSettings::rewriteKeepsModeAndOwner_data()
{
    VyrTest::addOwnedFileRows();
}

// A file replaced by a new one, by either writer, keeps its access (mode, owner, group and
// access list); through a link, the file it leads to keeps them and the link stays. Where the
// writer may not keep it all, the new file grants no one more than the old one, and the write
// says what was not kept; so it does when the file has another name that keeps the old values.
// A file whose owner the writer cannot keep is not written: the write fails and says why.
void tst_IniSettings::rewriteKeepsModeAndOwner()
{
    QFETCH(int, how);
    for (const bool direct : {true, false}) {
        const QString path = freshPath(QStringLiteral("owned"));
        const VyrTest::OwnedFile owned(path,
                                       vyrIniText({{QStringLiteral("s/a"), QStringLiteral("old")}}),
                                       VyrTest::OwnedFileCases[how]);
        VYR_REQUIRE_OWNED_FILE(owned);

        const QString said = owned.write([&] {
            QString notKept;
            const QString failure =
                writeChange(direct, owned.writtenName(),
                            {{QStringLiteral("s/a"), QStringLiteral("new")}}, &notKept);
            return failure.isEmpty() ? notKept : QLatin1String(VyrTest::NotWritten) + failure;
        });
        QCOMPARE(owned.wrongSaid(said), QString());
        QCOMPARE(owned.lost(), QString());
        if (!owned.refuses())
            QCOMPARE(QSettings(path, QSettings::IniFormat).value(QStringLiteral("s/a")).toString(),
                     QStringLiteral("new"));
    }
}

void tst_IniSettings::accessNarrowedWhereNotKept_data()
{
    QTest::addColumn<QString>("old");
    QTest::addColumn<bool>("groupKept");
    QTest::addColumn<bool>("carried"); // the new file takes an access list
    QTest::addColumn<QString>("fresh");

    const QString onlyNobody = QStringLiteral("u::rw-,u:65534:rw-,g::---,m::rw-,o::---");
    QTest::newRow("all kept") << onlyNobody << true << true << onlyNobody;
    // The mode shows 0660: its group's bits are the mask, not what the group had.
    QTest::newRow("no list: the group keeps its own rights, not the mask")
        << onlyNobody << true << false << "u::rw-,g::---,o::---";
    QTest::newRow("no list: a named user had less than the group")
        << "u::rw-,u:65534:r--,g::rw-,m::rw-,o::r--" << true << false << "u::rw-,g::r--,o::r--";
    QTest::newRow("no list: a named group had less than the others")
        << "u::rw-,g::r--,g:44:---,m::r--,o::r--" << true << false << "u::rw-,g::r--,o::---";
    QTest::newRow("no list: the mask narrowed the group")
        << "u::rwx,g::rwx,g:44:r-x,m::r-x,o::---" << true << false << "u::rwx,g::r-x,o::---";
    QTest::newRow("another group: the others get no more than the group had")
        << "u::rw-,g::r--,o::rw-" << false << true << "u::rw-,g::---,o::r--";
    QTest::newRow("another group, with the list")
        << "u::rw-,u:0:r--,g::rw-,g:1:r--,m::rw-,o::r--" << false << true
        << "u::rw-,u:0:r--,g::---,g:1:r--,m::rw-,o::r--";
    QTest::newRow("another group, no list") << "u::rw-,u:0:r--,g::rw-,g:1:---,m::rw-,o::r--"
                                            << false << false << "u::rw-,g::---,o::---";
}

// Where a new file cannot keep its group or its access list, it grants no one more than the old
// one did: whoever falls into another class of the new file gets no more there than the old file
// gave them.
void tst_IniSettings::accessNarrowedWhereNotKept()
{
    QFETCH(QString, old);
    QFETCH(bool, groupKept);
    QFETCH(bool, carried);
    QFETCH(QString, fresh);

    VyrReplacedFile::Acl acl;
    QVERIFY(VyrReplacedFile::parseAcl(VyrTest::aclAttribute(old), &acl));
    const VyrReplacedFile::Acl narrowed = VyrReplacedFile::narrowedAcl(acl, groupKept, carried);
    QCOMPARE(VyrTest::aclAttributeText(VyrReplacedFile::aclBytes(narrowed)), fresh);
}

// Old files that keep the other user (nobody, in nogroup alone) out of reading or writing them,
// where a new file that got its permission bits before its owner, group or access list would
// let it in.
constexpr VyrTest::OwnedFileCase KeptOut[] = {
    // Of root and video, 0660, in a folder whose new files take nogroup.
    {"of another group, in a folder whose files take the other user's group", 0660, false, false,
     nullptr, VyrTest::InForeignGroup | VyrTest::InFolderOfOtherGroup},
    // Of root, 0660, in a folder whose default access list gives nobody read and write, within
    // the mask: the group's bits.
    {"in a folder whose default access list names the other user", 0660, false, false, nullptr,
     VyrTest::InFolderWithDefaultAcl},
    // Of nobody, who may read it alone; its group may write.
    {"of the other user, who may only read it", 0460, true, false},
};

void tst_IniSettings::newFileOpenToNoOneTheOldKeptOut_data()
{
    QTest::addColumn<int>("row");
    for (int i = 0; i < int(std::size(KeptOut)); ++i)
        QTest::newRow(KeptOut[i].name) << i;
}

// A new file never lets in whom the old one kept out, at any step from its making to its final
// access: whatever the other user opened of it meanwhile (on a file system where the new file
// has a name, it may try any file that appears) would reach the file that takes the old one's
// place. Each step is looked at as the other user opens the new file, through this process's
// descriptor of it, for reading and for writing.
void tst_IniSettings::newFileOpenToNoOneTheOldKeptOut()
{
    QFETCH(int, row);
    if (::geteuid() != 0)
        VYR_SKIP("only root may open a file as another user");
    const QString path = freshPath(QStringLiteral("kept-out"));
    const VyrTest::OwnedFile owned(path, "[s]\na=old\n", KeptOut[row]);
    VYR_REQUIRE_OWNED_FILE(owned);
    const auto descriptor = [](const QFileDevice &file) {
        return "/proc/self/fd/" + QByteArray::number(file.handle());
    };
    QFile old(path);
    QVERIFY(old.open(QIODevice::ReadOnly));
    const int oldRights = VyrTest::otherUserRights(descriptor(old));
    QVERIFY(oldRights >= 0);

    VyrSaveFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(file.errorString()));
    QStringList letIn;
    int steps = 0;
    const VyrReplacedFile::KeptAccess kept = VyrReplacedFile::keepAccess(file, path, [&] {
        const int rights = VyrTest::otherUserRights(descriptor(file));
        if (rights < 0 || (rights & ~oldRights) != 0)
            letIn << QStringLiteral("step %1: rights %2, the old file's %3")
                         .arg(steps)
                         .arg(rights)
                         .arg(oldRights);
        ++steps;
    });
    QCOMPARE(kept.refusal, QString());
    QCOMPARE(kept.notKept, QString());
    QCOMPARE(letIn, QStringList());
    // The file as it was opened, and after each change to it.
    QVERIFY(steps >= 4);
    QVERIFY(file.write("[s]\na=new\n") > 0 && file.commit());
    QCOMPARE(owned.lost(), QString());
}

void tst_IniSettings::rewriteKeepsWhatWasRead_data()
{
    QTest::addColumn<QByteArray>("text"); // ends with a line break

    // QSettings reads a section "[]" as an empty group: its keys are "/key".
    QTest::newRow("a [] section") << QByteArray("[]\nempty=6\n");
    QTest::newRow("[General] and [] both")
        << QByteArray("[General]\na=1\n[]\na=2\nb=3\n[s]\na=4\n");
    QTest::newRow("keys with a leading slash") << QByteArray("\\x=1\n[]\n\\y=2\n[s]\n\\z=3\n");
    // "[%general]" is a group of that name, in the case written.
    QTest::newRow("general groups in every case")
        << QByteArray("[%general]\na=1\n[%GENERAL]\nb=2\n[%General]\nc=3\n[general]\nd=4\n");
    QTest::newRow("odd section headers") << QByteArray(
        "[a%20b]\nk=1\n[open\nk=2\n[c]junk=3\nk=4\n[ d ]\nk=5\n[e\\f]\nk=6\n[]\nk=7\n");
}

// A file rewritten with a change (by either writer) holds every other key as its reader saw it
// before, with its value.
void tst_IniSettings::rewriteKeepsWhatWasRead()
{
    QFETCH(QByteArray, text);
    for (const bool direct : {true, false}) {
        // The file as it was read, with the change.
        const QString read = freshPath(QStringLiteral("read"));
        const QString rewritten = freshPath(QStringLiteral("rewritten"));
        QVERIFY(writeBytes(read, text + "[added]\nkey=1\n"));
        QVERIFY(writeBytes(rewritten, text));
        QCOMPARE(
            writeChange(direct, rewritten, {{QStringLiteral("added/key"), QStringLiteral("1")}}),
            QString());
        QCOMPARE(difference(QSettings(read, QSettings::IniFormat),
                            QSettings(rewritten, QSettings::IniFormat)),
                 QString());
        QCOMPARE(difference(vyrIniValues(VyrTest::readFile(read)),
                            vyrIniValues(VyrTest::readFile(rewritten))),
                 QString());
    }
}

void tst_IniSettings::rewriteKeepsWhatWasReadAnyText()
{
    // The same texts in every run.
    QRandomGenerator random(20260101);
    for (int round = 0; round < 3000; ++round) {
        const QByteArray text = randomIniText(random);
        const QString read = freshPath(QStringLiteral("read"));
        const QString rewritten = freshPath(QStringLiteral("rewritten"));
        const QSettings::SettingsMap values = vyrIniValues(text);
        QVERIFY(writeBytes(read, text));
        QVERIFY(writeBytes(rewritten, vyrIniText(values)));
        const QStringList keys = QSettings(read, QSettings::IniFormat).allKeys();
        const QStringList keysAfter = QSettings(rewritten, QSettings::IniFormat).allKeys();
        QString different = keys == keysAfter ? QString()
                                              : QStringLiteral("keys [%1] but [%2]")
                                                    .arg(keys.join(QLatin1Char('|')),
                                                         keysAfter.join(QLatin1Char('|')));
        if (different.isEmpty())
            different = difference(values, vyrIniValues(VyrTest::readFile(rewritten)));
        QVERIFY2(different.isEmpty(), qPrintable(shown(text) + QStringLiteral(": ") + different));
        QFile::remove(read);
        QFile::remove(rewritten);
    }
}

QTEST_GUILESS_MAIN(tst_IniSettings)
#include "tst_inisettings.moc"
