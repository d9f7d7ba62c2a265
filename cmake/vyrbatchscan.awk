# Reads the sources of the tests that vyr_add_qtest(... BATCH ...) compiles into their batch's file
# (vyr_finish_test_batches() in VyrHelpers.cmake) and says what the batch takes from each, or why
# it cannot take a source as it is written.
#
#   awk -v support=<folder> -f vyrbatchscan.awk <source>...
#
# The batch includes every header of its tests first, outside them, then each test's source in a
# namespace of its own with its main() renamed, and undefines the macros the source defined after
# it. So a source's includes must be unconditional and at file scope, its macros must not change
# a header or outlive it, and its main() must come from one test macro. A source is read as the
# compiler reads it: comments, string and character literals (raw ones too) and continued lines
# are known, so an #include in a comment is no include.
#
# Prints, one a line, for each source:
#   source <path>
#   include <line>      an include to put before the tests, "#include <...>" or "#include "...""
#   define <name>       a macro the source defines
#   moc <file>          the moc output the source includes ("<name>.moc"), which stays in place
# and "<path>:<line>: <reason>" on the error output for every line the batch cannot take; then
# it exits with 1. A quoted include found beside the source or in the support folder must have
# an include guard: the source includes it again inside its namespace.

# The state of one source.
function reset() {
    comment = 0    # inside a block comment
    inRaw = 0      # inside a raw string literal,
    raw = ""       # which ends with this: ')', its delimiter, '"'
    cond = 0       # depth of #if/#ifdef/#ifndef
    braces = 0     # depth of braces in the code
    mains = 0      # test macros seen
    macroLine = 0  # the line of the first #define or #undef
    macroRefused = 0
    pushes = 0     # open #pragma GCC diagnostic push
    pushLine = 0
    pending = ""   # a line continued with a backslash
    start = 0
    includes = 0
    defines = 0
    mocs = 0
    split("", defined)
    current = FILENAME
    here = FILENAME
    if (!sub(/\/[^\/]*$/, "", here))
        here = "."
}

function refuse(line, reason) {
    print current ":" line ": " reason > "/dev/stderr"
    failed = 1
}

function isIdent(c) {
    return c ~ /^[A-Za-z0-9_]$/
}

# Appends the string or character literal that starts at s[i] with the quote q to text, and an
# empty one to code; answers the index after it.
function literal(s, i, n, q,    j) {
    j = i + 1
    while (j <= n && substr(s, j, 1) != q)
        j += substr(s, j, 1) == "\\" ? 2 : 1
    text = text substr(s, i, j - i + 1)
    code = code q q
    return j + 1
}

# Sets code (the line with comments blanked and literals emptied) and text (comments blanked,
# literals kept) from s, carrying comment and raw-string state over lines.
function lex(s,    n, i, c, c2, j, k, word, rest) {
    code = ""
    text = ""
    if (!comment && !inRaw && s !~ /[\/"']/) {
        code = s
        text = s
        return
    }
    n = length(s)
    i = 1
    while (i <= n) {
        if (comment) {
            j = index(substr(s, i), "*/")
            code = code " "
            text = text " "
            if (j == 0)
                return
            i += j + 1
            comment = 0
            continue
        }
        if (inRaw) {
            j = index(substr(s, i), raw)
            if (j == 0)
                return
            text = text substr(s, i, j - 1 + length(raw))
            code = code "\""
            i += j - 1 + length(raw)
            inRaw = 0
            continue
        }
        c = substr(s, i, 1)
        c2 = substr(s, i, 2)
        if (c2 == "//")
            return
        if (c2 == "/*") {
            comment = 1
            i += 2
            continue
        }
        if (c == "\"") {
            # A raw string: R"delimiter( ... )delimiter", after R, LR, uR, UR or u8R.
            k = i - 1
            while (k >= 1 && isIdent(substr(s, k, 1)))
                k--
            word = substr(s, k + 1, i - k - 1)
            if (word ~ /^(R|LR|uR|UR|u8R)$/) {
                rest = substr(s, i + 1)
                j = index(rest, "(")
                if (j > 0) {
                    raw = ")" substr(rest, 1, j - 1) "\""
                    inRaw = 1
                    code = code "\""
                    text = text "\"" substr(rest, 1, j)
                    i += j + 1
                    continue
                }
            }
            i = literal(s, i, n, "\"")
            continue
        }
        if (c == "'") {
            i = literal(s, i, n, "'")
            continue
        }
        # An identifier, or the encoding prefix of a literal (u8'a', LR"(...)"), whole.
        if (c ~ /[A-Za-z_]/) {
            j = i + 1
            while (j <= n && isIdent(substr(s, j, 1)))
                j++
        # A number, whole: its digit separators (0x12'34) are no character literals.
        } else if (c ~ /[0-9]/ || (c == "." && substr(s, i + 1, 1) ~ /[0-9]/)) {
            j = ppNumberEnd(s, i, n)
        } else {
            j = i + 1
        }
        code = code substr(s, i, j - i)
        text = text substr(s, i, j - i)
        i = j
    }
}

# The index after the preprocessing number that starts at s[i]: digits, letters, '_' and '.', an
# exponent's sign after e, E, p or P, and a digit separator ' before a digit or letter.
function ppNumberEnd(s, i, n,    j, d) {
    j = i + 1
    while (j <= n) {
        d = substr(s, j, 1)
        if (d ~ /[eEpP]/ && substr(s, j + 1, 1) ~ /[-+]/)
            j += 2
        else if (isIdent(d) || d == ".")
            j++
        else if (d == "'" && isIdent(substr(s, j + 1, 1)))
            j += 2
        else
            break
    }
    return j
}

# Whether a quoted include names a header without an include guard, looked up in the folders.
function unguarded(name,    f, path, guarded, key) {
    key = here "\t" name
    if (key in guardOf)
        return guardOf[key]
    guardOf[key] = 0
    for (f = 1; f <= 2; f++) {
        path = (f == 1 ? here : support) "/" name
        guarded = guardedHeader(path)
        if (guarded >= 0) {
            guardOf[key] = !guarded
            break
        }
    }
    return guardOf[key]
}

# Whether the header at path has an include guard, read as the compiler reads it: #pragma once
# outside any condition, or #ifndef X and #define X as its first two lines of code and the
# #endif that closes that #ifndef (no #else or #elif of it between) as its last. -1 when there
# is no such file. The lexer's state of the source being read is kept.
function guardedHeader(path,    status, line, joined, lines, depth, guard, closed, after, once,
                                name, arg, keptComment, keptInRaw, keptRaw, keptCode, keptText) {
    keptComment = comment
    keptInRaw = inRaw
    keptRaw = raw
    keptCode = code
    keptText = text
    comment = 0
    inRaw = 0
    lines = 0
    depth = 0
    guard = ""
    closed = 0
    after = 0
    once = 0
    joined = ""
    while ((status = (getline line < path)) > 0) {
        if (line ~ /\\$/) {
            joined = joined substr(line, 1, length(line) - 1)
            continue
        }
        lex(joined line)
        joined = ""
        if (code !~ /[^ \t]/)
            continue
        lines++
        if (closed)
            after = 1
        if (code !~ /^[ \t]*#/) {
            if (lines <= 2)
                guard = ""
            continue
        }
        splitDirective()
        name = directiveName
        arg = directiveText
        sub(/[^A-Za-z0-9_].*$/, "", arg)
        if (name == "pragma" && arg == "once" && depth == 0)
            once = 1
        if (lines == 1 && name == "ifndef")
            guard = arg
        else if (lines == 2 && !(name == "define" && arg == guard))
            guard = ""
        if (name == "if" || name == "ifdef" || name == "ifndef")
            depth++
        else if ((name == "else" || name == "elif") && depth == 1)
            guard = ""
        else if (name == "endif" && --depth == 0)
            closed = 1
    }
    close(path)
    comment = keptComment
    inRaw = keptInRaw
    raw = keptRaw
    code = keptCode
    text = keptText
    if (status < 0 && lines == 0 && joined == "")
        return -1
    return once || (guard != "" && closed && !after)
}

# Sets directiveName and directiveText from the directive in code: its name ("include") and what
# follows it, without the blanks around.
function splitDirective(    d) {
    d = code
    sub(/^[ \t]*#[ \t]*/, "", d)
    directiveName = d
    sub(/[^A-Za-z0-9_].*$/, "", directiveName)
    directiveText = substr(d, length(directiveName) + 1)
    sub(/^[ \t]+/, "", directiveText)
    sub(/[ \t]+$/, "", directiveText)
}

function directive(line,    name, arg, t) {
    splitDirective()
    name = directiveName
    arg = directiveText
    if (name == "if" || name == "ifdef" || name == "ifndef") {
        cond++
    } else if (name == "endif") {
        cond--
    } else if (name == "include" || name == "include_next") {
        t = text
        sub(/^[ \t]*#[ \t]*include[ \t]*/, "", t)
        sub(/[ \t]+$/, "", t)
        if (name != "include" || (t !~ /^<[^>]+>$/ && t !~ /^"[^"]+"$/)) {
            refuse(line, "an #include of a macro or of another form than <...> or \"...\": the " \
                         "batch puts the headers of its tests before them, and takes only those")
            return
        }
        # The moc output of the source's own classes stays where it is, in its namespace.
        if (t ~ /\.moc"$/) {
            moc[++mocs] = substr(t, 2, length(t) - 2)
            return
        }
        if (cond > 0)
            refuse(line, "an #include under #if, #ifdef or #ifndef: the batch includes every " \
                         "header of its tests unconditionally, before all of them")
        else if (braces > 0)
            refuse(line, "an #include inside braces (a namespace, class, function or " \
                         "initialiser): the batch includes every header of its tests outside " \
                         "them, before all of them")
        else if (macroLine) {
            if (!macroRefused++)
                refuse(macroLine, "a #define or #undef before an #include: the batch includes " \
                                  "the headers of its tests before all of them, without the macro")
        } else if (t ~ /^"/ && unguarded(substr(t, 2, length(t) - 2)))
            refuse(line, "an #include of " t ", which has no include guard (#pragma once, or " \
                         "#ifndef and #define of one macro around all of it): the batch " \
                         "includes it before the tests, and the source again in its namespace")
        else
            include[++includes] = "#include " t
    } else if (name == "define" || name == "undef") {
        sub(/[^A-Za-z0-9_].*$/, "", arg)
        if (arg == "main")
            refuse(line, "a macro named main: the batch defines main itself, to rename the " \
                         "test's main() to vyrBatchMain")
        else if (name == "undef" && !(arg in defined))
            refuse(line, "an #undef of a macro the source does not define: in the batch it " \
                         "stays undefined for every later test")
        else if (name == "define" && !(arg in defined)) {
            defined[arg] = 1
            define[++defines] = arg
        }
        if (!macroLine)
            macroLine = line
    } else if (name == "pragma") {
        if (arg ~ /^GCC[ \t]+diagnostic[ \t]+push/) {
            if (!pushes++)
                pushLine = line
        } else if (arg ~ /^GCC[ \t]+diagnostic[ \t]+pop/) {
            pushes--
        } else if (arg ~ /^GCC[ \t]+diagnostic[ \t]/) {
            if (!pushes)
                refuse(line, "a #pragma GCC diagnostic outside push and pop: it would hold for " \
                             "every later test of the batch")
        } else {
            t = text
            sub(/^[ \t]*#[ \t]*pragma[ \t]*/, "", t)
            refuse(line, "#pragma " t ": the batch's file holds every test of the batch, " \
                         "and the pragma would act on it")
        }
    }
}

function codeLine(line,    c) {
    c = code
    if (c ~ /(^|[^A-Za-z0-9_])QTEST_(GUILESS_|APPLESS_)?MAIN[ \t]*\(/) {
        if (++mains > 1)
            refuse(line, "a second test macro: the batch registers one main() for each test")
        else if (cond > 0 || braces > 0)
            refuse(line, "a test macro under #if or inside braces: the batch registers the " \
                         "main() of each test at file scope")
    } else if (c ~ /(^|[^A-Za-z0-9_])main([^A-Za-z0-9_]|$)/) {
        refuse(line, "the name main: the batch renames main to vyrBatchMain throughout the " \
                     "source, to register the main() of its test macro (QTEST_MAIN, " \
                     "QTEST_GUILESS_MAIN or QTEST_APPLESS_MAIN)")
    }
    if (c ~ /(^|[^A-Za-z0-9_])Q_(CONSTRUCTOR|DESTRUCTOR|COREAPP_STARTUP)_FUNCTION[ \t]*\(/ \
        || c ~ /__attribute__[ \t]*\([ \t]*\([ \t]*(constructor|destructor)/)
        refuse(line, "a function run as the program starts or ends: the batch's program runs " \
                     "it for every test of the batch")
    if (braces == 0 && c ~ /(^|[^A-Za-z0-9_])extern([^A-Za-z0-9_]|$)/)
        refuse(line, "an extern declaration at file scope: in the batch it stands in the test's " \
                     "unnamed namespace, where it names nothing of the project")
    braces += gsub(/\{/, "{", c) - gsub(/\}/, "}", c)
}

# The end of a source: what is refused at its end, else what the batch takes from it.
function finish(    i) {
    if (pushes > 0)
        refuse(pushLine, "a #pragma GCC diagnostic push without its pop: it would hold for " \
                         "every later test of the batch")
    if (mains == 0)
        refuse(1, "no QTEST_MAIN, QTEST_GUILESS_MAIN or QTEST_APPLESS_MAIN at file scope: the " \
                  "batch runs the main() that one of them defines")
    print "source " current
    for (i = 1; i <= includes; i++)
        print "include " include[i]
    for (i = 1; i <= defines; i++)
        print "define " define[i]
    for (i = 1; i <= mocs; i++)
        print "moc " moc[i]
}

FNR == 1 {
    if (NR > 1)
        finish()
    reset()
}

{
    # Continued lines make one line, numbered by its first.
    if ($0 ~ /\\$/) {
        if (!start)
            start = FNR
        pending = pending substr($0, 1, length($0) - 1)
        next
    }
    line = start ? start : FNR
    whole = pending $0
    pending = ""
    start = 0
    lex(whole)
    if (code ~ /^[ \t]*#/)
        directive(line)
    else
        codeLine(line)
}

END {
    if (NR > 0)
        finish()
    exit failed
}
