// What the batch's program would run for every test of the batch, and a declaration that in the
// batch names nothing of the project.
// refused 9: a function run as the program starts or ends
// refused 11: a function run as the program starts or ends
// refused 14: an extern declaration at file scope
#include <QCoreApplication>
#include <QTest>

Q_CONSTRUCTOR_FUNCTION(setUp)

__attribute__((constructor)) static void early()
{}

extern int vyrGlobalCount;

QTEST_APPLESS_MAIN(QObject)
