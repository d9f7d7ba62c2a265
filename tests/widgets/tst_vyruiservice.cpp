/*
 * Tests the UI seam that the program asks questions through: with nothing installed,
 * VyrUiService::instance() returns a headless service whose calls return at once with fixed
 * answers. Constructing a RecordingUiService makes it the instance, it answers with what it was
 * set to and records every request, and destroying it puts the previous instance back, so nested
 * services must be destroyed in reverse order. The last test checks the static filterSuffix, which
 * takes a file suffix from a file dialog filter entry.
 */
#include "recordinguiservice.h"
#include "vyruiservice.h"

#include <QTest>

// The seam itself: what answers before anything is installed, and installing and
// putting back a service.
class tst_VyrUiService : public QObject
{
    Q_OBJECT

private slots:
    void headlessAnswers_data();
    void headlessAnswers();
    void installAndRestore();
    void filterSuffix_data();
    void filterSuffix();
};

// Each row pairs a button set with the headless answer: Ok when Ok is among the buttons or none
// are given, and NoButton for Yes or No, where Ok is not offered.
void tst_VyrUiService::headlessAnswers_data()
{
    QTest::addColumn<int>("buttons");
    QTest::addColumn<int>("answer");

    QTest::newRow("no buttons means Ok") << int(VyrUiService::NoButton) << int(VyrUiService::Ok);
    QTest::newRow("Ok") << int(VyrUiService::Ok) << int(VyrUiService::Ok);
    QTest::newRow("Ok or Cancel") << (VyrUiService::Ok | VyrUiService::Cancel)
                                  << int(VyrUiService::Ok);
    QTest::newRow("Yes or No: no answer")
        << (VyrUiService::Yes | VyrUiService::No) << int(VyrUiService::NoButton);
}

// All three kinds of message must give the same answer, so they all follow one rule for picking a
// button.
void tst_VyrUiService::headlessAnswers()
{
    QFETCH(int, buttons);
    QFETCH(int, answer);

    // Nothing is installed in this process: every call returns at once.
    VyrUiService *ui = VyrUiService::instance();
    QVERIFY(ui != nullptr);
    QCOMPARE(ui->message(VyrUiService::Icon::Question, QStringLiteral("Title"),
                         QStringLiteral("Text"), buttons),
             answer);
    QCOMPARE(ui->detailedMessage(VyrUiService::Icon::Question, QStringLiteral("Title"),
                                 QStringLiteral("Text"), QStringLiteral("Reason"), buttons),
             answer);
    QCOMPARE(ui->scrollingMessage(VyrUiService::Icon::Question, QStringLiteral("Title"),
                                  QStringLiteral("Line\n\rLine"), buttons),
             answer);
    QCOMPARE(ui->openFileName(QStringLiteral("Open"), QString(), QStringLiteral("*.bin")),
             QString());
    QCOMPARE(ui->saveFileName(QStringLiteral("Save"), QString(), QStringLiteral("*.bin")),
             QString());
    // chosen starts with an entry so that the check after the call shows the headless dialog
    // leaves the caller's filter as it was.
    QString chosen = QStringLiteral("Binary (*.bin)");
    QCOMPARE(ui->saveFileNameWithFilter(QStringLiteral("Save"), QString(),
                                        QStringLiteral("Binary (*.bin);;Text (*.txt)"), &chosen),
             QString());
    QCOMPARE(chosen, QStringLiteral("Binary (*.bin)"));
    // The progress calls give nothing to compare: the row passes when they return without a dialog
    // or a wait.
    ui->beginProgress(QStringLiteral("Waiting"), 0, 10);
    ui->setProgress(5);
    ui->endProgress();
}

// The braces set the lifetimes: outer is installed first and removed last, and inner is removed
// before it.
void tst_VyrUiService::installAndRestore()
{
    VyrUiService *const headless = VyrUiService::instance();
    {
        VyrTest::RecordingUiService outer;
        QCOMPARE(VyrUiService::instance(), &outer);
        {
            VyrTest::RecordingUiService inner;
            // These answers hold for every question and every file dialog of inner: message
            // returns No, and both open and save return the one file name.
            inner.setButton(VyrUiService::No);
            inner.setFileName(QStringLiteral("/tmp/edid.bin"));
            QCOMPARE(VyrUiService::instance(), &inner);
            VyrUiService *ui = VyrUiService::instance();
            QCOMPARE(ui->message(VyrUiService::Icon::Warning, QStringLiteral("Save"),
                                 QStringLiteral("Overwrite?"),
                                 VyrUiService::Yes | VyrUiService::No),
                     int(VyrUiService::No));
            QCOMPARE(ui->openFileName(QStringLiteral("Open"), QStringLiteral("/tmp"),
                                      QStringLiteral("*.bin")),
                     QStringLiteral("/tmp/edid.bin"));
            QCOMPARE(ui->saveFileName(QStringLiteral("Save"), QStringLiteral("/tmp"),
                                      QStringLiteral("*.txt")),
                     QStringLiteral("/tmp/edid.bin"));
            // The entry chosen is the one set, or else the one the dialog started with.
            QString chosen = QStringLiteral("Binary (*.bin)");
            // No filter was set on inner yet, so chosen keeps the entry the call started with.
            QCOMPARE(ui->saveFileNameWithFilter(QStringLiteral("Save as"), QStringLiteral("/tmp/x"),
                                                QStringLiteral("Binary (*.bin);;Text (*.txt)"),
                                                &chosen),
                     QStringLiteral("/tmp/edid.bin"));
            QCOMPARE(chosen, QStringLiteral("Binary (*.bin)"));
            // After this, inner writes the set filter into chosen, as a user changing the file
            // type would.
            inner.setSelectedFilter(QStringLiteral("Text (*.txt)"));
            ui->saveFileNameWithFilter(QStringLiteral("Save as"), QStringLiteral("/tmp/x"),
                                       QStringLiteral("Binary (*.bin);;Text (*.txt)"), &chosen);
            QCOMPARE(chosen, QStringLiteral("Text (*.txt)"));
            ui->beginProgress(QStringLiteral("Waiting"), 0, 3);
            ui->setProgress(1);
            ui->setProgress(3);
            ui->endProgress();

            // One message was recorded, four file requests (open, save, then the two saves with a
            // filter) and one progress run, with values 1 and 3 and its end.
            QCOMPARE(inner.messages().size(), 1);
            QCOMPARE(int(inner.lastMessage().icon), int(VyrUiService::Icon::Warning));
            QCOMPARE(inner.lastMessage().title, QStringLiteral("Save"));
            QCOMPARE(inner.lastMessage().text, QStringLiteral("Overwrite?"));
            QCOMPARE(inner.fileRequests().size(), 4);
            QCOMPARE(inner.fileRequests().first().directory, QStringLiteral("/tmp"));
            QVERIFY(!inner.fileRequests().first().save);
            QVERIFY(inner.fileRequests().at(1).save);
            QVERIFY(inner.fileRequests().last().save);
            // The third request kept the filter chosen held when it was made, and the directory as
            // passed.
            QCOMPARE(inner.fileRequests().at(2).selectedFilter, QStringLiteral("Binary (*.bin)"));
            QCOMPARE(inner.fileRequests().at(2).directory, QStringLiteral("/tmp/x"));
            QCOMPARE(inner.progress().size(), 1);
            QCOMPARE(inner.progress().first().values, QList<int>({1, 3}));
            QVERIFY(inner.progress().first().ended);
            // outer saw nothing while inner was installed, so only the current instance gets the
            // calls.
            QVERIFY(outer.messages().isEmpty());
        }
        // The inner service put the outer one back.
        QCOMPARE(VyrUiService::instance(), &outer);
    }
    // With both services gone, instance() is again the very headless object it returned at the
    // start.
    QCOMPARE(VyrUiService::instance(), headless);
}

// The suffix is the extension of the first pattern in parentheses: "Images (*.png *.jpg)" gives
// "png", while a bare "*" first, or no pattern at all, gives an empty suffix.
void tst_VyrUiService::filterSuffix_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("suffix");

    QTest::newRow("no space before the pattern") << "EDID binary files(*.bin)"
                                                 << "bin";
    QTest::newRow("space before the pattern") << "EDID text tiles (*.txt)"
                                              << "txt";
    QTest::newRow("the first of two patterns") << "Images (*.png *.jpg)"
                                               << "png";
    QTest::newRow("any file") << "All files (*)"
                              << "";
    QTest::newRow("any file first") << "Anything (* *.bin)"
                                    << "";
    QTest::newRow("no pattern") << "Binary files"
                                << "";
}

void tst_VyrUiService::filterSuffix()
{
    QFETCH(QString, entry);
    QFETCH(QString, suffix);
    QCOMPARE(VyrUiService::filterSuffix(entry), suffix);
}

// No widget is shown here, since only the headless and recording services are used.
QTEST_GUILESS_MAIN(tst_VyrUiService)
#include "tst_vyruiservice.moc"
