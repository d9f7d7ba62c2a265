/*
 * Carries out scripted edit steps on a TreeHarness. didStep splits a step written as
 * action|path|argument and resolves the path under a parent with rowPath. It then hands the step
 * to choose, tick, type or setDualValue, which sets a spin box of the DisplayID dual editors.
 * Every step, done or not, ends with settle.
 */
#include "didsteps.h"

#include "edidtreeharness.h"
#include "items/displayid/vyrdiddoubledualedititem.h"
#include "items/displayid/vyrdidintdualedititem.h"

#include <QTest>

namespace VyrTest {

QStringList rowPath(const QString &text)
{
    QStringList path;
    // '/' separates titles, so '#' stands for a slash within one: "A/B#C" gives "A" and "B/C".
    for (QString title : text.split(QLatin1Char('/')))
        path << title.replace(QLatin1Char('#'), QLatin1Char('/'));
    return path;
}

bool setDualValue(QWidget *cell, bool left, double value)
{
    if (auto *real = qobject_cast<VyrDIDDoubleDualEditItem *>(cell)) {
        (left ? real->leftBox() : real->rightBox())->setValue(value);
        return true;
    }
    // The whole-number editor takes the value rounded.
    if (auto *whole = qobject_cast<VyrDIDIntDualEditItem *>(cell)) {
        (left ? whole->leftBox() : whole->rightBox())->setValue(qRound(value));
        return true;
    }
    return false;
}

bool didStep(TreeHarness &h, const QStringList &parent, const QString &step)
{
    const QStringList part = step.split(QLatin1Char('|'));
    if (part.size() != 3) {
        qWarning("didStep: malformed step %s", qPrintable(step));
        return false;
    }
    const QStringList path = parent + rowPath(part.at(1));
    const QString &action = part.at(0);
    const QString &argument = part.at(2);
    bool done = false;
    // An unknown action leaves done false, so it is reported as failed.
    if (action == QLatin1String("choose"))
        done = h.choose(path, argument);
    else if (action == QLatin1String("tick"))
        done = h.tick(path, argument == QLatin1String("1"));
    else if (action == QLatin1String("type"))
        done = h.type(path, argument);
    else if (action == QLatin1String("left") || action == QLatin1String("right"))
        done = setDualValue(h.widget(path), action == QLatin1String("left"), argument.toDouble());
    if (!done)
        qWarning("didStep: %s failed", qPrintable(step));
    h.settle();
    return done;
}

} // namespace VyrTest
