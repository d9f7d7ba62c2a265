#include "modalboxcloser.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QPointer>
#include <QPushButton>

namespace VyrTest {

ModalBoxCloser::ModalBoxCloser(QObject *parent)
    : QObject(parent)
{
    m_timer.setInterval(10);
    connect(&m_timer, &QTimer::timeout, this, &ModalBoxCloser::poll);
    m_timer.start();
}

ModalBoxCloser::~ModalBoxCloser()
{
    stop();
}

void ModalBoxCloser::stop()
{
    m_timer.stop();
}

void ModalBoxCloser::poll()
{
    QWidget *box = QApplication::activeModalWidget();
    if (!box) {
        // A box that is shown but not yet active (offscreen platforms activate late).
        const QWidgetList widgets = QApplication::topLevelWidgets();
        for (QWidget *widget : widgets) {
            if (widget->isVisible() && widget->isModal()) {
                box = widget;
                break;
            }
        }
    }
    if (box)
        closeBox(box);
}

void ModalBoxCloser::closeBox(QWidget *box)
{
    // Closing happens once per box: the handler may open another modal box, which
    // the next poll finds.
    if (box->property("vyrTestModalBoxSeen").toBool())
        return;
    box->setProperty("vyrTestModalBoxSeen", true);

    ModalBox record;
    record.className = QString::fromLatin1(box->metaObject()->className());
    record.title = box->windowTitle();
    // The texts of a message box, and of a box of the program's own that has them as a message
    // box has.
    record.text = box->property("text").toString();
    record.informativeText = box->property("informativeText").toString();
    m_boxes.append(record);
    QPointer<QWidget> guard(box);
    if (m_handler)
        m_handler(box);
    if (!guard || !guard->isVisible())
        return;
    if (auto *messageBox = qobject_cast<QMessageBox *>(box)) {
        QAbstractButton *button = nullptr;
        if (m_button != QMessageBox::NoButton)
            button = messageBox->button(m_button);
        if (!button)
            button = messageBox->escapeButton();
        if (!button)
            button = messageBox->defaultButton();
        if (!button && !messageBox->buttons().isEmpty())
            button = messageBox->buttons().constFirst();
        if (button)
            button->click();
        else
            messageBox->done(0);
        return;
    }
    // Another box with the chosen standard button: that button answers.
    if (m_button != QMessageBox::NoButton) {
        for (const QDialogButtonBox *answers : box->findChildren<QDialogButtonBox *>()) {
            if (QPushButton *button =
                    answers->button(QDialogButtonBox::StandardButton(int(m_button)))) {
                button->click();
                return;
            }
        }
    }
    if (auto *dialog = qobject_cast<QDialog *>(box)) {
        if (m_acceptDialogs)
            dialog->accept();
        else
            dialog->reject();
    } else {
        box->close();
    }
}

} // namespace VyrTest
