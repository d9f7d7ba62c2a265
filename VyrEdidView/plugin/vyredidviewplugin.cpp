/*
 * Hosts a three-page EDID wizard (load, view, save) inside a scroll area that it adds to the
 * workspace's page stack. initPlugin() creates the action, the menu and the pages in that order.
 * setSystemManager() then hands the model to both forms and the viewer, and re-arms them on each
 * configuration change. m_pageIndex is the page asked for and m_shownPage the page last shown:
 * switchToPage() reconciles the two, and enterViewPage() uses m_shownPage to tell a fresh load
 * from a return from the save page. Notes about a loaded image are kept in m_told, so only that
 * note is later cleared from the status bar.
 */
#include "vyredidviewplugin.h"

#include "frame/vyredidinfotree.h"
#include "frame/vyredidinputguard.h"
#include "frame/vyredidmainitem.h"
#include "frame/vyredidviewform.h"
#include "plugin/edidloadsaveform.h"
#include "vyrbaselogger.h"
#include "vyrdevicemanager.h"
#include "vyrshowntext.h"
#include "vyrsystemmanager.h"
#include "vyruiservice.h"
#include "workspacelayout.h"

#include <QAction>
#include <QActionGroup>
#include <QDockWidget>
#include <QFont>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QPalette>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStatusBar>
#include <QVBoxLayout>

// The plug-in's own icons (the workspace's action and navigation buttons).
static QIcon pluginIcon(const char *path)
{
    return QIcon(QString::fromLatin1(path));
}

VyrEdidViewPlugIn::VyrEdidViewPlugIn(QObject *parent)
    : QObject(parent)
{}

VyrEdidViewPlugIn::~VyrEdidViewPlugIn()
{
    // The forms, buttons and label go with the page widget; the scroll area takes the
    // page out of the program's page stack.
    if (m_pageWidget) {
        // The page is deleted first: its destroyed signal runs forgetWorkspace(), and the scroll
        // area deleted afterwards no longer holds it.
        QWidget *page = m_pageWidget;
        page->setParent(nullptr);
        delete page;
    }
    if (m_scrollArea) {
        QScrollArea *area = m_scrollArea;
        area->setParent(nullptr);
        delete area;
    }
}

QStringList VyrEdidViewPlugIn::pluginInfo() const
{
    return {tr("View//Edit Display EDID")};
}

void VyrEdidViewPlugIn::setAppLogger(AppLoggerInfo loggerInfo)
{
    m_loggerInfo = loggerInfo;
}

void VyrEdidViewPlugIn::printLog(AppLogType type, const QString &text) const
{
    // Without a logger the text is dropped.
    if (m_loggerInfo.logger)
        m_loggerInfo.logger->PrintLog(type, tr("VyrEdidViewPlugIn: ") + text);
}

void VyrEdidViewPlugIn::fileOpen(QString fileName)
{
    Q_UNUSED(fileName)
}

bool VyrEdidViewPlugIn::fileSave()
{
    return false;
}

bool VyrEdidViewPlugIn::fileSaveAs()
{
    return false;
}

void VyrEdidViewPlugIn::print()
{}

SupportedFileTypes VyrEdidViewPlugIn::fileNameExtensions() const
{
    SupportedFileTypes types;
    types.names << tr("EDID Editor");
    types.options << FileOpenSaveOption(tr("EDID Text File (*.txt)"), true, true)
                  << FileOpenSaveOption(tr("EDID Binary File (*.dat)"), true, true);
    return types;
}

void VyrEdidViewPlugIn::onDeviceSelected()
{}

void VyrEdidViewPlugIn::onUpdateDeviceData()
{}

QWidget *VyrEdidViewPlugIn::workspace() const
{
    return m_scrollArea;
}

void VyrEdidViewPlugIn::initPlugin(WorkSpaceLayout *layout)
{
    printLog(AppLogPerformance, tr("Plugin Init Start"));
    m_layout = layout;
    // addMenu() puts m_viewAction into the menu, so the action has to exist before it.
    addActions();
    addMenu();
    initWarkspaces();
    addToolBar();
    printLog(AppLogPerformance, tr("Plugin Init end"));
}

void VyrEdidViewPlugIn::addActions()
{
    m_viewAction = new QAction(pluginIcon(":/icons/Images/edidedit.png"), tr("View EDID"), this);
    m_viewAction->setCheckable(true);
    connect(m_viewAction, &QAction::triggered, this, &VyrEdidViewPlugIn::onNavigateToSelf);
    if (m_layout && m_layout->actionGroup)
        m_layout->actionGroup->addAction(m_viewAction);
}

void VyrEdidViewPlugIn::addMenu()
{
    // With no plug-in menu, m_viewMenu stays null, and setSystemManager() adds no dock toggle.
    if (!m_layout || !m_layout->pluginMenu)
        return;
    QMenu *menu = m_layout->pluginMenu->addMenu(pluginIcon(":/icons/Images/edidedit.png"),
                                                tr("Display EDID Tool"));
    menu->addAction(m_viewAction);
    m_viewMenu = menu->addMenu(tr("View"));
}

void VyrEdidViewPlugIn::addToolBar()
{}

void VyrEdidViewPlugIn::initWarkspaces()
{
    // The page and the scroll area are built even without a workspace stack; only the pages below
    // depend on it.
    auto *pageWidget = new QWidget;
    auto *scrollArea = new QScrollArea;
    m_pageWidget = pageWidget;
    m_scrollArea = scrollArea;
    m_pageStack = new QStackedWidget;
    auto *navigation = new QWidget;
    auto *navigationLayout = new QHBoxLayout(navigation);

    m_startOver = new QPushButton(tr("Start Over"));
    connect(m_startOver, &QPushButton::clicked, this, &VyrEdidViewPlugIn::onStartOver);
    m_prev = new QPushButton(pluginIcon(":/icons/Images/prev.png"), tr("Prev"));
    m_prev->setStyleSheet(QStringLiteral("font-weight: bold;"));
    connect(m_prev, &QPushButton::clicked, this, &VyrEdidViewPlugIn::onPrev);
    m_next = new QPushButton(pluginIcon(":/icons/Images/next.png"), tr("Next"));
    // The icon after the text.
    m_next->setLayoutDirection(Qt::RightToLeft);
    m_next->setStyleSheet(QStringLiteral("text-align: left;font-weight: bold;"));
    connect(m_next, &QPushButton::clicked, this, &VyrEdidViewPlugIn::onNext);
    m_done = new QPushButton(pluginIcon(":/icons/Images/apply.ico"), tr("Done"));
    connect(m_done, &QPushButton::clicked, this, &VyrEdidViewPlugIn::onFinish);
    for (QPushButton *button : {m_startOver, m_prev, m_next, m_done})
        button->hide();
    navigationLayout->addWidget(m_startOver, 0, Qt::AlignLeft);
    navigationLayout->addWidget(m_prev, 0, Qt::AlignLeft);
    navigationLayout->addStretch();
    navigationLayout->addWidget(m_next, 0, Qt::AlignRight);
    navigationLayout->addWidget(m_done, 0, Qt::AlignRight);
    // One height whether or not a button shows, so the page below never moves when the
    // first display is picked and "View" appears.
    navigation->setFixedHeight(40);

    m_titleLabel = new QLabel;
    m_titleLabel->setAlignment(Qt::AlignHCenter);
    QPalette palette = m_titleLabel->palette();
    palette.setBrush(QPalette::All, QPalette::WindowText, QBrush(Qt::blue, Qt::SolidPattern));
    m_titleLabel->setPalette(palette);
    QFont font(QStringLiteral("Arial"), 10);
    font.setBold(true);
    m_titleLabel->setFont(font);
    m_titleLabel->setText(tr("Load EDID From Device"));

    auto *pageLayout = new QVBoxLayout(pageWidget);
    pageLayout->addWidget(m_titleLabel);
    pageLayout->addWidget(navigation);
    pageLayout->addWidget(m_pageStack);
    // Once the page widget is destroyed, forgetWorkspace() nulls the pointers into it, so later
    // handlers find m_loadForm null and do nothing.
    connect(pageWidget, &QObject::destroyed, this, &VyrEdidViewPlugIn::forgetWorkspace);

    if (!m_layout || !m_layout->workspaceStack) {
        // No page stack to show it in: the workspace has no pages.
        return;
    }

    // The forms are created without a parent; adding them to the stack below gives it their
    // ownership.
    m_loadForm = new EdidLoadSaveForm(true, nullptr);
    connect(m_loadForm, &EdidLoadSaveForm::displaySelected, this,
            &VyrEdidViewPlugIn::onDisplaySelected);
    m_saveForm = new EdidLoadSaveForm(false, nullptr);
    m_viewForm = new VyrEdidViewForm(true, nullptr);
    connect(m_viewForm->tree(), &VyrEdidInfoTree::imageNote, this, &VyrEdidViewPlugIn::tellOfImage);
    connect(m_viewForm->tree(), &VyrEdidInfoTree::editRefused, this,
            &VyrEdidViewPlugIn::tellOfRefusal);
    // onPrev() and onNext() step m_pageIndex by one, which fits the order Load, View, Save used
    // here.
    m_pageStack->addWidget(m_loadForm);
    m_pageStack->addWidget(m_viewForm);
    m_pageStack->addWidget(m_saveForm);
    m_pageIndex = LoadPage;

    scrollArea->setWidget(pageWidget);
    scrollArea->setWidgetResizable(true);
    m_layout->workspaceStack->addWidget(scrollArea);

    // Shows the load page and sets its buttons; "View" stays hidden until a display is picked.
    switchToPage();
}

void VyrEdidViewPlugIn::forgetWorkspace()
{
    // Every handler tests m_loadForm or m_saveForm before it touches a page, so nulling these
    // turns the handlers into no-ops.
    m_pageStack = nullptr;
    m_loadForm = nullptr;
    m_saveForm = nullptr;
    m_viewForm = nullptr;
    m_startOver = m_prev = m_next = m_done = nullptr;
    m_titleLabel = nullptr;
}

void VyrEdidViewPlugIn::switchToPage()
{
    if (!m_loadForm)
        return;
    switch (m_pageIndex) {
    case LoadPage:
        m_pageStack->setCurrentWidget(m_loadForm);
        m_titleLabel->setText(tr("Load EDID From Device"));
        break;
    case ViewPage:
        enterViewPage();
        if (m_pageIndex != ViewPage)
            return; // nothing to view: back on the load page
        break;
    case SavePage:
        m_titleLabel->setText(tr("Save EDID to File"));
        m_pageStack->setCurrentWidget(m_saveForm);
        break;
    default:
        break;
    }
    // m_shownPage changes only once a page is really shown. A failed view entry has already
    // recursed to the load page and returned above, so this line never records ViewPage for it.
    m_shownPage = m_pageIndex;
    updateNavigationButtons();
}

void VyrEdidViewPlugIn::enterViewPage()
{
    unsigned char *image = nullptr;
    // m_shownPage still names the previous page here: LoadPage means a fresh read, and SavePage
    // (reached through Prev) means the viewer's edited image is kept.
    if (m_shownPage == LoadPage) {
        // A new start: the chosen display's EDID, read again.
        image = m_loadForm->GetEdid();
        if (!image) {
            // The load form's image was cleared: a tree left standing would show the
            // previous image over zeroed bytes.
            VyrUiService::instance()->message(
                VyrUiService::Icon::Warning, tr("View EDID"),
                tr("The selected device has no EDID to show. Choose a display that has read "
                   "its EDID."));
            // The nested switchToPage() shows the load page. The outer call then sees that
            // m_pageIndex is no longer ViewPage and returns.
            m_pageIndex = LoadPage;
            switchToPage();
            return;
        }
    } else {
        // Back from the save page: the image with every edit made so far.
        image = m_viewForm->edid();
    }
    // Only the bytes the display gave are the EDID, and those of the blocks added since.
    const unsigned int length =
        m_shownPage == LoadPage ? m_loadForm->edidLength() : m_viewForm->edidLength();
    m_pageStack->setCurrentWidget(m_viewForm);
    m_titleLabel->setText(tr("View EDID"));
    // SetEdid() comes before the announcement, so leftOutBlocksText() reads the root item of the
    // new image.
    m_viewForm->SetEdid(image, length);
    // Only a fresh load is announced; a return from the save page keeps the note already shown.
    if (m_shownPage == LoadPage)
        announceLeftOutBlocks();
}

QString VyrEdidViewPlugIn::leftOutBlocksText() const
{
    VyrEdidMainItem *root = m_viewForm->rootItem();
    if (!root)
        return QString();
    const unsigned int given = root->imageLength();
    // When no block was recognised at all, noBlockText() explains why.
    if (root->blockCount() == 0)
        return noBlockText(given);
    // When every announced block is present, there is nothing to tell.
    if (root->announcedBlocks() <= root->blockCount())
        return QString();
    // For example, an EDID that announces 4 blocks with 2 of them recognised gives left = 2.
    const unsigned int left = root->announcedBlocks() - root->blockCount();
    // An image shorter than 512 bytes holds every block the display gave: the others never came.
    if (given < VyrEdidMainItem::ImageSize) {
        // For example, 256 bytes given, 3 blocks announced and 2 recognised gives "The display
        // gave 256 bytes: 2 of the 3 blocks the EDID announces; the last one was never received
        // and will not be saved."
        const QString never = left == 1 ? tr("the last one was never received")
                                        : tr("the last %1 were never received").arg(left);
        return tr("The display gave %1 bytes: %2 of the %3 blocks the EDID announces; %4 and will "
                  "not be saved.")
            .arg(given)
            .arg(root->blockCount())
            .arg(root->announcedBlocks())
            .arg(never);
    }
    // An EDID longer than the image (more than four 128-byte blocks) loses its last blocks here.
    return tr("The EDID announces %1 blocks; the 512-byte image keeps %2 of them, the last %3 are "
              "left out and will not be saved.")
        .arg(root->announcedBlocks())
        .arg(root->blockCount())
        .arg(left);
}

QString VyrEdidViewPlugIn::noBlockText(unsigned int given) const
{
    if (given == 0)
        return tr("The display gave no EDID bytes: there is nothing to show or save.");
    // A first block is judged by its own size: 128 bytes, or a DisplayID section's length.
    constexpr unsigned int BlockSize = VyrEdidBlockRecogniser::ExtensionSize;
    unsigned char *image = m_viewForm->edid();
    // The version's high nibble is printed as the major number and its low nibble as the minor: a
    // version of 0x21 prints "2.1".
    if (const unsigned int version = VyrEdidBlockRecogniser::firstDisplayId2Version(image, given))
        return tr("The first block is a DisplayID %1.%2 section, which the editor does not read: "
                  "the tree shows no block and there is nothing to save.")
            .arg(version >> 4)
            .arg(version & 15u);
    // A size of 0 means no first block was recognised, and needed then falls back to BlockSize.
    const unsigned int size = VyrEdidBlockRecogniser::firstBlockSize(image, given);
    const unsigned int needed = size != 0 ? size : BlockSize;
    // All the bytes the first block needs are present, yet no header was recognised.
    if (given >= needed)
        return tr("The first block has no EDID or DisplayID header: the tree shows no block and "
                  "there is nothing to save.");
    // The count of extensions is in the header of a DisplayID section and in byte 126 of an EDID
    // base block: a first block cut after it still tells it.
    const VyrEdidRecognisedBlock first = size != 0 && (size != BlockSize || given + 1 >= BlockSize)
                                             ? VyrEdidBlockRecogniser::first(image, needed)
                                             : VyrEdidRecognisedBlock();
    // The first block is examined only when its size came from a DisplayID header, or when a base
    // block reached byte 126 (given of at least 127: 127 + 1 >= 128). For example, 100 bytes are
    // not examined, and announced stays 0.
    const unsigned int announced =
        first.block ? 1 + VyrEdidBlockRecogniser::announcedExtensions(first) : 0;
    // A count is named only above one: a single announced block adds nothing to the text.
    const QString announces =
        announced > 1 ? tr(", which announces %1 blocks").arg(announced) : QString();
    return tr("The display gave %1 bytes, fewer than the %2 of the first block%3: the "
              "incomplete block is not shown in the tree and will not be saved.")
        .arg(given)
        .arg(needed)
        .arg(announces);
}

void VyrEdidViewPlugIn::announceLeftOutBlocks()
{
    // Said once for each image loaded, as the image is shown; what was said of the last image
    // goes.
    forgetToldOfImage();
    const QString text = leftOutBlocksText();
    if (!text.isEmpty())
        tellOfImage(text);
}

void VyrEdidViewPlugIn::tellOfImage(const QString &text)
{
    printLog(AppLogWarning, text);
    // A timeout of 0 keeps the note until it is replaced or cleared. The text as shown is stored,
    // so forgetToldOfImage() can compare it with the status bar.
    m_told = showStatus(text, 0);
}

void VyrEdidViewPlugIn::tellOfRefusal(const QString &text)
{
    printLog(AppLogWarning, text);
    // Refusals expire after NoteMs and are not stored in m_told, so forgetToldOfImage() leaves
    // them alone.
    showStatus(text, VyrEdidInputGuard::NoteMs);
}

QString VyrEdidViewPlugIn::showStatus(const QString &text, int timeoutMs)
{
    // The status bar receives this shown form, so the comparisons later in this file use it rather
    // than the raw text.
    const QString shown = vyrShownText(text);
    if (m_layout && m_layout->statusBar)
        m_layout->statusBar->showMessage(shown, timeoutMs);
    return shown;
}

void VyrEdidViewPlugIn::forgetToldOfImage()
{
    // The bar is cleared only while it still shows this note, so a later message from elsewhere
    // survives.
    if (m_layout && m_layout->statusBar && !m_told.isEmpty()
        && m_layout->statusBar->currentMessage() == m_told)
        m_layout->statusBar->clearMessage();
    m_told.clear();
}

void VyrEdidViewPlugIn::updateNavigationButtons()
{
    if (!m_loadForm)
        return;
    // All four buttons are hidden first, then each page shows only its own.
    for (QPushButton *button : {m_startOver, m_prev, m_next, m_done})
        button->hide();
    // Each caption names the page the button leads to.
    switch (m_pageIndex) {
    case LoadPage:
        m_next->setText(tr("View"));
        // "View" appears only while a display or branch is selected in the load form.
        m_next->setVisible(m_displaySelected);
        break;
    case ViewPage:
        m_prev->setText(tr("Load"));
        m_prev->show();
        m_next->setText(tr("Save"));
        m_next->show();
        break;
    case SavePage:
        m_startOver->setText(tr("Load"));
        m_startOver->show();
        m_prev->setText(tr("View"));
        m_prev->show();
        // "Done", captioned "Save", runs onFinish().
        m_done->setText(tr("Save"));
        m_done->show();
        break;
    default:
        break;
    }
}

void VyrEdidViewPlugIn::onStartOver()
{
    m_pageIndex = LoadPage;
    switchToPage();
}

void VyrEdidViewPlugIn::onPrev()
{
    if (!m_loadForm)
        return; // no pages
    // Prev on the load page only re-shows that page. From the save page it returns to the view
    // page through the path that keeps the edits.
    if (m_pageIndex != LoadPage)
        --m_pageIndex;
    switchToPage();
}

void VyrEdidViewPlugIn::onNext()
{
    if (!m_loadForm)
        return; // no pages
    // Next on the save page changes nothing and only re-shows the page.
    if (m_pageIndex == LoadPage || m_pageIndex == ViewPage)
        ++m_pageIndex;
    switchToPage();
}

void VyrEdidViewPlugIn::onDisplaySelected(bool selected)
{
    m_displaySelected = selected;
    // The button follows the selection only on the load page; elsewhere updateNavigationButtons()
    // reads m_displaySelected when the wizard returns.
    if (m_pageIndex == LoadPage && m_next)
        m_next->setVisible(selected);
}

void VyrEdidViewPlugIn::onFinish()
{
    if (!m_saveForm)
        return;
    VyrEdidMainItem *root = m_viewForm->rootItem();
    if (!m_viewForm->edid() || !root) {
        VyrUiService::instance()->message(VyrUiService::Icon::Warning, tr("Save EDID"),
                                          tr("There is no EDID image to save. Load one from a "
                                             "display first."));
        return;
    }
    // The bytes in use end where the last recognised block ends.
    const unsigned int size = root->blockOffset(root->blockCount());
    // The form shows each failure in its own box, so its answer is not used here.
    m_saveForm->SaveOrOverrideEdid(m_viewForm->edid(), static_cast<int>(size),
                                   m_viewForm->edidLength());
}

void VyrEdidViewPlugIn::onNavigateToSelf()
{
    if (!m_layout)
        return;
    if (m_layout->workspaceStack && m_scrollArea)
        m_layout->workspaceStack->setCurrentWidget(m_scrollArea);
    if (m_layout->statusBar)
        m_layout->statusBar->showMessage(tr("Edid Viewer"));
}

void VyrEdidViewPlugIn::setSystemManager(VyrSystemManager *systemManager)
{
    m_systemManager = systemManager;
    // The forms get the whole system manager, but the viewer and the reset signal follow only the
    // local device manager.
    m_deviceManager = systemManager ? systemManager->localDeviceManager() : nullptr;
    // Called again with the same model, it still reacts once to each rebuild.
    if (m_deviceManager)
        connect(m_deviceManager, &VyrDeviceManager::configurationChangedSignal, this,
                &VyrEdidViewPlugIn::onConfigurationChanged, Qt::UniqueConnection);
    // Without pages only the model is kept; the forms get it from a later call made after the
    // pages exist.
    if (!m_loadForm)
        return;
    m_viewForm->InitViewer(m_deviceManager);
    m_loadForm->SetSystemManager(systemManager);
    m_saveForm->SetSystemManager(systemManager);
    QAction *dockAction = m_viewForm->dock()->toggleViewAction();
    // The contains() check keeps repeated calls from adding the dock toggle twice.
    if (m_viewMenu && !m_viewMenu->actions().contains(dockAction))
        m_viewMenu->addAction(dockAction);
}

void VyrEdidViewPlugIn::onConfigurationChanged()
{
    if (!m_loadForm)
        return;
    m_viewForm->InitViewer(m_deviceManager);
    // Any page falls back to the load page, and that branch of switchToPage() reads no image.
    m_pageIndex = LoadPage;
    switchToPage();
    // The image shown came from the model that is gone: the next one is read anew.
    forgetToldOfImage();
    // Both forms rebuild their device trees from the new model, and the save form also refills its
    // registry display list.
    m_loadForm->SetSystemManager(m_systemManager);
    m_saveForm->SetSystemManager(m_systemManager);
}
