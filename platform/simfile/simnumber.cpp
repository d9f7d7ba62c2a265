/*
 * Reads numbers from text into exact forms and compares them without floating point. Decimal holds
 * a string of significant digits and a power of ten, normalised so that each value has a single
 * spelling, and Whole holds a sign, a 64-bit size and a flag for sizes past 64 bits. decimalOf and
 * cWholeOf parse text, and wholeOf narrows a Decimal to a Whole. Because of the normalisation,
 * compare and equality can work on digit strings directly. textOf, nearestFloat and shortestOf
 * turn a Decimal back into text or a float.
 */
#include "simnumber.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace SimFile {

namespace {

// An exponent is held at this size: far past any number of digits a file can hold, so a
// larger one says nothing more.
constexpr qint64 ExponentMax = qint64{1} << 40;

// The digit c stands for in base, or -1.
int digitValue(QChar c, int base)
{
    const ushort u = c.unicode();
    // Hex letters first give 10..15 and are then filtered by base, so 'a' in base 10 or '8' in
    // base 8 gives -1. Any other character stays -1.
    int value = -1;
    if (u >= '0' && u <= '9')
        value = u - '0';
    else if (u >= 'a' && u <= 'f')
        value = u - 'a' + 10;
    else if (u >= 'A' && u <= 'F')
        value = u - 'A' + 10;
    return value < base ? value : -1;
}

// The decimal of these digits times ten to exponent, without the zeros at either end.
Decimal normalised(bool negative, QByteArray digits, qint64 exponent)
{
    // For example, "0012300" with exponent 0 becomes "123" with exponent 2.
    int lead = 0;
    while (lead < digits.size() && digits.at(lead) == '0')
        ++lead;
    digits.remove(0, lead);
    int end = digits.size();
    while (end > 0 && digits.at(end - 1) == '0') {
        --end;
        ++exponent;
    }
    digits.truncate(end);
    Decimal number;
    // Any run of zeros, such as "000" or "-0.0", gives empty digits and no sign, so -0 and 0 are
    // the same Decimal.
    if (digits.isEmpty())
        return number; // zero, of no sign
    number.negative = negative;
    number.digits = digits;
    number.exponent = exponent;
    return number;
}

} // namespace

Whole Whole::of(qint64 value)
{
    Whole whole;
    whole.negative = value < 0;
    // Subtracting in unsigned arithmetic gives the size of the lowest qint64 as 2^63, without
    // negating a signed value.
    whole.size = value < 0 ? 0 - static_cast<quint64>(value) : static_cast<quint64>(value);
    return whole;
}

Whole Whole::ofUnsigned(quint64 value)
{
    Whole whole;
    whole.size = value;
    return whole;
}

qint64 Whole::toSigned() const
{
    return negative ? static_cast<qint64>(0 - size) : static_cast<qint64>(size);
}

int compare(const Whole &a, const Whole &b)
{
    const auto sign = [](const Whole &w) {
        // A beyond value is nonzero even when its size field is 0.
        return w.size == 0 && !w.beyond ? 0 : (w.negative ? -1 : 1);
    };
    const int signA = sign(a);
    const int signB = sign(b);
    if (signA != signB)
        return signA < signB ? -1 : 1;
    int magnitude = 0;
    if (a.beyond || b.beyond)
        magnitude = a.beyond == b.beyond ? 0 : (a.beyond ? 1 : -1);
    else
        magnitude = a.size < b.size ? -1 : (a.size > b.size ? 1 : 0);
    // For negative numbers, the larger size is the smaller number.
    return signA < 0 ? -magnitude : magnitude;
}

Decimal Decimal::of(const Whole &whole)
{
    return normalised(whole.negative, QByteArray::number(whole.size), 0);
}

int compare(const Decimal &a, const Decimal &b)
{
    const auto sign = [](const Decimal &d) {
        return d.digits.isEmpty() ? 0 : (d.negative ? -1 : 1);
    };
    const int signA = sign(a);
    const int signB = sign(b);
    if (signA != signB)
        return signA < signB ? -1 : 1;
    if (signA == 0)
        return 0;
    // Without zeros at either end, the place of the first digit orders two numbers, and
    // their digits do where it is the same.
    const qint64 orderA = a.digits.size() + a.exponent;
    const qint64 orderB = b.digits.size() + b.exponent;
    int magnitude = 0;
    if (orderA != orderB)
        magnitude = orderA < orderB ? -1 : 1;
    else if (a.digits != b.digits)
        magnitude = a.digits < b.digits ? -1 : 1;
    return signA < 0 ? -magnitude : magnitude;
}

std::optional<Decimal> decimalOf(const QString &text)
{
    const QString t = text.trimmed();
    int i = 0;
    const auto atDigit = [&t, &i] { return i < t.size() && digitValue(t.at(i), 10) >= 0; };
    bool negative = false;
    if (i < t.size() && (t.at(i) == QLatin1Char('+') || t.at(i) == QLatin1Char('-')))
        negative = t.at(i++) == QLatin1Char('-');
    QByteArray digits;
    digits.reserve(t.size());
    qint64 fractionDigits = 0;
    for (; atDigit(); ++i)
        digits += static_cast<char>(t.at(i).unicode());
    // Either ".5" or "5." is accepted: one side of the point may be empty, but not both, or the
    // check below fails.
    if (i < t.size() && t.at(i) == QLatin1Char('.')) {
        for (++i; atDigit(); ++i, ++fractionDigits)
            digits += static_cast<char>(t.at(i).unicode());
    }
    if (digits.isEmpty())
        return std::nullopt;
    qint64 exponent = 0;
    if (i < t.size() && (t.at(i) == QLatin1Char('e') || t.at(i) == QLatin1Char('E'))) {
        ++i;
        bool negativeExponent = false;
        if (i < t.size() && (t.at(i) == QLatin1Char('+') || t.at(i) == QLatin1Char('-')))
            negativeExponent = t.at(i++) == QLatin1Char('-');
        if (!atDigit())
            return std::nullopt;
        for (; atDigit(); ++i)
            exponent = std::min(exponent * 10 + digitValue(t.at(i), 10), ExponentMax);
        if (negativeExponent)
            exponent = -exponent;
    }
    // Anything left over, such as "1.5f" or "1 2", refuses the text.
    if (i != t.size())
        return std::nullopt;
    // For "-1.50e3": the digits are "150", fractionDigits is 2 and exponent is 3, so
    // normalised(true, "150", 1) gives "15" × 10^2, which is -1500.
    return normalised(negative, digits, exponent - fractionDigits);
}

std::optional<Whole> wholeOf(const Decimal &number)
{
    Whole whole;
    if (number.digits.isEmpty())
        return whole;
    // Since the Decimal is normalised, a negative exponent means nonzero fraction digits.
    if (number.exponent < 0)
        return std::nullopt;
    whole.negative = number.negative;
    constexpr quint64 Max = std::numeric_limits<quint64>::max();
    // 2^64 has 20 digits.
    if (number.digits.size() + number.exponent > 20) {
        whole.beyond = true;
        return whole;
    }
    quint64 size = 0;
    for (const char digit : number.digits) {
        const auto d = static_cast<quint64>(digit - '0');
        // Each check runs before the multiply, so size never wraps.
        if (size > (Max - d) / 10) {
            whole.beyond = true;
            return whole;
        }
        size = size * 10 + d;
    }
    for (qint64 i = 0; i < number.exponent; ++i) {
        if (size > Max / 10) {
            whole.beyond = true;
            return whole;
        }
        size *= 10;
    }
    whole.size = size;
    return whole;
}

std::optional<Whole> cWholeOf(const QString &text)
{
    const QString t = text.trimmed();
    int i = 0;
    Whole whole;
    if (i < t.size() && (t.at(i) == QLatin1Char('+') || t.at(i) == QLatin1Char('-')))
        whole.negative = t.at(i++) == QLatin1Char('-');
    // A text that is empty, or only a sign, is no number.
    if (i >= t.size())
        return std::nullopt;
    int base = 10;
    if (t.at(i) == QLatin1Char('0') && i + 1 < t.size()
        && (t.at(i + 1) == QLatin1Char('x') || t.at(i + 1) == QLatin1Char('X'))) {
        base = 16;
        i += 2;
        if (i >= t.size())
            return std::nullopt;
    } else if (t.at(i) == QLatin1Char('0')) {
        base = 8;
    }
    constexpr quint64 Max = std::numeric_limits<quint64>::max();
    const auto b = static_cast<quint64>(base);
    for (; i < t.size(); ++i) {
        const int digit = digitValue(t.at(i), base);
        if (digit < 0)
            return std::nullopt;
        const auto d = static_cast<quint64>(digit);
        // After overflow the remaining characters are still checked, so a bad digit fails the text
        // even when its value is beyond.
        if (whole.beyond)
            continue;
        if (whole.size > (Max - d) / b)
            whole.beyond = true;
        else
            whole.size = whole.size * b + d;
    }
    // "-0" gives plain zero, which matches how compare gives zero no sign.
    if (whole.size == 0 && !whole.beyond)
        whole.negative = false;
    return whole;
}

QString textOf(const Decimal &number)
{
    if (number.digits.isEmpty())
        return QStringLiteral("0");
    const QByteArray &digits = number.digits;
    const qint64 point = digits.size() + number.exponent; // the digits before the point
    QByteArray text;
    // Examples: ("6", 3) has point 4 and gives "6000"; ("5994", -2) has point 2 and gives "59.94";
    // ("1", -3) has point -2 and gives "0.001"; ("1", 30) has point 31 and gives "1e+30"; ("12",
    // -10) has point -8 and gives "1.2e-9".
    if (number.exponent >= 0 && point <= 21)
        text = digits + QByteArray(static_cast<int>(number.exponent), '0');
    else if (point > 0 && point < digits.size())
        text = digits.left(static_cast<int>(point)) + '.' + digits.mid(static_cast<int>(point));
    else if (point <= 0 && point > -6)
        text = "0." + QByteArray(static_cast<int>(-point), '0') + digits;
    else
        text = digits.left(1) + (digits.size() > 1 ? '.' + digits.mid(1) : QByteArray()) + 'e'
               + (point > 0 ? "+" : "") + QByteArray::number(point - 1);
    return QString::fromLatin1((number.negative ? QByteArray("-") : QByteArray()) + text);
}

float nearestFloat(const Decimal &number)
{
    if (number.digits.isEmpty())
        return 0.0f;
    // Digits and an exponent, without a decimal point, which the locale might spell
    // otherwise.
    const QByteArray text = (number.negative ? QByteArray("-") : QByteArray()) + number.digits + 'e'
                            + QByteArray::number(number.exponent);
    // strtof rounds to the nearest float. By the C standard, a magnitude past float's range gives
    // ±HUGE_VALF.
    return std::strtof(text.constData(), nullptr);
}

Decimal shortestOf(float value)
{
    std::optional<Decimal> number;
    // The 'e' format with digits − 1 decimals writes exactly that many significant digits, and
    // nine always return a float exactly, so the loop ends by then. For NaN or infinity, decimalOf
    // fails every time and the result is zero.
    for (int digits = 1; digits <= 9; ++digits) {
        number = decimalOf(QString::fromLatin1(QByteArray::number(double(value), 'e', digits - 1)));
        if (number && nearestFloat(*number) == value)
            break;
    }
    return number.value_or(Decimal());
}

} // namespace SimFile
