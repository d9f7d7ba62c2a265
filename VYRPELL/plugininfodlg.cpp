#include "plugininfodlg.h"

#include "plugininfo.h"
#include "vyrscreenroom.h"
#include "vyrshowntext.h"
#include "vyrtextarealabel.h"
#include "vyrwholetextarea.h"

#include <QDir>
#include <QGridLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QShowEvent>
#include <QSpacerItem>
#include <QStyle>
#include <QTreeWidget>

// The dialog's size where the screen holds it and its texts ask for no more.
static constexpr QSize PreferredSize(420, 300);

PluginInfoDlg::PluginInfoDlg(const QString &path, const QList<PluginInfo *> &plugins,
                             QWidget *parent)
    : QDialog(parent)
    , m_label(new VyrTextAreaLabel(
          tr("Plugins loaded from %1:").arg(vyrShownText(QDir::toNativeSeparators(path)))))
    , m_treeWidget(new QTreeWidget)
    , m_okButton(new QPushButton(tr("OK")))
    , m_rowsAcross(new QSpacerItem(0, 0, QSizePolicy::Preferred, QSizePolicy::Minimum))
{
    m_treeWidget->setAlternatingRowColors(false);
    m_treeWidget->setSelectionMode(QAbstractItemView::NoSelection);
    m_treeWidget->setColumnCount(1);
    m_treeWidget->setHeaderHidden(true);
    m_treeWidget->setRootIsDecorated(false);
    // The column is as wide as its widest row: a name wider than the list scrolls into view
    // across, rather than being cut short.
    m_treeWidget->header()->setStretchLastSection(false);
    m_treeWidget->header()->setSectionResizeMode(QHeaderView::ResizeToContents);

    m_okButton->setDefault(true);
    connect(m_okButton, &QPushButton::clicked, this, &QWidget::close);

    // Columns 0 and 2 take the spare width, so the button sits centred under the list; the
    // list takes the spare height.
    auto *layout = new QGridLayout(this);
    layout->setColumnStretch(0, 1);
    layout->setColumnStretch(2, 1);
    layout->setRowStretch(1, 1);
    layout->addWidget(m_label, 0, 0, 1, 3);
    layout->addWidget(m_treeWidget, 1, 0, 1, 3);
    layout->addWidget(m_okButton, 2, 1);
    layout->addItem(m_rowsAcross, 3, 0, 1, 3);
    m_okButton->setFocus();

    setWindowTitle(tr("Plugin Information"));
    resize(PreferredSize);

    for (const PluginInfo *plugin : plugins) {
        if (plugin && plugin->item)
            populateTreeWidget(plugin->item->rootObject, plugin->item->fileName);
    }
}

void PluginInfoDlg::populateTreeWidget(QObject *plugin, const QString &text)
{
    if (!plugin)
        return;
    auto *item = new QTreeWidgetItem(m_treeWidget);
    item->setText(0, vyrShownText(text));
}

void PluginInfoDlg::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Laid out here, on the dialog as it is shown (polished, its fonts and style set, its
    // screen known) and before it reaches the screen.
    if (!event->spontaneous())
        fitToScreen();
}

void PluginInfoDlg::fitToScreen()
{
    const QRect room = vyrScreenRoom(screen());
    if (room.isNull())
        return;
    // The rows whole, with room for a vertical scroll bar, within the room.
    const int bar =
        m_treeWidget->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_treeWidget);
    const QAbstractItemView *view = m_treeWidget; // the column's own width
    const int rows = view->sizeHintForColumn(0) + 2 * m_treeWidget->frameWidth() + bar;
    const QMargins margins = layout()->contentsMargins();
    const int across = room.width() - margins.left() - margins.right();
    m_rowsAcross->changeSize(qMin(rows, across), 0, QSizePolicy::Preferred, QSizePolicy::Minimum);
    layout()->invalidate();
    vyrFitTextArea(*this, m_label->area(), room);
    resize(size().expandedTo(PreferredSize).boundedTo(room.size()));
    vyrCentreInRoom(*this, room);
}
