#include "appsettingsdialog.h"

#include "ui_appsettingsdialog.h"
#include "vyrscreenroom.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QScrollBar>

AppSettingsDialog::AppSettingsDialog(QWidget *parent)
    : QDialog(parent)
    , m_ui(new Ui::AppSettingsDialog)
{
    m_ui->setupUi(this);
    // The form's size where the screen holds it; on a smaller screen (800x600) the dialog keeps
    // within it, so that its OK and Cancel stay on the screen.
    const QScreen *screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    const QRect room = vyrScreenRoom(screen);
    if (!room.isNull())
        resize(size().boundedTo(room.size()));
    // The tree's column is as wide as its widest item: an item wider than the tree can be beside
    // the pages scrolls into view across, rather than being cut short.
    QHeaderView *header = m_ui->settingTree->header();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
}

AppSettingsDialog::~AppSettingsDialog() = default;

QTreeWidget *AppSettingsDialog::settingTree() const
{
    return m_ui->settingTree;
}

QStackedWidget *AppSettingsDialog::settingsStackedWidget() const
{
    return m_ui->settingsStackedWidget;
}

void AppSettingsDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The items are added after construction, by the main window and the plug-ins:
    // widen the tree to its widest item, up to half the dialog, so none is cut off.
    QTreeWidget *tree = m_ui->settingTree;
    QSplitter *splitter = m_ui->splitter;
    const QAbstractItemView *view = tree; // the tree's own column width, indentation included
    const int wanted = view->sizeHintForColumn(0) + 2 * tree->frameWidth()
                       + tree->verticalScrollBar()->sizeHint().width();
    const int available = splitter->width() - splitter->handleWidth();
    const int width = qMin(wanted, available / 2);
    if (width > tree->width())
        splitter->setSizes({width, available - width});
}
