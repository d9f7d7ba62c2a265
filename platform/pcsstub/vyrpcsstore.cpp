#include "vyrpcsstore.h"

#include "simfile.h"
#include "vyrpcs.h"
#include "vyrreplacedfile.h"

#include <QByteArray>
#include <QFile>
#include <QSaveFile>
#include <QString>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <sstream>

namespace {

const char kStoreRoot[] = "VYRPCSROOT/SYSTEM/";

const struct
{
    int type;
    const char *name;
} kTypeNames[] = {
    {VYRPCS_TYPE_U32, "u32"}, {VYRPCS_TYPE_U32_ARRAY, "u32array"}, {VYRPCS_TYPE_STRING, "str"},
    {VYRPCS_TYPE_RAW, "raw"}, {VYRPCS_TYPE_BOOL, "bool"},
};

int typeFromName(const std::string &name)
{
    for (const auto &entry : kTypeNames) {
        if (name == entry.name)
            return entry.type;
    }
    return VYRPCS_TYPE_NONE;
}

const char *typeName(int type)
{
    for (const auto &entry : kTypeNames) {
        if (type == entry.type)
            return entry.name;
    }
    return "none";
}

bool parseWord(const std::string &text, uint32_t &word)
{
    if (text.empty() || text[0] == '-' || text[0] == '+')
        return false;
    errno = 0;
    char *end = nullptr;
    const unsigned long long number = std::strtoull(text.c_str(), &end, 0);
    if (errno != 0 || end == nullptr || *end != '\0' || number > UINT32_MAX)
        return false;
    word = static_cast<uint32_t>(number);
    return true;
}

bool isHexDigit(char c)
{
    return std::isxdigit(static_cast<unsigned char>(c)) != 0;
}

// Hex digits in pairs, blanks allowed anywhere; anything else, or an odd digit count,
// makes the text malformed.
bool parseHexBytes(const std::string &text, std::string &bytes)
{
    QByteArray digits;
    for (char c : text) {
        if (c == ' ')
            continue;
        if (!isHexDigit(c))
            return false;
        digits.append(c);
    }
    if (digits.size() % 2 != 0)
        return false;
    bytes += QByteArray::fromHex(digits).toStdString();
    return true;
}

std::string toHex(const std::string &bytes)
{
    return QByteArray::fromStdString(bytes).toHex().toStdString();
}

bool unescape(const std::string &text, std::string &bytes)
{
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            bytes.push_back(text[i]);
            continue;
        }
        if (++i >= text.size())
            return false;
        switch (text[i]) {
        case '\\':
            bytes.push_back('\\');
            break;
        case '0':
            bytes.push_back('\0');
            break;
        case 't':
            bytes.push_back('\t');
            break;
        case 'n':
            bytes.push_back('\n');
            break;
        case 'x': {
            if (i + 2 >= text.size() || !isHexDigit(text[i + 1]) || !isHexDigit(text[i + 2]))
                return false;
            bytes += QByteArray::fromHex(QByteArray(text.data() + i + 1, 2)).toStdString();
            i += 2;
            break;
        }
        default:
            return false;
        }
    }
    return true;
}

std::string escape(const std::string &bytes)
{
    std::string text;
    for (char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\\') {
            text += "\\\\";
        } else if (c == '\0') {
            text += "\\0";
        } else if (c == '\t') {
            text += "\\t";
        } else if (c == '\n') {
            text += "\\n";
        } else if (byte < 0x20 || byte >= 0x7f) {
            text += "\\x" + toHex(std::string(1, c));
        } else {
            text.push_back(c);
        }
    }
    return text;
}

std::vector<std::string> splitTabs(const std::string &line)
{
    std::vector<std::string> fields;
    size_t start = 0;
    for (;;) {
        const size_t tab = line.find('\t', start);
        if (tab == std::string::npos) {
            fields.push_back(line.substr(start));
            return fields;
        }
        fields.push_back(line.substr(start, tab - start));
        start = tab + 1;
    }
}

VyrPcsStore::Value wordValue(int type, std::vector<uint32_t> words)
{
    VyrPcsStore::Value value;
    value.type = type;
    value.words = std::move(words);
    return value;
}

VyrPcsStore::Value byteValue(int type, std::string bytes)
{
    VyrPcsStore::Value value;
    value.type = type;
    value.bytes = std::move(bytes);
    return value;
}

} // namespace

namespace {

// Whether text is empty (or null) or holds nothing but separators ('/' and '\\'): such a
// location or name names no folder or value of its own.
bool namesNothing(const char *text)
{
    if (text == nullptr)
        return true;
    for (; *text != '\0'; ++text) {
        if (*text != '/' && *text != '\\')
            return false;
    }
    return true;
}

} // namespace

std::string VyrPcsStore::canonicalPath(const char *location, const char *name)
{
    if (namesNothing(location) || namesNothing(name))
        return std::string();
    std::string joined = std::string(location) + "/" + name;
    std::string path;
    for (char c : joined) {
        if (c == '\\')
            c = '/';
        if (c == '/' && (path.empty() || path.back() == '/'))
            continue;
        path.push_back(c);
    }
    if (!path.empty() && path.back() == '/')
        path.pop_back();
    const size_t root = path.rfind(kStoreRoot);
    if (root != std::string::npos)
        path.erase(0, root + sizeof(kStoreRoot) - 1);
    return path;
}

std::string VyrPcsStore::addressProblem(const char *location, const char *name)
{
    const bool noLocation = location == nullptr || *location == '\0';
    const bool noName = name == nullptr || *name == '\0';
    if (noLocation && noName)
        return "its location and its name are empty";
    if (noLocation)
        return "its location is empty";
    if (noName)
        return "its name is empty";
    const bool bareLocation = namesNothing(location);
    const bool bareName = namesNothing(name);
    if (bareLocation && bareName)
        return "it holds nothing but separators";
    if (bareLocation)
        return "its location holds nothing but separators";
    if (bareName)
        return "its name holds nothing but separators";
    return std::string();
}

std::string VyrPcsStore::pathProblem(const std::string &path)
{
    if (path.find('\t') != std::string::npos)
        return "it holds a TAB, which separates a line's fields";
    if (path.find_first_of("\r\n") != std::string::npos)
        return "it holds a line break";
    if (path.find('/') == std::string::npos)
        return "it names no folder";
    if (path.front() == '#')
        return "it starts with '#', which makes its line a comment";
    return std::string();
}

std::string VyrPcsStore::printable(const std::string &text)
{
    return escape(text);
}

void VyrPcsStore::loadDefaults()
{
    // A few values as a driver of the simulated adapters would keep them.
    m_values.clear();
    m_values["LDC/ReleaseVersion"] =
        byteValue(VYRPCS_TYPE_STRING, std::string("20.45.1 (simulated store)"));
    m_values["LDC/DriverBuildNumber"] = wordValue(VYRPCS_TYPE_U32, {2045001u});
    m_values["LDC/SupportedLinkRates"] =
        wordValue(VYRPCS_TYPE_U32_ARRAY, {162000u, 270000u, 540000u});
    m_values["LDC/PowerSavingEnabled"] = wordValue(VYRPCS_TYPE_BOOL, {1u});
    m_values["LDC/BiosSignature"] =
        byteValue(VYRPCS_TYPE_RAW, std::string("\x55\xaa\x00\x7fSIMULATED", 13));
    m_values["MCIL/ZelkLogEnable"] = wordValue(VYRPCS_TYPE_U32, {0u});
    m_values["MCIL/ZelkLogBufferSize"] = wordValue(VYRPCS_TYPE_U32, {65536u});
    // The log masks of the simulated driver's settings file (platform/noxstub/vyrpcsdb.sample).
    m_values["MCIL/ZelkLogMask_DISPLAY"] = wordValue(VYRPCS_TYPE_U32, {1u});
    m_values["MCIL/ZelkLogMask_EDID"] = wordValue(VYRPCS_TYPE_U32, {3u});
    m_values["MCIL/ZelkLogMask_DP"] = wordValue(VYRPCS_TYPE_U32, {1u});
}

bool VyrPcsStore::load(const std::string &fileName, std::string *reason)
{
    m_values.clear();
    m_lines.clear();
    const QString path = QFile::decodeName(QByteArray::fromStdString(fileName));
    // Looked at before it is opened: a FIFO would wait for a writer for good.
    QString why = SimFile::notRegularFileReason(path);
    if (why.isEmpty() && !QFile::exists(path)) {
        // A new store: its first line says what the file is.
        m_lines.push_back("# configuration store (path, type, value)\n");
        return true;
    }
    std::optional<QByteArray> bytes;
    if (why.isEmpty())
        bytes = SimFile::readRegularFile(path, FileLimit, FileLimit, &why);
    if (!bytes) {
        if (reason != nullptr)
            *reason = why.toStdString();
        return false;
    }
    const std::string text = bytes->toStdString();
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        end = end == std::string::npos ? text.size() : end + 1;
        m_lines.push_back(text.substr(start, end - start));
        start = end;
    }
    for (const std::string &line : m_lines) {
        std::string valuePath;
        Value value;
        if (parseLine(line.substr(0, line.size() - lineEndSize(line)), valuePath, value))
            m_values[valuePath] = value;
    }
    return true;
}

bool VyrPcsStore::save(const std::string &fileName, std::string *reason, std::string *notKept) const
{
    const auto fail = [reason](const QString &why) {
        if (reason != nullptr)
            *reason = why.toStdString();
        return false;
    };
    QByteArray text;
    for (const std::string &line : m_lines)
        text += QByteArray::fromStdString(line);
    // A file that load() would refuse would make every later read and write fail.
    if (text.size() > FileLimit)
        return fail(QStringLiteral("it would be %1 bytes, more than the %2 allowed")
                        .arg(text.size())
                        .arg(FileLimit));
    // The file is replaced only once the whole store is written, so a failed write
    // leaves the old store in place. The flush is checked here: commit() flushes what is
    // still buffered without looking at the result, and would put a cut-off file (on a
    // full disk an empty one) in place of the old one. Without a commit the new file is
    // removed.
    // The new file keeps the old one's access (mode, owner, group and access list): a store of
    // another user that a program of root changes stays readable to its owner. What it could
    // not keep is said.
    const QString path = QFile::decodeName(QByteArray::fromStdString(fileName));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return fail(file.errorString());
    const QString lost = vyrKeepAccess(file, path);
    errno = 0;
    if (file.write(text) != text.size() || !file.flush()) {
        // A write cut short leaves the file without an error text of its own.
        const int code = errno;
        return fail(code != 0 ? qt_error_string(code) : file.errorString());
    }
    if (!file.commit())
        return fail(file.errorString());
    if (notKept != nullptr)
        *notKept = lost.toStdString();
    return true;
}

const VyrPcsStore::Value *VyrPcsStore::find(const std::string &path) const
{
    const auto it = m_values.find(path);
    return it == m_values.end() ? nullptr : &it->second;
}

size_t VyrPcsStore::lineEndSize(const std::string &line)
{
    const size_t size = line.size();
    if (size >= 2 && line.compare(size - 2, 2, "\r\n") == 0)
        return 2;
    // A line break, or a CR at the end of a file whose last line has no line break.
    return size >= 1 && (line.back() == '\n' || line.back() == '\r') ? 1 : 0;
}

long VyrPcsStore::lastLineOf(const std::string &path) const
{
    for (size_t i = m_lines.size(); i-- > 0;) {
        const std::string &line = m_lines[i];
        std::string linePath;
        Value value;
        if (parseLine(line.substr(0, line.size() - lineEndSize(line)), linePath, value)
            && linePath == path)
            return static_cast<long>(i);
    }
    return -1;
}

void VyrPcsStore::set(const std::string &path, const Value &value)
{
    m_values[path] = value;
    const std::string line = formatLine(path, value);
    const long at = lastLineOf(path);
    if (at >= 0) {
        // The line keeps its own line end, or its lack of one at the end of the file.
        std::string &old = m_lines[static_cast<size_t>(at)];
        old = line + old.substr(old.size() - lineEndSize(old));
        return;
    }
    // A new line ends as the last line end of the file does: CR LF in a file written with
    // CR LF (a CR at the end of the file counts as one whose LF is missing), LF otherwise.
    // A last line without a line break gets one of that kind first.
    const auto ended = std::find_if(m_lines.rbegin(), m_lines.rend(),
                                    [](const std::string &l) { return lineEndSize(l) > 0; });
    const bool crlf =
        ended != m_lines.rend() && (ended->back() == '\r' || lineEndSize(*ended) == 2);
    const std::string lineEnd = crlf ? "\r\n" : "\n";
    if (!m_lines.empty()) {
        std::string &last = m_lines.back();
        if (last.empty() || last.back() != '\n')
            last += !last.empty() && last.back() == '\r' ? std::string("\n") : lineEnd;
    }
    m_lines.push_back(line + lineEnd);
}

bool VyrPcsStore::remove(const std::string &path)
{
    if (m_values.erase(path) == 0)
        return false;
    for (long at = lastLineOf(path); at >= 0; at = lastLineOf(path))
        m_lines.erase(m_lines.begin() + at);
    return true;
}

bool VyrPcsStore::parseLine(const std::string &line, std::string &path, Value &value)
{
    if (line.empty() || line[0] == '#')
        return false;
    const std::vector<std::string> fields = splitTabs(line);
    if (fields.size() != 3)
        return false;
    // A path is a folder and a name: at least one separator, nothing empty.
    path = fields[0];
    if (path.empty() || path.find('/') == std::string::npos || path.front() == '/'
        || path.back() == '/')
        return false;
    value = Value();
    value.type = typeFromName(fields[1]);
    const std::string &text = fields[2];
    switch (value.type) {
    case VYRPCS_TYPE_U32:
    case VYRPCS_TYPE_BOOL: {
        uint32_t word = 0;
        if (!parseWord(text, word))
            return false;
        value.words.push_back(word);
        return true;
    }
    case VYRPCS_TYPE_U32_ARRAY: {
        std::istringstream words(text);
        std::string item;
        while (words >> item) {
            uint32_t word = 0;
            if (!parseWord(item, word))
                return false;
            value.words.push_back(word);
        }
        return true;
    }
    case VYRPCS_TYPE_STRING:
        return unescape(text, value.bytes);
    case VYRPCS_TYPE_RAW:
        return parseHexBytes(text, value.bytes);
    default:
        return false;
    }
}

std::string VyrPcsStore::formatLine(const std::string &path, const Value &value)
{
    std::string text;
    switch (value.type) {
    case VYRPCS_TYPE_U32:
    case VYRPCS_TYPE_BOOL:
    case VYRPCS_TYPE_U32_ARRAY:
        for (size_t i = 0; i < value.words.size(); ++i) {
            if (i > 0)
                text += ' ';
            text += std::to_string(value.words[i]);
        }
        break;
    case VYRPCS_TYPE_STRING:
        text = escape(value.bytes);
        break;
    case VYRPCS_TYPE_RAW:
        text = toHex(value.bytes);
        break;
    default:
        break;
    }
    return path + '\t' + typeName(value.type) + '\t' + text;
}
