#pragma once

// The numbers of a machine file, read from their text exactly: a JSON number as its
// digits, never as the double a JSON library would round it to, and a text in C notation
// ("0x1F", "017"). So 0.99999999999999999999 is a fraction, not 1, and
// 9007199254740993 is that number, not 9007199254740992.

#include <QByteArray>
#include <QString>

#include <optional>

namespace SimFile {

// A whole number as its sign and size; beyond: past the 64 bits of size either way.
struct Whole
{
    bool negative = false;
    quint64 size = 0;
    bool beyond = false;

    static Whole of(qint64 value);
    static Whole ofUnsigned(quint64 value);
    // The number, for one within the range of the type.
    qint64 toSigned() const;
};

// -1, 0 or 1 as a is below, equal to or above b.
int compare(const Whole &a, const Whole &b);

// A number exactly as written: its sign, its significant decimal digits (none for zero,
// no zero at either end) and the power of ten they are multiplied by.
struct Decimal
{
    bool negative = false;
    QByteArray digits;
    qint64 exponent = 0;

    static Decimal of(const Whole &whole);
};

// -1, 0 or 1 as a is below, equal to or above b.
int compare(const Decimal &a, const Decimal &b);

// The number of a text of decimal digits with an optional sign, fraction and exponent, as
// JSON writes a number ("-1.5e3") and C a floating number ("059.5"), with white space
// around it; nothing when the text is none.
std::optional<Decimal> decimalOf(const QString &text);
// The whole number that a decimal is; nothing for a fraction.
std::optional<Whole> wholeOf(const Decimal &number);
// The whole number of a text in C notation (decimal, hexadecimal after "0x", octal after
// "0"), with an optional sign and white space around it; nothing when the text is none.
std::optional<Whole> cWholeOf(const QString &text);

// The number in decimal notation ("59.94", "6000", "0.001"), or in scientific notation
// where that would take many zeros ("1e+30").
QString textOf(const Decimal &number);

// The 32-bit float nearest the number.
float nearestFloat(const Decimal &number);
// The decimal of the fewest digits that gives value back as its nearest float.
Decimal shortestOf(float value);

} // namespace SimFile
