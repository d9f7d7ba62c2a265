#include "vyrmessagebox.h"

#include "vyrscreenroom.h"
#include "vyrwholetextarea.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QShowEvent>
#include <QSpacerItem>

static constexpr bool sameButton(VyrUiService::Button ours, QDialogButtonBox::StandardButton theirs)
{
    return static_cast<int>(ours) == static_cast<int>(theirs);
}

// The seam's buttons are the toolkit's standard buttons, value for value.
static_assert(sameButton(VyrUiService::Ok, QDialogButtonBox::Ok)
                  && sameButton(VyrUiService::Save, QDialogButtonBox::Save)
                  && sameButton(VyrUiService::Open, QDialogButtonBox::Open)
                  && sameButton(VyrUiService::Yes, QDialogButtonBox::Yes)
                  && sameButton(VyrUiService::No, QDialogButtonBox::No)
                  && sameButton(VyrUiService::Abort, QDialogButtonBox::Abort)
                  && sameButton(VyrUiService::Retry, QDialogButtonBox::Retry)
                  && sameButton(VyrUiService::Ignore, QDialogButtonBox::Ignore)
                  && sameButton(VyrUiService::Close, QDialogButtonBox::Close)
                  && sameButton(VyrUiService::Cancel, QDialogButtonBox::Cancel)
                  && sameButton(VyrUiService::Discard, QDialogButtonBox::Discard),
              "VyrUiService::Button must match QDialogButtonBox::StandardButton");

static QMessageBox::Icon messageBoxIcon(VyrUiService::Icon icon)
{
    switch (icon) {
    case VyrUiService::Icon::Information:
        return QMessageBox::Information;
    case VyrUiService::Icon::Warning:
        return QMessageBox::Warning;
    case VyrUiService::Icon::Critical:
        return QMessageBox::Critical;
    case VyrUiService::Icon::Question:
        return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

// The column of the grid that holds the texts.
static constexpr int TextColumn = 2;

// What closing a scrolling box without a button (Escape, the window's close button) answers:
// Cancel when the box offers it, the one button of a box with one, NoButton otherwise.
static int closedAnswer(int offered)
{
    if ((offered & VyrUiService::Cancel) != 0)
        return VyrUiService::Cancel;
    return (offered & (offered - 1)) == 0 ? offered : int(VyrUiService::NoButton);
}

// The button that Escape and the window's close button click in a message box: Cancel, the one
// button of a box with one, else the one button that rejects, else the one that says no. None
// (NoButton) when no rule finds one: then only a button closes the box.
static int escapeAnswer(const QDialogButtonBox &answers)
{
    const int offered = int(answers.standardButtons());
    if ((offered & VyrUiService::Cancel) != 0)
        return VyrUiService::Cancel;
    if ((offered & (offered - 1)) == 0)
        return offered;
    for (const auto role : {QDialogButtonBox::RejectRole, QDialogButtonBox::NoRole}) {
        QAbstractButton *only = nullptr;
        int count = 0;
        for (QAbstractButton *button : answers.buttons()) {
            if (answers.buttonRole(button) == role) {
                only = button;
                ++count;
            }
        }
        if (count == 1)
            return int(answers.standardButton(only));
    }
    return VyrUiService::NoButton;
}

// A label of the box: plain text that wraps at word boundaries and can be selected to copy.
static QLabel *textLabel(const QString &text)
{
    auto *label = new QLabel;
    // The texts quote what came from outside (a file's name or contents, the system's reason):
    // shown as they are, never as markup, so no picture a text names is ever loaded.
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

VyrMessageBox::VyrMessageBox(VyrUiService::Icon icon, const QString &title, const QString &text,
                             const QString &informativeText, int offered, const QRect &room,
                             Form form)
    : m_text(text)
    , m_informativeText(informativeText)
    , m_room(room)
    , m_textLabel(textLabel(text))
    , m_informativeLabel(textLabel(informativeText))
    // The button values are the toolkit's own, so they pass straight through.
    , m_answers(new QDialogButtonBox(QDialogButtonBox::StandardButtons(offered)))
{
    setWindowTitle(title);
    setModal(true);
    auto *picture = new QLabel;
    picture->setPixmap(QMessageBox::standardIcon(messageBoxIcon(icon)));
    connect(m_answers, &QDialogButtonBox::clicked, this, [this](QAbstractButton *button) {
        m_answer = int(m_answers->standardButton(button));
        accept();
    });
    // Enter chooses the first button that accepts or says yes, as in a message box.
    for (QAbstractButton *button : m_answers->buttons()) {
        const QDialogButtonBox::ButtonRole role = m_answers->buttonRole(button);
        auto *push = qobject_cast<QPushButton *>(button);
        if (push && (role == QDialogButtonBox::AcceptRole || role == QDialogButtonBox::YesRole)) {
            push->setDefault(true);
            break;
        }
    }
    // Laid out as a message box is: the icon, a small gap, the texts with room around the
    // informative one, and the buttons below.
    auto *grid = new QGridLayout(this);
    grid->addWidget(picture, 0, 0, 2, 1, Qt::AlignTop);
    grid->addItem(new QSpacerItem(7, 1, QSizePolicy::Fixed, QSizePolicy::Fixed), 0, 1, 2, 1);
    grid->addWidget(m_textLabel, 0, TextColumn);
    grid->addWidget(m_informativeLabel, 1, TextColumn);
    grid->addWidget(m_answers, 2, 0, 1, TextColumn + 1);
    grid->setColumnStretch(TextColumn, 1);
    m_textLabel->setContentsMargins(2, 0, 0, 0);
    m_informativeLabel->setContentsMargins(2, 7, 0, 7);
    m_informativeLabel->setVisible(!informativeText.isEmpty());
    // Escape answers as in a message box; a scrolling box, which shows a list, closes on it too.
    if (form == Form::Scrolling) {
        m_escape = m_answers->button(QDialogButtonBox::StandardButton(closedAnswer(offered)));
        showInTextArea(false);
    } else {
        m_escape = m_answers->button(QDialogButtonBox::StandardButton(escapeAnswer(*m_answers)));
        m_closable = false;
    }
}

VyrMessageBox::~VyrMessageBox() = default;

QString VyrMessageBox::text() const
{
    return m_text;
}

QString VyrMessageBox::informativeText() const
{
    return m_informativeText;
}

int VyrMessageBox::ask()
{
    exec();
    return m_answer;
}

void VyrMessageBox::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Laid out here, on the box as it is shown (polished, its fonts and style set) and before it
    // reaches the screen.
    if (!event->spontaneous())
        layOut();
}

void VyrMessageBox::reject()
{
    if (m_escape)
        m_escape->click();
    else if (m_closable)
        QDialog::reject();
}

void VyrMessageBox::layOut()
{
    if (!m_area) {
        // As a message box: the lines whole while the box is no wider than half the room (at most
        // 500 pixels), else wrapped at that width, or at the widest word's when that is wider;
        // as tall as the lines are at that width.
        QLayout *grid = layout();
        for (QLabel *label : {m_textLabel, m_informativeLabel})
            label->setWordWrap(false);
        int across = grid->totalSizeHint().width();
        for (QLabel *label : {m_textLabel, m_informativeLabel})
            label->setWordWrap(true);
        const int wrapAt = m_room.isNull() ? 500 : qMin(500, m_room.width() / 2);
        if (across > wrapAt)
            across = qMax(wrapAt, grid->totalMinimumSize().width());
        resize(across, grid->hasHeightForWidth() ? grid->totalHeightForWidth(across)
                                                 : grid->totalSizeHint().height());
        const bool fits =
            m_room.isNull() || (width() <= m_room.width() && height() <= m_room.height());
        if (fits && labelsShowTheirText()) {
            // A narrower box would cut the labels' lines.
            setFixedSize(this->size());
        } else {
            showInTextArea(true);
        }
    }
    if (m_room.isNull())
        return;
    if (m_area)
        vyrFitTextArea(*this, m_area, m_room);
    vyrCentreInRoom(*this, m_room);
}

bool VyrMessageBox::labelsShowTheirText() const
{
    for (const QLabel *label : {m_textLabel, m_informativeLabel}) {
        if (label->isHidden())
            continue;
        // A word wider than the label runs past its edge; lines below its height are not seen.
        if (label->minimumSizeHint().width() > label->width()
            || label->heightForWidth(label->width()) > label->height())
            return false;
    }
    return true;
}

void VyrMessageBox::showInTextArea(bool wrap)
{
    QString lines = vyrTextLines(m_text);
    if (!m_informativeText.isEmpty())
        lines += QStringLiteral("\n\n") + vyrTextLines(m_informativeText);
    m_area = new VyrWholeTextArea(lines, wrap);
    m_textLabel->hide();
    m_informativeLabel->hide();
    static_cast<QGridLayout *>(layout())->addWidget(m_area, 0, TextColumn, 2, 1);
    // Shown at once: the layout leaves out a widget that is added hidden to a shown box.
    m_area->show();
    // Sized by vyrFitTextArea(); the user may make it larger.
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    m_area->setFocus();
}
