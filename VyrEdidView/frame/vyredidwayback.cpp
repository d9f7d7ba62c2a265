#include "vyredidwayback.h"

#include "frame/vyredidinfotree.h"
#include "frame/vyredidmainitem.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QButtonGroup>
#include <QChildEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

#include <cstring>

namespace {

// The radio buttons of the group of radio: its button group, else the radio buttons beside it.
QList<QAbstractButton *> radioGroup(const QRadioButton *radio)
{
    if (QButtonGroup *group = radio->group())
        return group->buttons();
    QList<QAbstractButton *> buttons;
    if (QWidget *parent = radio->parentWidget()) {
        for (QRadioButton *button :
             parent->findChildren<QRadioButton *>(QString(), Qt::FindDirectChildrenOnly)) {
            if (button->autoExclusive())
                buttons << button;
        }
    }
    if (buttons.isEmpty())
        buttons << const_cast<QRadioButton *>(radio);
    return buttons;
}

} // namespace

VyrEdidWayBack::VyrEdidWayBack(VyrEdidInfoTree *tree)
    : QObject(tree)
    , m_tree(tree)
{
    watch(tree->viewport());
}

void VyrEdidWayBack::watch(QWidget *widget)
{
    QList<QWidget *> widgets = widget->findChildren<QWidget *>();
    widgets.prepend(widget);
    // Installing again only moves the filter to the front.
    for (QWidget *w : qAsConst(widgets))
        w->installEventFilter(this);
}

bool VyrEdidWayBack::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::ChildAdded:
    case QEvent::ChildPolished: {
        // A cell widget put into the tree, or a widget made inside one.
        QObject *child = static_cast<QChildEvent *>(event)->child();
        if (child && child->isWidgetType())
            watch(static_cast<QWidget *>(child));
        break;
    }
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::InputMethod:
    case QEvent::Drop:
        if (watched->isWidgetType())
            touch(static_cast<QWidget *>(watched));
        queueSettle();
        break;
    case QEvent::KeyRelease:
    case QEvent::MouseButtonRelease:
        // A box or radio button changes as the key or button is let go.
        queueSettle();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

QWidget *VyrEdidWayBack::controlOf(QWidget *widget) const
{
    QWidget *control = nullptr;
    // Up to the viewport, never out of a window of its own (the open list of a drop-down list).
    for (QWidget *w = widget; w && w != m_tree->viewport(); w = w->parentWidget()) {
        if (w->isWindow())
            return nullptr;
        if (qobject_cast<QComboBox *>(w) || qobject_cast<QAbstractSpinBox *>(w)) {
            control = w;
            break;
        }
        auto *button = qobject_cast<QAbstractButton *>(w);
        if (!control && (qobject_cast<QLineEdit *>(w) || (button && button->isCheckable())))
            control = w;
    }
    if (auto *radio = qobject_cast<QRadioButton *>(control))
        return radioGroup(radio).constFirst();
    return control;
}

QString VyrEdidWayBack::valueOf(const QWidget *control)
{
    if (auto *list = qobject_cast<const QComboBox *>(control))
        return list->currentText();
    if (auto *spin = qobject_cast<const QAbstractSpinBox *>(control))
        return spin->text();
    if (auto *edit = qobject_cast<const QLineEdit *>(control))
        return edit->text();
    if (auto *radio = qobject_cast<const QRadioButton *>(control)) {
        const QList<QAbstractButton *> group = radioGroup(radio);
        for (int i = 0; i < group.size(); ++i) {
            if (group.at(i)->isChecked())
                return QString::number(i);
        }
        return QStringLiteral("-1");
    }
    if (auto *button = qobject_cast<const QAbstractButton *>(control))
        return button->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    return QString();
}

void VyrEdidWayBack::touch(QWidget *widget)
{
    // What was written before belongs to the action before this one.
    settle();
    QWidget *control = controlOf(widget);
    if (!control || (control == m_touch.control && !m_touch.used))
        return;
    const VyrEdidRowPlace::Control key = VyrEdidRowPlace::controlOf(m_tree, control);
    if (key.isNull())
        return;
    m_touch.control = control;
    m_touch.key = key;
    m_touch.before = valueOf(control);
    m_touch.now = m_touch.before;
    m_touch.used = false;
}

bool VyrEdidWayBack::setsBack() const
{
    if (!m_touch.control || m_pending || m_touch.used || !m_memory.valid()
        || !isChoice(m_touch.control) || m_memory.key != m_touch.key)
        return false;
    const VyrEdidMainItem *item = root();
    if (!item || item != m_root || m_memory.imageAfter != m_settled
        || m_memory.lengthAfter != m_settledLength || imageOf(item) != m_settled
        || item->imageLength() != m_settledLength)
        return false;
    const QString now = valueOf(m_touch.control);
    if (now == m_touch.before)
        return false;
    for (const Step &step : m_memory.steps) {
        if (step.value == now)
            return true;
    }
    return false;
}

void VyrEdidWayBack::noteWrite()
{
    if (!m_pending) {
        m_pending = true;
        m_source = m_touch.used ? Touch() : m_touch;
        m_touch.used = true;
        queueSettle();
    }
    if (m_source.control)
        m_source.now = valueOf(m_source.control);
}

void VyrEdidWayBack::queueSettle()
{
    if (m_settleQueued)
        return;
    m_settleQueued = true;
    QMetaObject::invokeMethod(
        this, [this]() { settle(); }, Qt::QueuedConnection);
}

bool VyrEdidWayBack::isChoice(const QWidget *control)
{
    return qobject_cast<const QComboBox *>(control)
           || qobject_cast<const QAbstractButton *>(control);
}

VyrEdidMainItem *VyrEdidWayBack::root() const
{
    return m_tree->topLevelItemCount() > 0
               ? dynamic_cast<VyrEdidMainItem *>(m_tree->topLevelItem(0))
               : nullptr;
}

QByteArray VyrEdidWayBack::imageOf(const VyrEdidMainItem *item)
{
    if (!item || !item->image())
        return QByteArray();
    return QByteArray(reinterpret_cast<const char *>(item->image()),
                      int(VyrEdidMainItem::ImageSize));
}

void VyrEdidWayBack::settle()
{
    m_settleQueued = false;
    const bool wrote = m_pending;
    m_pending = false;
    // The control the writes came from; without writes, a list or button the user just set
    // (its way back may write nothing: a size kind chosen again whose fields are empty).
    Touch source = m_source;
    m_source = Touch();
    if (!wrote && !m_touch.used && m_touch.control && isChoice(m_touch.control)) {
        source = m_touch;
        source.now = valueOf(m_touch.control);
    }
    VyrEdidMainItem *item = root();
    const QByteArray now = imageOf(item);
    const unsigned int length = item ? item->imageLength() : 0;
    if (item != m_root || now.isEmpty()) {
        // Another image: nothing of the last one's edits applies to it.
        m_root = item;
        m_settled = now;
        m_settledLength = length;
        m_memory = Memory();
        return;
    }
    const bool written = now != m_settled || length != m_settledLength;
    // An edit of a control: the control shows another value than when the user took hold of it.
    const bool edit = !source.key.isNull() && source.now != source.before;
    // The run's control again, nothing else edited since its last step.
    const bool run = edit && m_memory.valid() && m_memory.key == source.key
                     && m_memory.imageAfter == m_settled && m_memory.lengthAfter == m_settledLength;
    if (run) {
        // Set to a value it showed along the run: the image of the newest step that showed it.
        int step = int(m_memory.steps.size()) - 1;
        while (step >= 0 && m_memory.steps.at(step).value != source.now)
            --step;
        if (step >= 0) {
            const Step back = m_memory.steps.at(step);
            m_memory.steps.erase(m_memory.steps.begin() + step, m_memory.steps.end());
            m_memory.imageAfter = back.image;
            m_memory.lengthAfter = back.length;
            m_touch.used = true;
            if (now == back.image && length == back.length) {
                m_settled = now;
                m_settledLength = length;
            } else if (!writeBack(item, back, now, length)) {
                m_settled = now;
                m_settledLength = length;
                m_memory = Memory();
            }
            return;
        }
    }
    if (!written)
        return; // no edit
    if (!run)
        m_memory = Memory();
    if (edit) {
        m_memory.key = source.key;
        m_memory.steps.append({source.before, m_settled, m_settledLength});
        if (m_memory.steps.size() > MaxRunSteps)
            m_memory.steps.removeFirst();
        m_memory.imageAfter = now;
        m_memory.lengthAfter = length;
    }
    m_settled = now;
    m_settledLength = length;
}

bool VyrEdidWayBack::writeBack(VyrEdidMainItem *item, const Step &back, const QByteArray &now,
                               unsigned int length)
{
    std::memcpy(item->image(), back.image.constData(), size_t(back.image.size()));
    // The rows show what the row's edit wrote: every block item is built anew from the bytes
    // written back (once control is back in the event loop). The EDID's end is the one written
    // back, not one the root derives from sections that changed size.
    const bool rebuilt = m_tree->requestBlocksRebuild();
    item->setImageLength(rebuilt ? back.length : length);
    if (!rebuilt) {
        std::memcpy(item->image(), now.constData(), size_t(now.size()));
        return false;
    }
    m_settled = back.image;
    m_settledLength = back.length;
    m_tree->notifyEdidDataChanged();
    return true;
}
