/*
 * Implements the two-value cell base. It tracks which of its two controls has the focus, and names
 * each side's value by appending " left" or " right". A stored value meant for a focused control
 * is held back until that control finishes editing, so it does not overwrite the keys being typed.
 * layOut() must run first: until then both controls are null, no side reports focus, and stored
 * values are only held.
 */
#include "vyrdualeditbase.h"

#include <QAbstractSpinBox>
#include <QHBoxLayout>
#include <QLabel>

VyrDualEditBase::VyrDualEditBase(QWidget *parent)
    : VyrFocusFilter(parent)
{}

int VyrDualEditBase::GetFocusedCtrlIdx()
{
    if (m_leftControl && m_leftControl->hasFocus())
        return 0;
    if (m_rightControl && m_rightControl->hasFocus())
        return 1;
    return -1;
}

void VyrDualEditBase::OnFocusChanged(bool in)
{
    emit focusChanged(in);
}

QString VyrDualEditBase::sideName(const QString &name, int side)
{
    return name + (side == 0 ? QStringLiteral(" left") : QStringLiteral(" right"));
}

void VyrDualEditBase::showStored(const QString &name, const QString &text)
{
    // With an empty name sideName gives just the suffix, so the side is told by the name's ending;
    // a null text or a name with neither ending is ignored.
    const bool left = name.endsWith(sideName(QString(), 0));
    if (text.isNull() || (!left && !name.endsWith(sideName(QString(), 1))))
        return;
    const int side = left ? 0 : 1;
    const QWidget *control = left ? m_leftControl : m_rightControl;
    // A newer stored value replaces one still pending; an unfocused control shows it at once, a
    // focused one on editingFinished.
    m_pending[side] = text;
    if (control && !control->hasFocus())
        showPending(side);
}

void VyrDualEditBase::showPending(int side)
{
    const QString text = m_pending[side];
    // The slot is cleared before showing, so each held value is shown only once.
    m_pending[side] = QString();
    if (!text.isNull())
        setShownValue(side, text);
}

void VyrDualEditBase::layOut(QAbstractSpinBox *left, QAbstractSpinBox *right)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    left->setButtonSymbols(QAbstractSpinBox::NoButtons);
    right->setButtonSymbols(QAbstractSpinBox::NoButtons);
    layout->addWidget(left);
    layout->addWidget(new QLabel(QStringLiteral("/")));
    layout->addWidget(right);
    m_leftControl = left;
    m_rightControl = right;
    // The event filter is how the focus of either box reaches OnFocusChanged().
    left->installEventFilter(this);
    right->installEventFilter(this);
    connect(left, &QAbstractSpinBox::editingFinished, this, [this] { showPending(0); });
    connect(right, &QAbstractSpinBox::editingFinished, this, [this] { showPending(1); });
}
