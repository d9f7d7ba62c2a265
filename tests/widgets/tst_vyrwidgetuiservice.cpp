#include "boxreach.h"
#include "connectwarninghandler.h"
#include "fifohangguard.h"
#include "modalboxcloser.h"
#include "vyrwidgetuiservice.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <iterator>

// The widget implementation of the UI seam, driven as the user would answer it.
class tst_VyrWidgetUiService : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void messageBox_data();
    void messageBox();
    void scrollingMessage_data();
    void scrollingMessage();
    void scrollingLinesOfEveryWidth_data();
    void scrollingLinesOfEveryWidth();
    void boxFitsTheScreen_data();
    void boxFitsTheScreen();
    void fileDialogCancelled_data();
    void fileDialogCancelled();
    void saveDialogFollowsTheChosenFilter();
    void progressDialog();
    void progressLabelFitsTheScreen_data();
    void progressLabelFitsTheScreen();
    void outsideTextKeepsTheDirection_data();
    void outsideTextKeepsTheDirection();
};

// Thai text and the Arabic ligature U+FDFD, which the fonts of a test machine have no glyphs
// for: they are drawn as boxes wider than the text measures.
static QString unknownGlyphs()
{
    return (QStringLiteral("\u0e01\u0e32\u0e23\u0e17\u0e14\u0e2a\u0e2d\u0e1a").repeated(9)
            + QChar(0xFDFD))
        .repeated(20);
}

// Texts too large for a box of labels on one or more of the screens the tests run on (640x480 to
// 1920x1080): a path of 3,800 characters with no break, a file in folders of two names of 250
// characters each, many lines (with markup and a picture on a FIFO, %1), a run of CJK characters,
// one of full-width letters, lines of characters without a glyph, and a long line among short ones
// (the last).
static QList<QPair<QString, QString>> largeTexts()
{
    QString path = QStringLiteral("/tmp/vyr");
    while (path.size() < 3800)
        path += QLatin1Char('/') + QString(200, QLatin1Char('d'));
    QStringList lines;
    for (int line = 1; line <= 80; ++line)
        lines << QStringLiteral("Line %1 of <b>the list</b>").arg(line);
    lines << QStringLiteral("<img src=\"%1\">");
    const QString folders =
        QStringLiteral("/tmp/vyr-missing/%1/%2/edid.txt")
            .arg(QString(250, QLatin1Char('x')), QString(250, QLatin1Char('y')));
    return {
        {QStringLiteral("a path with no break"),
         QStringLiteral("Could not write %1: Permission denied").arg(path.left(3800))},
        {QStringLiteral("names of 250 characters"),
         QStringLiteral("File: %1\nThe folder /tmp/vyr-missing could not be made: No such file or "
                        "directory")
             .arg(folders)},
        {QStringLiteral("many lines"), lines.join(QLatin1Char('\n'))},
        {QStringLiteral("a CJK run"), QStringLiteral("显示驱动程序版本").repeated(300)},
        {QStringLiteral("a full-width run"), QStringLiteral("ＶＥＲＳＩＯＮＬＩＢ").repeated(200)},
        {QStringLiteral("lines without glyphs"),
         (unknownGlyphs().left(400) + QLatin1Char('\n')).repeated(12).chopped(1)},
        {QStringLiteral("a long line"),
         QStringLiteral("First line\n%1\nLast line").arg(QStringLiteral("EDID").repeated(300))},
    };
}

// Shows text titled "Title" through message(), or through detailedMessage() when there is an
// informative text.
static int showMessage(VyrUiService &ui, int icon, const QString &text, const QString &informative,
                       int buttons)
{
    const auto shownIcon = static_cast<VyrUiService::Icon>(icon);
    return informative.isEmpty()
               ? ui.message(shownIcon, QStringLiteral("Title"), text, buttons)
               : ui.detailedMessage(shownIcon, QStringLiteral("Title"), text, informative, buttons);
}

void tst_VyrWidgetUiService::initTestCase()
{
    VyrTest::installConnectWarningHandler();
}

void tst_VyrWidgetUiService::messageBox_data()
{
    QTest::addColumn<int>("icon");
    QTest::addColumn<int>("buttons");
    QTest::addColumn<int>("click");
    QTest::addColumn<int>("expectedIcon");
    QTest::addColumn<QString>("text");        // %1: a FIFO that nothing writes to
    QTest::addColumn<QString>("informative"); // empty: shown with message(); %1 as in text

    const QString text = QStringLiteral("Text");
    QTest::newRow("information, Ok only")
        << int(VyrUiService::Icon::Information) << int(VyrUiService::NoButton)
        << int(QMessageBox::Ok) << int(QMessageBox::Information) << text << QString();
    QTest::newRow("question answered No")
        << int(VyrUiService::Icon::Question) << (VyrUiService::Yes | VyrUiService::No)
        << int(QMessageBox::No) << int(QMessageBox::Question) << text << QString();
    QTest::newRow("critical, Retry or Cancel")
        << int(VyrUiService::Icon::Critical) << (VyrUiService::Retry | VyrUiService::Cancel)
        << int(QMessageBox::Retry) << int(QMessageBox::Critical) << text << QString();
    QTest::newRow("critical with the reason")
        << int(VyrUiService::Icon::Critical) << int(VyrUiService::NoButton) << int(QMessageBox::Ok)
        << int(QMessageBox::Critical) << text << QStringLiteral("No space left on device");
    // Texts from outside (a driver file's marker, a file name) are shown as they are: no
    // heading, and no picture is loaded from the FIFO they name.
    QTest::newRow("markup with a picture on a FIFO as text")
        << int(VyrUiService::Icon::Information) << int(VyrUiService::NoButton)
        << int(QMessageBox::Ok) << int(QMessageBox::Information)
        << QStringLiteral("LIB=<h1>HUGE</h1><img src=\"%1\">") << QString();
    QTest::newRow("markup with a picture on a FIFO as the reason")
        << int(VyrUiService::Icon::Critical) << int(VyrUiService::NoButton) << int(QMessageBox::Ok)
        << int(QMessageBox::Critical) << QStringLiteral("<b>%1</b>")
        << QStringLiteral("<img src='%1'> &amp;");
}

void tst_VyrWidgetUiService::messageBox()
{
    QFETCH(int, icon);
    QFETCH(int, buttons);
    QFETCH(int, click);
    QFETCH(int, expectedIcon);
    QFETCH(QString, text);
    QFETCH(QString, informative);
    VyrTest::FifoHangGuard fifo;
    QVERIFY(fifo.isValid());
    text.replace(QStringLiteral("%1"), fifo.path());
    informative.replace(QStringLiteral("%1"), fifo.path());

    VyrWidgetUiService ui;
    VyrTest::ModalBoxCloser closer;
    closer.setButton(static_cast<QMessageBox::StandardButton>(click));
    QImage shownIcon;
    bool parentless = false;
    bool inTextArea = true;
    int offered = 0;
    QStringList shownTexts; // "text|format" of the labels that show the texts
    closer.setHandler([&](QWidget *box) {
        parentless = box->parentWidget() == nullptr;
        const auto *answers = box->findChild<QDialogButtonBox *>();
        QVERIFY(answers);
        offered = int(answers->standardButtons());
        // A text that fits the screen is shown in labels, as a message box shows it.
        inTextArea = box->findChild<QTextEdit *>() != nullptr;
        for (const QLabel *label : box->findChildren<QLabel *>()) {
            if (!label->pixmap(Qt::ReturnByValue).isNull())
                shownIcon = label->pixmap(Qt::ReturnByValue).toImage();
            if (label->isVisible()
                && (label->text() == text
                    || (!informative.isEmpty() && label->text() == informative)))
                shownTexts.append(label->text() + QLatin1Char('|')
                                  + QString::number(label->textFormat()));
        }
    });

    const int answer = showMessage(ui, icon, text, informative, buttons);
    fifo.stop();
    QVERIFY2(!fifo.fired(), "the box opened the picture's FIFO");
    QCOMPARE(answer, click);
    QCOMPARE(closer.boxes().size(), 1);
    QCOMPARE(closer.last().title, QStringLiteral("Title"));
    QCOMPARE(closer.last().text, text);
    QCOMPARE(closer.last().informativeText, informative);
    QStringList plain{text + QStringLiteral("|0")}; // Qt::PlainText
    if (!informative.isEmpty())
        plain.append(informative + QStringLiteral("|0"));
    QCOMPARE(shownTexts, plain);
    QVERIFY(!inTextArea);
    QVERIFY(shownIcon == QMessageBox::standardIcon(QMessageBox::Icon(expectedIcon)).toImage());
    QVERIFY(parentless);
    QCOMPARE(offered, buttons == VyrUiService::NoButton ? int(VyrUiService::Ok) : buttons);
}

void tst_VyrWidgetUiService::scrollingMessage_data()
{
    QTest::addColumn<int>("buttons");
    QTest::addColumn<int>("click"); // NoButton: closed with Escape
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("text"); // %1: a FIFO that nothing writes to
    QTest::addColumn<QStringList>("lines");

    const QString text = QStringLiteral("Text");
    QTest::newRow("Ok only") << int(VyrUiService::NoButton) << int(VyrUiService::Ok)
                             << int(VyrUiService::Ok) << text << QStringList(text);
    QTest::newRow("question answered No")
        << (VyrUiService::Yes | VyrUiService::No) << int(VyrUiService::No) << int(VyrUiService::No)
        << text << QStringList(text);
    QTest::newRow("Ok only, closed") << int(VyrUiService::Ok) << int(VyrUiService::NoButton)
                                     << int(VyrUiService::Ok) << text << QStringList(text);
    QTest::newRow("Ok or Cancel, closed")
        << (VyrUiService::Ok | VyrUiService::Cancel) << int(VyrUiService::NoButton)
        << int(VyrUiService::Cancel) << text << QStringList(text);
    QTest::newRow("Yes or No, closed")
        << (VyrUiService::Yes | VyrUiService::No) << int(VyrUiService::NoButton)
        << int(VyrUiService::NoButton) << text << QStringList(text);
    QTest::newRow("every kind of line end")
        << int(VyrUiService::Ok) << int(VyrUiService::Ok) << int(VyrUiService::Ok)
        << QStringLiteral("a\n\rb\r\nc\nd\re\n\r\n\rg\n\r")
        << QStringList({"a", "b", "c", "d", "e", "", "g"});
    // Texts from outside (a driver file's marker, a file name) are shown as they are.
    const QString markup = QStringLiteral("LIB=<h1>HUGE</h1><img src=\"%1\">");
    QTest::newRow("markup with a picture on a FIFO")
        << int(VyrUiService::Ok) << int(VyrUiService::Ok) << int(VyrUiService::Ok) << markup
        << QStringList(markup);
    // Characters no font of the machine has a glyph for are drawn wider than they measure: the
    // lines still all scroll into view, the last one too.
    for (const int count : {2, 11}) {
        QStringList noGlyphs;
        for (int line = 0; line < count; ++line)
            noGlyphs << QStringLiteral("WEX LIB=") + unknownGlyphs().left(72)
                            + QString::number(line);
        QTest::addRow("%d lines of characters without a glyph", count)
            << int(VyrUiService::Ok) << int(VyrUiService::Ok) << int(VyrUiService::Ok)
            << noGlyphs.join(QStringLiteral("\n\r")) << noGlyphs;
    }
}

void tst_VyrWidgetUiService::scrollingMessage()
{
    QFETCH(int, buttons);
    QFETCH(int, click);
    QFETCH(int, answer);
    QFETCH(QString, text);
    QFETCH(QStringList, lines);
    VyrTest::FifoHangGuard fifo;
    QVERIFY(fifo.isValid());
    text.replace(QStringLiteral("%1"), fifo.path());
    lines.replaceInStrings(QStringLiteral("%1"), fifo.path());

    VyrWidgetUiService ui;
    VyrTest::ModalBoxCloser closer; // closes a box still up after the handler, as Escape does
    bool parentless = false;
    bool modal = false;
    int offered = 0;
    QStringList shownLines;
    bool readOnly = false;
    QStringList unreachable;
    closer.setHandler([&](QWidget *box) {
        unreachable =
            VyrTest::unreachableParts(box, QGuiApplication::primaryScreen()->availableGeometry());
        parentless = box->parentWidget() == nullptr;
        modal = box->isModal();
        const auto *answers = box->findChild<QDialogButtonBox *>();
        const auto *area = box->findChild<QTextEdit *>();
        QVERIFY(answers && area);
        offered = int(answers->standardButtons());
        shownLines = area->toPlainText().split(QLatin1Char('\n'));
        readOnly = area->isReadOnly();
        if (click != VyrUiService::NoButton)
            answers->button(QDialogButtonBox::StandardButton(click))->click();
    });

    const int shownAnswer = ui.scrollingMessage(VyrUiService::Icon::Information,
                                                QStringLiteral("Title"), text, buttons);
    fifo.stop();
    QVERIFY2(!fifo.fired(), "the box opened the picture's FIFO");
    QCOMPARE(shownAnswer, answer);
    QCOMPARE(closer.boxes().size(), 1);
    QCOMPARE(closer.last().title, QStringLiteral("Title"));
    QVERIFY(parentless);
    QVERIFY(modal);
    QCOMPARE(offered, buttons == VyrUiService::NoButton ? int(VyrUiService::Ok) : buttons);
    QCOMPARE(shownLines, lines);
    QVERIFY(readOnly);
    QVERIFY2(unreachable.isEmpty(), qPrintable(unreachable.join(QStringLiteral("; "))));
}

void tst_VyrWidgetUiService::scrollingLinesOfEveryWidth_data()
{
    QTest::addColumn<QString>("run"); // each line: the run repeated, cut to the width
    QTest::addColumn<int>("count");   // of lines

    QTest::newRow("two lines of Latin letters") << QStringLiteral("x") << 2;
    QTest::newRow("eleven markers") << QStringLiteral("WEX LIB=display 1.2 ") << 11;
    QTest::newRow("two lines without glyphs") << unknownGlyphs() << 2;
}

// Lines of every width from 30 to 160 characters, among them those as wide as the text area may
// grow without scrolling across, where the area once showed a horizontal scroll bar over its last
// line and no vertical one: every line scrolls into view.
void tst_VyrWidgetUiService::scrollingLinesOfEveryWidth()
{
    QFETCH(QString, run);
    QFETCH(int, count);

    VyrWidgetUiService ui;
    VyrTest::ModalBoxCloser closer;
    QStringList unreachable;
    closer.setHandler([&](QWidget *box) {
        unreachable =
            VyrTest::unreachableParts(box, QGuiApplication::primaryScreen()->availableGeometry());
    });
    QStringList failures;
    for (int width = 30; width <= 160; ++width) {
        const QString line = run.repeated(width / run.size() + 1).left(width);
        QStringList lines;
        for (int number = 0; number < count; ++number)
            lines << line;
        unreachable.clear();
        ui.scrollingMessage(VyrUiService::Icon::Information, QStringLiteral("Title"),
                            lines.join(QLatin1Char('\n')), VyrUiService::Ok);
        if (!unreachable.isEmpty())
            failures << QStringLiteral("%1 characters: ").arg(width)
                            + unreachable.join(QStringLiteral(", "));
    }
    QCOMPARE(closer.boxes().size(), 131);
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QStringLiteral("; "))));
}

void tst_VyrWidgetUiService::boxFitsTheScreen_data()
{
    QTest::addColumn<QString>("text");        // %1: a FIFO that nothing writes to
    QTest::addColumn<QString>("informative"); // empty: shown with message()
    QTest::addColumn<int>("icon");
    QTest::addColumn<int>("buttons");
    QTest::addColumn<int>("click"); // NoButton: Escape
    QTest::addColumn<int>("answer");

    // The buttons and the answers of a message box, clicked or left with Escape.
    const struct
    {
        int buttons;
        int click;
        int answer;
    } answers[] = {
        {VyrUiService::NoButton, VyrUiService::Ok, VyrUiService::Ok},
        {VyrUiService::Yes | VyrUiService::No, VyrUiService::NoButton, VyrUiService::No},
        {VyrUiService::Ok | VyrUiService::Cancel, VyrUiService::NoButton, VyrUiService::Cancel},
        {VyrUiService::Save | VyrUiService::Discard, VyrUiService::Discard, VyrUiService::Discard},
        {VyrUiService::Abort | VyrUiService::Retry | VyrUiService::Ignore, VyrUiService::NoButton,
         VyrUiService::Abort},
        {VyrUiService::Ok, VyrUiService::NoButton, VyrUiService::Ok},
        {VyrUiService::Yes | VyrUiService::No, VyrUiService::Yes, VyrUiService::Yes},
    };
    const QString reason = QStringLiteral("The settings were not saved.");
    int row = 0;
    for (const auto &text : largeTexts()) {
        for (const bool detailed : {false, true}) {
            const auto &answer = answers[row % int(std::size(answers))];
            const int icon = row % 4;
            ++row;
            if (!detailed) {
                QTest::addRow("message: %s", qPrintable(text.first))
                    << text.second << QString() << icon << answer.buttons << answer.click
                    << answer.answer;
            } else {
                QTest::addRow("detailed: %s", qPrintable(text.first))
                    << reason << text.second << icon << answer.buttons << answer.click
                    << answer.answer;
            }
        }
    }
    QTest::newRow("detailed: a long line as the text")
        << largeTexts().last().second << QStringLiteral("Permission denied")
        << int(VyrUiService::Icon::Critical) << int(VyrUiService::Ok) << int(VyrUiService::Ok)
        << int(VyrUiService::Ok);
}

void tst_VyrWidgetUiService::boxFitsTheScreen()
{
    QFETCH(QString, text);
    QFETCH(QString, informative);
    QFETCH(int, icon);
    QFETCH(int, buttons);
    QFETCH(int, click);
    QFETCH(int, answer);
    VyrTest::FifoHangGuard fifo;
    QVERIFY(fifo.isValid());
    text.replace(QStringLiteral("%1"), fifo.path());
    informative.replace(QStringLiteral("%1"), fifo.path());

    VyrWidgetUiService ui;
    VyrTest::ModalBoxCloser closer;
    QStringList unreachable;
    QStringList shownTexts;
    QImage shownIcon;
    int offered = 0;
    bool escapeClosed = true;
    closer.setHandler([&](QWidget *box) {
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        unreachable = VyrTest::unreachableParts(box, screen);
        // The texts as a text area holds them, or as the labels show them.
        const auto *area = box->findChild<QTextEdit *>();
        if (area && area->isVisible())
            shownTexts = area->toPlainText().split(QStringLiteral("\n\n"));
        for (const QLabel *label : box->findChildren<QLabel *>()) {
            if (!label->pixmap(Qt::ReturnByValue).isNull())
                shownIcon = label->pixmap(Qt::ReturnByValue).toImage();
            else if (label->isVisible() && !area)
                shownTexts << label->text();
        }
        auto *choices = box->findChild<QDialogButtonBox *>();
        QVERIFY(choices);
        offered = int(choices->standardButtons());
        if (click != VyrUiService::NoButton) {
            choices->button(QDialogButtonBox::StandardButton(click))->click();
            return;
        }
        QTest::keyClick(box, Qt::Key_Escape);
        // A box that Escape leaves open is closed by its first button, so the test goes on.
        escapeClosed = !box->isVisible();
        if (!escapeClosed)
            choices->buttons().constFirst()->click();
    });

    const int shownAnswer = showMessage(ui, icon, text, informative, buttons);
    fifo.stop();
    QVERIFY2(!fifo.fired(), "the box opened the picture's FIFO");
    QCOMPARE(closer.boxes().size(), 1);
    QCOMPARE(closer.last().title, QStringLiteral("Title"));
    QVERIFY2(unreachable.isEmpty(), qPrintable(unreachable.join(QStringLiteral("; "))));
    QStringList texts(text);
    if (!informative.isEmpty())
        texts << informative;
    QCOMPARE(shownTexts, texts);
    // The seam's icons are the message box's, from Information on.
    QVERIFY(shownIcon == QMessageBox::standardIcon(QMessageBox::Icon(icon + 1)).toImage());
    QCOMPARE(offered, buttons == VyrUiService::NoButton ? int(VyrUiService::Ok) : buttons);
    QVERIFY(escapeClosed);
    QCOMPARE(shownAnswer, answer);
}

void tst_VyrWidgetUiService::fileDialogCancelled_data()
{
    QTest::addColumn<bool>("save");
    QTest::newRow("open") << false;
    QTest::newRow("save") << true;
}

void tst_VyrWidgetUiService::fileDialogCancelled()
{
    QFETCH(bool, save);
    VyrWidgetUiService ui;
    VyrTest::ModalBoxCloser closer; // rejects the dialog, as Cancel would
    const QString caption = save ? QStringLiteral("Save EDID") : QStringLiteral("Open EDID");
    const QString filter = QStringLiteral("EDID Binary File (*.bin)");
    const QString fileName = save ? ui.saveFileName(caption, QDir::tempPath(), filter)
                                  : ui.openFileName(caption, QDir::tempPath(), filter);
    QCOMPARE(fileName, QString());
    QCOMPARE(closer.boxes().size(), 1);
    QCOMPARE(closer.last().className, QStringLiteral("QFileDialog"));
    QCOMPARE(closer.last().title, caption);
}

void tst_VyrWidgetUiService::saveDialogFollowsTheChosenFilter()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile existing(dir.filePath(QStringLiteral("panel.txt")));
    QVERIFY(existing.open(QIODevice::WriteOnly));
    existing.close();

    VyrWidgetUiService ui;
    VyrTest::ModalBoxCloser closer;
    QList<VyrTest::ModalBox> questions;
    QString folder;
    QString prefilled;
    QString startFilter;
    QString startSuffix;
    closer.setHandler([&](QWidget *box) {
        auto *dialog = qobject_cast<QFileDialog *>(box);
        QVERIFY(dialog);
        folder = dialog->directory().absolutePath();
        auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        auto *types = dialog->findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
        QVERIFY(name && types);
        prefilled = name->text();
        startFilter = dialog->selectedNameFilter();
        startSuffix = dialog->defaultSuffix();
        // The user picks the text format and types a name without a suffix.
        types->setFocus();
        QTest::keyClick(types, Qt::Key_Down);
        name->setFocus();
        name->setText(QStringLiteral("panel"));
        // The dialog asks whether to replace a file while this handler runs: a closer of its
        // own answers that.
        VyrTest::ModalBoxCloser replace;
        replace.setButton(QMessageBox::Yes);
        QTest::keyClick(name, Qt::Key_Return);
        questions = replace.boxes();
    });

    QString chosen = QStringLiteral("EDID binary files(*.bin)");
    const QString fileName = ui.saveFileNameWithFilter(
        QStringLiteral("Save EDID File"), dir.filePath(QStringLiteral("typed.bin")),
        QStringLiteral("EDID binary files(*.bin);;EDID text tiles (*.txt);;All files (*)"),
        &chosen);

    // It opened in the typed name's folder, with that name and its format.
    QCOMPARE(folder, QDir(dir.path()).absolutePath());
    QCOMPARE(prefilled, QStringLiteral("typed.bin"));
    QCOMPARE(startFilter, QStringLiteral("EDID binary files(*.bin)"));
    QCOMPARE(startSuffix, QStringLiteral("bin"));
    // The chosen format's suffix came before the question about the file to replace.
    QCOMPARE(closer.boxes().size(), 1);
    QCOMPARE(questions.size(), 1);
    QCOMPARE(questions.first().className, QStringLiteral("QMessageBox"));
    QVERIFY2(questions.first().text.contains(QStringLiteral("panel.txt")),
             qPrintable(questions.first().text));
    QCOMPARE(fileName, dir.filePath(QStringLiteral("panel.txt")));
    QCOMPARE(chosen, QStringLiteral("EDID text tiles (*.txt)"));
}

// Shows window as the active one, which a progress dialog takes as its parent.
static bool showActive(QMainWindow &window)
{
    window.show();
    window.activateWindow();
    if (!QTest::qWaitForWindowExposed(&window))
        return false;
    QApplication::setActiveWindow(&window);
    return true;
}

void tst_VyrWidgetUiService::progressDialog()
{
    QMainWindow window;
    QVERIFY(showActive(window));

    VyrWidgetUiService ui;
    ui.beginProgress(QStringLiteral("Restarting the device..."), 0, 10);
    QPointer<QProgressDialog> dialog = ui.progressDialog();
    QVERIFY(dialog);
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->windowModality(), Qt::WindowModal);
    QCOMPARE(dialog->parentWidget(), &window);
    QCOMPARE(dialog->labelText(), QStringLiteral("Restarting the device..."));
    QCOMPARE(dialog->findChild<QPushButton *>(), nullptr); // no cancel button
    const auto *label = dialog->findChild<QLabel *>();
    QVERIFY(label);
    QCOMPARE(label->textFormat(), Qt::PlainText); // a label may quote a device's name

    // Setting the value lets the event loop turn: a queued call runs at once.
    bool ran = false;
    QTimer::singleShot(0, this, [&ran] { ran = true; });
    ui.setProgress(10);
    QVERIFY(ran);
    QCOMPARE(dialog->value(), 10);
    QVERIFY(dialog->isVisible()); // stays up at the maximum until it is ended

    ui.endProgress();
    QVERIFY(!dialog);
    QCOMPARE(ui.progressDialog(), nullptr);
    ui.setProgress(3); // nothing shown: ignored
}

void tst_VyrWidgetUiService::progressLabelFitsTheScreen_data()
{
    QTest::addColumn<QString>("label");
    for (const auto &text : largeTexts())
        QTest::newRow(qPrintable(text.first)) << text.second;
}

void tst_VyrWidgetUiService::progressLabelFitsTheScreen()
{
    QFETCH(QString, label);
    QMainWindow window;
    QVERIFY(showActive(window));

    VyrWidgetUiService ui;
    ui.beginProgress(label, 0, 10);
    QProgressDialog *dialog = ui.progressDialog();
    QVERIFY(dialog);
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    QCOMPARE(dialog->labelText(), label);
    const QStringList unreachable =
        VyrTest::unreachableParts(dialog, QGuiApplication::primaryScreen()->availableGeometry());
    QVERIFY2(unreachable.isEmpty(), qPrintable(unreachable.join(QStringLiteral("; "))));
    if (const auto *area = dialog->findChild<QTextEdit *>())
        QCOMPARE(area->toPlainText(), label); // shown as plain text
    ui.endProgress();
}

// Where a text from outside is shown.
enum class Shown { Message, Reason, Scrolling, LargeMessage, Progress, Status };

void tst_VyrWidgetUiService::outsideTextKeepsTheDirection_data()
{
    QTest::addColumn<int>("place"); // a Shown
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");

    // A file name with a right-to-left override (and the other direction controls) before the
    // program's own words: they show as replacement characters, so the words after them are
    // drawn as they are written.
    const QString path = QStringLiteral("/tmp/a\u202Egpj.exe/vyredidutility.ini.lock");
    const QString text = path + QStringLiteral(" could not be written");
    const QString shown =
        QStringLiteral("/tmp/a\uFFFDgpj.exe/vyredidutility.ini.lock could not be written");
    QTest::newRow("message") << int(Shown::Message) << text << shown;
    QTest::newRow("reason of a detailed message") << int(Shown::Reason) << text << shown;
    QTest::newRow("scrolling message") << int(Shown::Scrolling) << text << shown;
    QTest::newRow("message too large for a box")
        << int(Shown::LargeMessage) << text.repeated(40) << shown.repeated(40);
    QTest::newRow("progress label") << int(Shown::Progress) << text << shown;
    QTest::newRow("status bar") << int(Shown::Status) << text << shown;
    QTest::newRow("every embedding, override and isolate")
        << int(Shown::Message)
        << QStringLiteral("a\u202Ab\u202Bc\u202Cd\u202De\u202Ef\u2066g\u2067h\u2068i\u2069j")
        << QStringLiteral("a\uFFFDb\uFFFDc\uFFFDd\uFFFDe\uFFFDf\uFFFDg\uFFFDh\uFFFDi\uFFFDj");
    // The marks that only say which way a neutral character goes stay.
    QTest::newRow("marks stay") << int(Shown::Message) << QStringLiteral("a\u200Fb\u200Ec\u061Cd")
                                << QStringLiteral("a\u200Fb\u200Ec\u061Cd");
}

void tst_VyrWidgetUiService::outsideTextKeepsTheDirection()
{
    QFETCH(int, place);
    QFETCH(QString, text);
    QFETCH(QString, shown);

    QMainWindow window;
    auto *status = window.statusBar();
    QVERIFY(showActive(window));
    VyrWidgetUiService ui;
    ui.setStatusBar(status);
    VyrTest::ModalBoxCloser closer;
    QStringList texts; // what the box's labels and text area show
    closer.setHandler([&](QWidget *box) {
        for (const QLabel *label : box->findChildren<QLabel *>()) {
            if (!label->text().isEmpty())
                texts << label->text();
        }
        for (const QTextEdit *area : box->findChildren<QTextEdit *>())
            texts << area->toPlainText().split(QLatin1Char('\n'));
    });
    switch (Shown(place)) {
    case Shown::Message:
    case Shown::LargeMessage:
        ui.message(VyrUiService::Icon::Warning, QStringLiteral("Settings not saved"), text,
                   VyrUiService::Ok);
        break;
    case Shown::Reason:
        ui.detailedMessage(VyrUiService::Icon::Warning, QStringLiteral("Settings not saved"),
                           QStringLiteral("Settings not saved"), text, VyrUiService::Ok);
        break;
    case Shown::Scrolling:
        ui.scrollingMessage(VyrUiService::Icon::Information, QStringLiteral("LIB VERSIONS:"), text,
                            VyrUiService::Ok);
        break;
    case Shown::Progress: {
        ui.beginProgress(text, 0, 1);
        QVERIFY(ui.progressDialog());
        texts << ui.progressDialog()->labelText();
        for (const QTextEdit *area : ui.progressDialog()->findChildren<QTextEdit *>())
            texts << area->toPlainText();
        ui.endProgress();
        break;
    }
    case Shown::Status:
        ui.showStatusMessage(text, 0);
        texts << status->currentMessage();
        break;
    }
    // The text is shown, and never with a control that turns the words around.
    texts.removeAll(QStringLiteral("Settings not saved"));
    QVERIFY2(!texts.isEmpty() && texts.count(shown) == texts.size(),
             qPrintable(texts.join(QStringLiteral(" | "))));
}

QTEST_MAIN(tst_VyrWidgetUiService)
#include "tst_vyrwidgetuiservice.moc"
