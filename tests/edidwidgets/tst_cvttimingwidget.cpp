#include "connectwarninghandler.h"
#include "model/datablock.h"
#include "userinput.h"
#include "widgets/cvttimingvratewidget.h"
#include "widgets/cvttimingwidget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <cstring>

// The controls of a CVT widget, by their form rows and box texts.
struct CvtControls
{
    explicit CvtControls(QWidget *widget)
        : defined(qobject_cast<QCheckBox *>(VyrTest::formField(widget, "Defined")))
        , aspect(qobject_cast<QComboBox *>(VyrTest::formField(widget, "Aspect Ratio:")))
        , width(qobject_cast<QLineEdit *>(VyrTest::formField(widget, "Width:")))
        , height(qobject_cast<QLineEdit *>(VyrTest::formField(widget, "Height:")))
        , preferred(qobject_cast<QComboBox *>(VyrTest::formField(widget, "Preferred VRate:")))
        , rates(
              qobject_cast<CvtTimingVRateWidget *>(VyrTest::formField(widget, "Supported VRate:")))
    {
        for (QCheckBox *box : rates->findChildren<QCheckBox *>())
            boxes.insert(box->text(), box);
    }

    QStringList preferredRows() const
    {
        QStringList rows;
        for (int i = 0; i < preferred->count(); ++i)
            rows << preferred->itemText(i);
        return rows;
    }
    QStringList checkedBoxes() const
    {
        QStringList texts;
        for (const char *text : {"50Hz", "60Hz", "75Hz", "85Hz", "60Hz(RB)"}) {
            if (boxes.value(text)->isChecked())
                texts << text;
        }
        return texts;
    }

    QCheckBox *defined;
    QComboBox *aspect;
    QLineEdit *width;
    QLineEdit *height;
    QComboBox *preferred;
    CvtTimingVRateWidget *rates;
    QMap<QString, QCheckBox *> boxes;
};

// Every editFinished of a widget, with the index it carried.
struct CvtEmissions
{
    explicit CvtEmissions(CvtTimingWidget *widget)
    {
        QObject::connect(widget, &CvtTimingWidget::editFinished,
                         [this](unsigned index, const Cvt3ByteTiming &timing) {
                             indexes.append(index);
                             timings.append(timing);
                         });
    }
    QList<unsigned> indexes;
    QList<Cvt3ByteTiming> timings;
};

// A CVT widget, shown, over a code (null for none).
struct OpenCvt
{
    OpenCvt(const Cvt3ByteTiming *timing, unsigned index)
        : widget(timing, index)
        , emitted(&widget)
        , controls(&widget)
    {
        widget.show();
    }

    CvtTimingWidget widget;
    CvtEmissions emitted;
    CvtControls controls;
};

static QList<bool> rateFlags(const Cvt3ByteTiming &t)
{
    return {t.rate50Hz, t.rate60Hz, t.rate75Hz, t.rate85Hz, t.rate60HzReducedBlanking};
}

static Cvt3ByteTiming code1080()
{
    Cvt3ByteTiming t;
    t.defined = true;
    t.lines = 1080;
    t.aspect = AspectRatio16x9;
    t.preferredRate = CvtRefreshRate60Hz;
    t.rate60Hz = true;
    t.rate60HzReducedBlanking = true;
    return t;
}

class tst_CvtTimingWidget : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { VyrTest::installConnectWarningHandler(); }

    void code1080RatesUnchecked();
    void emptyCode_data();
    void emptyCode();
    void aspectChangeEmitsTwice();
    void clearingDefinedShowsAnEmptyCode();
    void preferredRateChosen();
    void keepsWhatItCannotShow();
    void reservedBitsKept_data();
    void reservedBitsKept();
    void linesRange_data();
    void linesRange();
};

void tst_CvtTimingWidget::code1080RatesUnchecked()
{
    const Cvt3ByteTiming record = code1080();
    OpenCvt open(&record, 2);
    CvtEmissions &emitted = open.emitted;
    CvtControls &controls = open.controls;

    QCOMPARE(controls.height->text(), QStringLiteral("1080"));
    QCOMPARE(controls.width->text(), QStringLiteral("1920"));
    QVERIFY(!controls.width->isEnabled());
    QCOMPARE(controls.aspect->currentText(), QStringLiteral("LandScape 16x9"));
    QCOMPARE(controls.preferredRows(), QStringList({"60Hz"}));
    QCOMPARE(controls.preferred->currentText(), QStringLiteral("60Hz"));
    QVERIFY(controls.preferred->isEnabled());
    QCOMPARE(controls.checkedBoxes(), QStringList({"60Hz", "60Hz(RB)"}));
    QVERIFY(emitted.timings.isEmpty());

    VyrTest::clickButton(controls.boxes.value("60Hz(RB)"));
    QCOMPARE(emitted.timings.size(), 1);
    QCOMPARE(emitted.indexes.last(), 2u);
    QCOMPARE(rateFlags(emitted.timings.last()), QList<bool>({false, true, false, false, false}));
    QCOMPARE(controls.preferredRows(), QStringList({"60Hz"}));

    VyrTest::clickButton(controls.boxes.value("60Hz"));
    QCOMPARE(emitted.timings.size(), 2);
    QCOMPARE(rateFlags(emitted.timings.last()), QList<bool>({false, false, false, false, false}));
    QCOMPARE(emitted.timings.last().preferredRate, quint32(CvtRefreshRate60Hz));
    QCOMPARE(controls.preferred->count(), 0);
    QVERIFY(!controls.preferred->isEnabled());
}

void tst_CvtTimingWidget::emptyCode_data()
{
    QTest::addColumn<bool>("null");
    QTest::newRow("all-zero code") << false;
    QTest::newRow("no code") << true;
}

// An empty code opens greyed out; "Defined" turns the editor on and emits once, a whole code:
// 480 lines (640 wide), 4:3, 60 Hz supported and preferred, shown as it is emitted.
void tst_CvtTimingWidget::emptyCode()
{
    QFETCH(bool, null);
    const Cvt3ByteTiming zero;
    OpenCvt open(null ? nullptr : &zero, 0);
    CvtEmissions &emitted = open.emitted;
    CvtControls &controls = open.controls;

    QVERIFY(!controls.defined->isChecked());
    QVERIFY(!controls.aspect->isEnabled());
    QVERIFY(!controls.height->isEnabled());
    QVERIFY(!controls.rates->isEnabled());
    QCOMPARE(controls.aspect->currentText(), QStringLiteral("LandScape 16x10"));
    QCOMPARE(controls.height->text(), QStringLiteral("0"));
    QCOMPARE(controls.width->text(), QStringLiteral("0"));
    QVERIFY(controls.checkedBoxes().isEmpty());
    QCOMPARE(controls.preferred->count(), 0);
    QVERIFY(!controls.preferred->isEnabled());

    VyrTest::clickButton(controls.defined);
    QCOMPARE(emitted.timings.size(), 1);
    const Cvt3ByteTiming &code = emitted.timings.last();
    QVERIFY(code.defined);
    QCOMPARE(code.lines, 480u);
    QCOMPARE(code.aspect, AspectRatio4x3);
    QVERIFY(code.rate60Hz && !code.rate50Hz && !code.rate75Hz && !code.rate85Hz
            && !code.rate60HzReducedBlanking);
    QCOMPARE(code.preferredRate, quint32(CvtRefreshRate60Hz));
    QVERIFY(controls.aspect->isEnabled() && controls.height->isEnabled());
    QVERIFY(controls.rates->isEnabled());
    QCOMPARE(controls.aspect->currentText(), QStringLiteral("LandScape 4x3"));
    QCOMPARE(controls.height->text(), QStringLiteral("480"));
    QCOMPARE(controls.width->text(), QStringLiteral("640"));
    QCOMPARE(controls.checkedBoxes(), QStringList{"60Hz"});
    QCOMPARE(controls.preferred->currentText(), QStringLiteral("60Hz"));
}

void tst_CvtTimingWidget::aspectChangeEmitsTwice()
{
    const Cvt3ByteTiming record = code1080();
    OpenCvt open(&record, 1);
    CvtEmissions &emitted = open.emitted;
    CvtControls &controls = open.controls;

    VyrTest::chooseRow(controls.aspect, controls.aspect->findText("LandScape 4x3"));

    QCOMPARE(emitted.timings.size(), 2);
    QCOMPARE(emitted.indexes, QList<unsigned>({1u, 1u}));
    QCOMPARE(emitted.timings.first().aspect, AspectRatio16x9);
    QCOMPARE(emitted.timings.last().aspect, AspectRatio4x3);
    QCOMPARE(emitted.timings.last().lines, 1080u);
    QCOMPARE(controls.width->text(), QStringLiteral("1440"));

    VyrTest::typeAndConfirm(controls.height, QStringLiteral("1200"));
    QCOMPARE(emitted.timings.last().lines, 1200u);
    QCOMPARE(controls.width->text(), QStringLiteral("1600"));

    // A code holds an even count of lines: 1201 is 1200, and the field says so.
    VyrTest::typeAndConfirm(controls.height, QStringLiteral("1201"));
    QCOMPARE(emitted.timings.last().lines, 1200u);
    QCOMPARE(controls.height->text(), QStringLiteral("1200"));
}

// Clearing "Defined" shows what a block read afresh shows for the empty code it stores; ticking
// it again brings the mode back and reports it.
void tst_CvtTimingWidget::clearingDefinedShowsAnEmptyCode()
{
    const Cvt3ByteTiming record = code1080();
    OpenCvt open(&record, 0);
    CvtEmissions &emitted = open.emitted;
    CvtControls &controls = open.controls;
    const auto shown = [&controls]() {
        return QStringList{controls.aspect->currentText(), controls.height->text(),
                           controls.width->text(), controls.checkedBoxes().join('+'),
                           controls.preferredRows().join('+')};
    };

    VyrTest::clickButton(controls.defined);
    QCOMPARE(emitted.timings.size(), 1);
    QVERIFY(!emitted.timings.last().defined);
    QCOMPARE(shown(), QStringList({"LandScape 16x10", "0", "0", "", ""}));

    VyrTest::clickButton(controls.defined);
    QCOMPARE(emitted.timings.size(), 2);
    QVERIFY(emitted.timings.last().defined);
    QCOMPARE(emitted.timings.last().lines, 1080u);
    QVERIFY(emitted.timings.last().rate60HzReducedBlanking);
    QCOMPARE(shown(), QStringList({"LandScape 16x9", "1080", "1920", "60Hz+60Hz(RB)", "60Hz"}));
}

// The user's choice of preferred rate is stored; refilling the list when the supported rates
// change keeps it.
void tst_CvtTimingWidget::preferredRateChosen()
{
    Cvt3ByteTiming record = code1080();
    record.rate50Hz = true;
    record.rate75Hz = true;
    OpenCvt open(&record, 0);
    CvtEmissions &emitted = open.emitted;
    CvtControls &controls = open.controls;
    QCOMPARE(controls.preferredRows(), QStringList({"50Hz", "60Hz", "75Hz"}));
    QCOMPARE(controls.preferred->currentText(), QStringLiteral("60Hz"));

    VyrTest::chooseRow(controls.preferred, 2);
    QCOMPARE(emitted.timings.size(), 1);
    QCOMPARE(emitted.timings.last().preferredRate, quint32(CvtRefreshRate75Hz));

    VyrTest::clickButton(controls.boxes.value("85Hz"));
    QCOMPARE(controls.preferredRows(), QStringList({"50Hz", "60Hz", "75Hz", "85Hz"}));
    QCOMPARE(controls.preferred->currentText(), QStringLiteral("75Hz"));
    QCOMPARE(emitted.timings.size(), 2);
    QCOMPARE(emitted.timings.last().preferredRate, quint32(CvtRefreshRate75Hz));
    QVERIFY(emitted.timings.last().rate85Hz);
}

// A 15:9 code has no aspect row: the list shows its bits, and a change of the lines keeps its
// aspect. A line field the validator does not accept (here empty) keeps the lines when the
// aspect changes. The entry of the code read stays once another aspect is chosen, and choosing
// it again gives the code its 15:9 back.
void tst_CvtTimingWidget::keepsWhatItCannotShow()
{
    Cvt3ByteTiming record = code1080();
    record.aspect = AspectRatio15x9;
    OpenCvt open(&record, 0);
    CvtEmissions &emitted = open.emitted;
    CvtControls &controls = open.controls;
    QCOMPARE(controls.aspect->currentText(), QStringLiteral("Unknown (0x03)"));

    VyrTest::typeAndConfirm(controls.height, QStringLiteral("1200"));
    QCOMPARE(emitted.timings.last().aspect, AspectRatio15x9);
    QCOMPARE(emitted.timings.last().lines, 1200u);

    VyrTest::typeAndConfirm(controls.height, QString());
    VyrTest::chooseRow(controls.aspect, 1);
    QCOMPARE(emitted.timings.last().aspect, AspectRatio16x9);
    QCOMPARE(emitted.timings.last().lines, 1200u);
    const int read = controls.aspect->findText(QStringLiteral("Unknown (0x03)"));
    QVERIFY(read >= 0);
    VyrTest::chooseRow(controls.aspect, 2);
    QCOMPARE(emitted.timings.last().aspect, AspectRatio4x3);
    VyrTest::chooseRow(controls.aspect, read);
    QCOMPARE(controls.aspect->currentText(), QStringLiteral("Unknown (0x03)"));
    QCOMPARE(emitted.timings.last().aspect, AspectRatio15x9);
    QCOMPARE(emitted.timings.last().lines, 1200u);
}

void tst_CvtTimingWidget::reservedBitsKept_data()
{
    QTest::addColumn<QByteArray>("code");     // the three bytes the widget is built over
    QTest::addColumn<QString>("action");      // "redefine": clear "Defined" and tick it again
    QTest::addColumn<QByteArray>("expected"); // the bytes after the action, each emission stored
    // 1080 lines 16:9, 60 Hz and 60 Hz reduced blanking, 60 Hz preferred; reserved bits set.
    const QByteArray reserved = QByteArray::fromHex("1b27a9");
    QTest::newRow("cleared and defined again") << reserved << "redefine" << reserved;
    QTest::newRow("lines typed") << reserved << "lines" << QByteArray::fromHex("5727a9");
    QTest::newRow("rate ticked") << reserved << "rate" << QByteArray::fromHex("1b27b9");
    // An unused code ticked gets the usual mode: 480 lines 4:3, 60 Hz supported and preferred.
    QTest::newRow("unused code defined")
        << QByteArray::fromHex("000000") << "define" << QByteArray::fromHex("ef0028");
}

// The reserved bits (byte 1 bits 1-0, byte 2 bit 7) are shown by no control: every edit writes
// them back as read, also after "Defined" was cleared (which stores three zero bytes, an unused
// code) and ticked again. Each emission is stored over the bytes as the one before left them.
void tst_CvtTimingWidget::reservedBitsKept()
{
    QFETCH(QByteArray, code);
    QFETCH(QString, action);
    QFETCH(QByteArray, expected);
    EdidCvt3ByteTiming stored{};
    std::memcpy(&stored, code.constData(), sizeof stored);
    Cvt3ByteTiming record;
    DataBlock::edidToCvt3ByteTiming(&stored, &record);
    OpenCvt open(&record, 0);
    QObject::connect(&open.widget, &CvtTimingWidget::editFinished,
                     [&stored](unsigned, const Cvt3ByteTiming &timing) {
                         DataBlock::cvt3ByteTimingToEdid(&timing, &stored);
                     });
    CvtControls &controls = open.controls;
    if (action == "redefine") {
        VyrTest::clickButton(controls.defined);
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(&stored), 3),
                 QByteArray::fromHex("000000"));
        VyrTest::clickButton(controls.defined);
    } else if (action == "lines") {
        VyrTest::typeAndConfirm(controls.height, QStringLiteral("1200"));
    } else if (action == "rate") {
        VyrTest::clickButton(controls.boxes.value("50Hz"));
    } else {
        VyrTest::clickButton(controls.defined);
    }
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(&stored), 3).toHex(), expected.toHex());
}

void tst_CvtTimingWidget::linesRange_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("taken");
    QTest::newRow("4") << "4" << true;
    QTest::newRow("8190") << "8190" << true;
    QTest::newRow("2") << "2" << false;
    // The greatest count the 12 bits hold.
    QTest::newRow("8192") << "8192" << false;
}

// The line field takes 4 to 8190: a count outside them is not emitted.
void tst_CvtTimingWidget::linesRange()
{
    QFETCH(QString, typed);
    QFETCH(bool, taken);
    const Cvt3ByteTiming record = code1080();
    OpenCvt open(&record, 0);
    VyrTest::typeAndConfirm(open.controls.height, typed);
    if (!taken) {
        QVERIFY(open.emitted.timings.isEmpty());
        return;
    }
    QVERIFY(!open.emitted.timings.isEmpty());
    QCOMPARE(open.emitted.timings.last().lines, typed.toUInt());
}

QTEST_MAIN(tst_CvtTimingWidget)
#include "tst_cvttimingwidget.moc"
