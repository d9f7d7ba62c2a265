// The batch renames main to register the main() of the one test macro.
// refused 8: the name main
// refused 14: a second test macro
#include <QTest>

static int runs = 0;

int main(int, char **)
{
    return runs;
}

QTEST_APPLESS_MAIN(QObject)
QTEST_GUILESS_MAIN(QObject)
