#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

// The values of the stand-in configuration store, keyed by a canonical path
// ("LDC/ReleaseVersion"). A (location, name) address becomes that path by joining the
// two with "/", taking backslashes in the name as separators and dropping everything
// up to the store root "VYRPCSROOT/SYSTEM/", so ("MCIL", "VYRPCSROOT/SYSTEM/MCIL/a/b")
// and ("MCIL/", "a\b") name the same value. A location or a name that is empty or holds
// nothing but separators names no value: such an address has no path.
//
// On disk a store is a text file, one value per line:
//   <path> TAB <type> TAB <value>
// with the types u32 and bool (a number, decimal or 0x hex), u32array (numbers
// separated by blanks), str (text; \\, \0, \t, \n and \xHH escapes) and raw (hex
// bytes, blanks allowed). A path holds no TAB and no line break, names a folder and
// does not start with '#': an address whose path could not be written so is neither
// stored nor looked for. Empty lines, lines starting with '#' and malformed lines are
// skipped when read, and kept byte for byte when the file is written back: a change
// replaces the line of its value (the last one, which the reading keeps) or adds one at
// the end, and a removal takes out the lines of the value only. Every line keeps its own
// line end (LF or CR LF, or none on the last line); a line added ends as the last line
// break of the file does.
class VyrPcsStore
{
public:
    struct Value
    {
        int type = 0;
        std::vector<uint32_t> words; // u32, bool and u32array
        std::string bytes;           // str and raw
    };

    static std::string canonicalPath(const char *location, const char *name);
    // Why canonicalPath gives no path for (location, name): the location or the name is empty
    // (or null), or holds nothing but separators. Empty when it gives one.
    static std::string addressProblem(const char *location, const char *name);
    // Why no line of a store file can hold the value at path (a canonical path), so that it
    // is neither stored nor looked for: a TAB (the field separator), a line break, no
    // folder, or a '#' that makes the line a comment. Empty when a line can hold it.
    static std::string pathProblem(const std::string &path);
    // text with its control characters written as the str values' escapes, for messages.
    static std::string printable(const std::string &text);

    // The most bytes of a store file read; a larger one is refused.
    static constexpr int64_t FileLimit = 4 * 1024 * 1024;
    // The longest a change waits for the store file's lock while another writer holds it, in
    // all: counted from the change's start, whatever anyone does to the store meanwhile.
    static constexpr int LockWaitMs = 10000;

    void loadDefaults();
    // False when the file is there but cannot be read, is no regular file or is larger
    // than FileLimit, with the reason; a missing file is an empty store.
    bool load(const std::string &fileName, std::string *reason = nullptr);
    // Writes a new file in the folder of fileName (of the file a symbolic link there leads
    // to, the link staying a link) and puts it in place of the old one only once it is whole,
    // with the old one's access (vyrKeepAccess: mode, owner, group and access list); false when
    // that failed, with the system's reason, when the old file's owner could not be kept, or
    // when the store has grown past FileLimit (load() would refuse the file), with the old file
    // untouched. notKept receives what of the old
    // file's access the new one did not keep, or that other names of the old file keep the old
    // contents; empty when it kept everything.
    bool save(const std::string &fileName, std::string *reason = nullptr,
              std::string *notKept = nullptr) const;

    const Value *find(const std::string &path) const;
    void set(const std::string &path, const Value &value);
    bool remove(const std::string &path);

    // Reads one line of a store file, given without its line end.
    static bool parseLine(const std::string &line, std::string &path, Value &value);
    static std::string formatLine(const std::string &path, const Value &value);

private:
    // The number of bytes of line's line end: 2 for CR LF, 1 for LF or for a CR that ends
    // the file, 0 for none.
    static size_t lineEndSize(const std::string &line);
    // The index of the last line of m_lines that holds the value at path; -1 for none.
    long lastLineOf(const std::string &path) const;

    std::map<std::string, Value> m_values;
    // The lines of the file as read, each with its line end, or as changed.
    std::vector<std::string> m_lines;
};
