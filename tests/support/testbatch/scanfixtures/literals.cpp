// Character literals as the compiler reads them: after an encoding prefix (u8'a', u, U, L), right
// after a keyword (sizeof'a'), an escaped quote, braces between quotes; and numbers whose digit
// separators are no quotes. Every brace here closes on its line, so the include after them is at
// file scope.
// takes: include #include <QTest>
// takes: include #include <cstring>
#include <QTest>

// clang-format off
namespace { const char a = u8'a'; const char16_t b = u'{'; const char32_t c = U'}'; }
namespace { const wchar_t d = L'\''; const char e = '{'; const int f = sizeof'a'; }
namespace { const long g = 0x12'34'5f; const double h = 1'000.5e+1'0; const char i = 'x'; }
// clang-format on

#include <cstring>

QTEST_APPLESS_MAIN(QObject)
