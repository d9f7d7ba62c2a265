/*
 * Tests a standard timing editor widget by building it over a StandardTiming record, working its
 * controls the way a user would, and checking the fields it shows, the timings it emits and the
 * messages it sends through a recording UI service. OpenTiming bundles a copied record, the shown
 * widget, an emission recorder that the tests read as a list, and the controls found by their form
 * row labels. cleanup clears the recorded messages, drops any while-shown hook and restores the
 * default locale after each test, so one test's hook or locale cannot reach the next.
 */
#include "baseblockfixture.h"
#include "connectwarninghandler.h"
#include "recordinguiservice.h"
#include "userinput.h"
#include "widgets/standardtimingwidget.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QLocale>
#include <QTest>

#include <functional>

// The controls of a standard timing widget, by their form rows.
struct TimingControls
{
    // Each control is looked up by the label of its form row; qobject_cast yields null if that row
    // holds a different kind of widget.
    explicit TimingControls(QWidget *widget)
        : defined(qobject_cast<QCheckBox *>(VyrTest::formField(widget, "Defined")))
        , aspect(qobject_cast<QComboBox *>(VyrTest::formField(widget, "Aspect Ratio:")))
        , width(qobject_cast<QLineEdit *>(VyrTest::formField(widget, "Width:")))
        , height(qobject_cast<QLineEdit *>(VyrTest::formField(widget, "Height:")))
        , refresh(qobject_cast<QLineEdit *>(VyrTest::formField(widget, "Refresh Rate:")))
    {}

    // Height is left out: opens shows it disabled and read-only even while the timing is defined,
    // because it is derived from width and aspect.
    bool editsEnabled() const
    {
        return aspect->isEnabled() && width->isEnabled() && refresh->isEnabled();
    }
    // This is not the negation of editsEnabled, since both need all three controls in the same
    // state, so a mixed state fails both checks.
    bool editsDisabled() const
    {
        return !aspect->isEnabled() && !width->isEnabled() && !refresh->isEnabled();
    }

    QCheckBox *defined;
    QComboBox *aspect;
    QLineEdit *width;
    QLineEdit *height;
    QLineEdit *refresh;
};

// defined defaults to true; pass false with zeros to build the unused timing that
// undefinedToDefined starts from.
static StandardTiming timing(unsigned width, unsigned refresh, AspectRatioCode aspect,
                             bool defined = true)
{
    StandardTiming t;
    t.defined = defined;
    t.width = width;
    t.refreshRate = refresh;
    t.aspect = aspect;
    return t;
}

// A standard timing widget, shown, over a record.
struct OpenTiming
{
    // Member order matters: record is declared before widget, so the copy exists before the widget
    // takes its address, and emitted connects before show so no emission is missed.
    explicit OpenTiming(const StandardTiming &timing)
        : record(timing)
        , widget(&record, false)
        , emitted(&widget)
        , controls(&widget)
    {
        widget.show();
    }

    StandardTiming record;
    StandardTimingWidget widget;
    Emissions<StandardTiming> emitted;
    TimingControls controls;
};

class tst_StandardTimingWidget : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { VyrTest::installConnectWarningHandler(); }
    // Runs after every test function, including data rows that fail part way through.
    void cleanup()
    {
        m_ui.clear();
        m_ui.setWhileShown(nullptr);
        QLocale::setDefault(m_locale);
    }

    void opens_data();
    void opens();
    void aspectChange();
    void widthNotDivisibleBy8_data();
    void widthNotDivisibleBy8();
    void undefinedToDefined();
    void emptyWidthNotEmitted();
    void widthRange_data();
    void widthRange();
    void widthReadInTheCLocale_data();
    void widthReadInTheCLocale();

private:
    VyrTest::RecordingUiService m_ui; // installed for the life of the test object
    // Default-constructed, so it holds the default locale in force when the test object was made;
    // cleanup sets it back.
    QLocale m_locale;
};

void tst_StandardTimingWidget::opens_data()
{
    QTest::addColumn<unsigned>("width");
    QTest::addColumn<int>("aspect");
    QTest::addColumn<bool>("square");
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("height");

    // Row texts must match the combo items exactly, spacing included. Heights follow from width
    // and aspect, for example 1280 * 10 / 16 = 800 and 1920 * 9 / 16 = 1080.
    QTest::newRow("16:10") << 1280u << int(AspectRatio16x10) << false << "LandScape 16x10"
                           << "800";
    QTest::newRow("4:3") << 1280u << int(AspectRatio4x3) << false << "LandScape  4x3"
                         << "960";
    QTest::newRow("5:4") << 1280u << int(AspectRatio5x4) << false << "LandScape  5x4"
                         << "1024";
    QTest::newRow("16:9") << 1920u << int(AspectRatio16x9) << false << "LandScape  16x9"
                          << "1080";
    // With square set, the 1x1 row is shown and height equals width even though the stored code is
    // 16:10.
    QTest::newRow("square") << 1024u << int(AspectRatio16x10) << true << "Square   1x1"
                            << "1024";
    // An undefined aspect code shows the 16:10 row but a height of 0.
    QTest::newRow("no code") << 1024u << int(AspectRatioUndefined) << false << "LandScape 16x10"
                             << "0";
}

void tst_StandardTimingWidget::opens()
{
    QFETCH(unsigned, width);
    QFETCH(int, aspect);
    QFETCH(bool, square);
    QFETCH(QString, row);
    QFETCH(QString, height);

    StandardTiming record = timing(width, 75, AspectRatioCode(aspect));
    // Built without OpenTiming: never shown and no emission recorder, since only the initial state
    // is checked.
    StandardTimingWidget widget(&record, square);
    TimingControls controls(&widget);

    QVERIFY(controls.defined->isChecked());
    QCOMPARE(controls.aspect->currentText(), row);
    QCOMPARE(controls.width->text(), QString::number(width));
    QCOMPARE(controls.refresh->text(), QStringLiteral("75"));
    QCOMPARE(controls.height->text(), height);
    QVERIFY(controls.editsEnabled());
    QVERIFY(!controls.height->isEnabled() && controls.height->isReadOnly());
    QCOMPARE(controls.width->toolTip(), QStringLiteral("Valid range 256 --> 2288, divisible by 8"));
    QCOMPARE(controls.refresh->toolTip(), QStringLiteral("Valid range 60 --> 123"));
}

void tst_StandardTimingWidget::aspectChange()
{
    OpenTiming open(timing(1280, 60, AspectRatio16x10));
    const QList<StandardTiming> &emitted = open.emitted;
    TimingControls &controls = open.controls;

    VyrTest::chooseRow(controls.aspect, controls.aspect->findText("LandScape  4x3"));

    QCOMPARE(emitted.size(), 1);
    QCOMPARE(emitted.last().aspect, AspectRatio4x3);
    QCOMPARE(emitted.last().width, 1280u);
    QCOMPARE(emitted.last().refreshRate, 60u);
    QVERIFY(emitted.last().defined);
    QCOMPARE(controls.height->text(), QStringLiteral("960"));
    // The widget reports edits by emitting a copy; the record it was built over is left as it was.
    QCOMPARE(open.record.aspect, AspectRatio16x10); // the caller's record stays
}

void tst_StandardTimingWidget::widthNotDivisibleBy8_data()
{
    QTest::addColumn<bool>("leaveByClick");
    QTest::newRow("Return") << false;
    QTest::newRow("click on the refresh field") << true;
}

// 1283 passes the validator but is no multiple of 8: one warning, the focus back in the width
// field, nothing emitted. The focus changes around the box (the box taking it, the width field
// getting it back from the field the user clicked) must not open a second box. Unchecking
// "Defined" then still emits the timing as not defined.
void tst_StandardTimingWidget::widthNotDivisibleBy8()
{
    QFETCH(bool, leaveByClick);
    OpenTiming open(timing(1280, 60, AspectRatio16x10));
    // The window must really be active for the focus moves below to happen as they would for a
    // user.
    QApplication::setActiveWindow(&open.widget);
    QVERIFY(QTest::qWaitForWindowActive(&open.widget));
    const QList<StandardTiming> &emitted = open.emitted;
    TimingControls &controls = open.controls;
    QWidget box; // the window of the message box while it is up
    // Stands in for the message box window: it takes activation and then hands it back, producing
    // the focus churn that must not raise a second warning.
    m_ui.setWhileShown([&box, &open] {
        box.show();
        QApplication::setActiveWindow(&box);
        box.hide();
        QApplication::setActiveWindow(&open.widget);
    });

    controls.width->setFocus();
    // Ctrl+A selects the existing 1280 so that the typed digits replace it rather than being
    // appended.
    QTest::keyClick(controls.width, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(controls.width, QStringLiteral("1283"));
    if (leaveByClick)
        QTest::mouseClick(controls.refresh, Qt::LeftButton);
    else
        QTest::keyClick(controls.width, Qt::Key_Return);

    QCOMPARE(m_ui.messages().size(), 1);
    QCOMPARE(m_ui.messages().first().icon, VyrUiService::Icon::Warning);
    QCOMPARE(m_ui.messages().first().title, QStringLiteral("Input data is invalid"));
    QCOMPARE(m_ui.messages().first().text,
             QStringLiteral("Valid range 256 --> 2288, divisible by 8"));
    QCOMPARE(QApplication::focusWidget(), controls.width);
    QVERIFY(emitted.isEmpty());

    // The hook is removed so that the click on "Defined" is not accompanied by a fake box window.
    m_ui.setWhileShown(nullptr);
    VyrTest::clickButton(controls.defined);

    QCOMPARE(emitted.size(), 1);
    QVERIFY(!emitted.last().defined);
    // The emission carries the last accepted width, 1280, not the rejected 1283.
    QCOMPARE(emitted.last().width, 1280u);
    QCOMPARE(emitted.last().refreshRate, 60u);
    QCOMPARE(emitted.last().aspect, AspectRatio16x10);
    QVERIFY(controls.editsDisabled());
}

// An unused timing shows width and rate 0: checking "Defined" emits a timing the two bytes
// encode at once, 640 x 480 (4:3) at 60 Hz, and the fields show it; a width typed then is
// emitted with it.
void tst_StandardTimingWidget::undefinedToDefined()
{
    OpenTiming open(timing(0, 0, AspectRatioUndefined, false));
    const QList<StandardTiming> &emitted = open.emitted;
    TimingControls &controls = open.controls;
    QVERIFY(controls.editsDisabled());

    VyrTest::clickButton(controls.defined);
    QVERIFY(controls.editsEnabled());
    QCOMPARE(emitted.size(), 1);
    QVERIFY(emitted.last().defined);
    QCOMPARE(emitted.last().width, 640u);
    QCOMPARE(emitted.last().refreshRate, 60u);
    QCOMPARE(emitted.last().aspect, AspectRatio4x3);
    QCOMPARE(controls.aspect->currentText(), QStringLiteral("LandScape  4x3"));
    QCOMPARE(controls.width->text(), QStringLiteral("640"));
    QCOMPARE(controls.refresh->text(), QStringLiteral("60"));
    QCOMPARE(controls.height->text(), QStringLiteral("480"));
    QVERIFY(m_ui.messages().isEmpty());

    // Height follows from the 4:3 aspect that is still set: 1920 * 3 / 4 = 1440.
    VyrTest::typeAndConfirm(controls.width, QStringLiteral("1920"));
    QCOMPARE(emitted.size(), 2);
    QCOMPARE(emitted.last().width, 1920u);
    QCOMPARE(emitted.last().refreshRate, 60u);
    QCOMPARE(emitted.last().aspect, AspectRatio4x3);
    QCOMPARE(controls.height->text(), QStringLiteral("1440"));
}

void tst_StandardTimingWidget::emptyWidthNotEmitted()
{
    OpenTiming open(timing(1280, 60, AspectRatio16x10));
    const QList<StandardTiming> &emitted = open.emitted;
    TimingControls &controls = open.controls;

    // Empty text fails the validator, so it raises no box; the later aspect change must not emit
    // while the width field is empty.
    VyrTest::typeAndConfirm(controls.width, QString());
    VyrTest::chooseRow(controls.aspect, 1);

    QVERIFY(emitted.isEmpty());
    QVERIFY(m_ui.messages().isEmpty());
}

void tst_StandardTimingWidget::widthRange_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("taken");
    QTest::newRow("256") << "256" << true;
    // The ends match first byte values 01 and FF in steps of 8 pixels: (2288 - 256) / 8 = 254
    // steps above 01.
    QTest::newRow("2288") << "2288" << true;
    // 248 would write a first byte of 00, a reserved code.
    QTest::newRow("248") << "248" << false;
    // One step of 8 past 2288, beyond what one byte can hold.
    QTest::newRow("2296") << "2296" << false;
}

// The width field takes 256 to 2288: a width outside them is not emitted.
void tst_StandardTimingWidget::widthRange()
{
    QFETCH(QString, typed);
    QFETCH(bool, taken);
    OpenTiming open(timing(1280, 60, AspectRatio16x10));
    VyrTest::typeAndConfirm(open.controls.width, typed);
    QCOMPARE(open.emitted.size(), taken ? 1 : 0);
    if (taken)
        QCOMPARE(open.emitted.last().width, typed.toUInt());
    // Out-of-range widths are stopped by the validator without a message, unlike 1283, which
    // passes the validator and is rejected afterwards.
    QVERIFY(m_ui.messages().isEmpty());
}

// A width is read as every editor of the tree reads numbers, whatever the default locale: a
// group separator is taken, a German one is no part of a number, and nothing reads as 0.
void tst_StandardTimingWidget::widthReadInTheCLocale_data()
{
    // locale is the default set before the widget is built; typed is the raw text; width is the
    // value expected in the emission and, reformatted, in the field.
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<unsigned>("width");
    QTest::newRow("C, group separator") << "C"
                                        << "1,024" << 1024u;
    QTest::newRow("German, C group separator") << "de_DE"
                                               << "1,280" << 1280u;
    QTest::newRow("German, German group separator") << "de_DE"
                                                    << "1.600" << 1600u;
}

void tst_StandardTimingWidget::widthReadInTheCLocale()
{
    QFETCH(QString, locale);
    QFETCH(QString, typed);
    QFETCH(unsigned, width);
    // Changes a process-wide default; cleanup restores it even if a comparison below fails.
    QLocale::setDefault(QLocale(locale));
    OpenTiming open(timing(1280, 60, AspectRatio16x10));
    VyrTest::typeAndConfirm(open.controls.width, typed);
    QCOMPARE(open.emitted.size(), 1);
    QCOMPARE(open.emitted.last().width, width);
    // The field is rewritten as a plain number, with the separator dropped.
    QCOMPARE(open.controls.width->text(), QString::number(width));
    QVERIFY(m_ui.messages().isEmpty());
}

QTEST_MAIN(tst_StandardTimingWidget)
#include "tst_standardtimingwidget.moc"
