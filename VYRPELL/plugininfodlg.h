#pragma once

#include <QDialog>
#include <QList>
#include <QString>

class PluginInfo;
class QPushButton;
class QSpacerItem;
class QTreeWidget;
class VyrTextAreaLabel;

// Lists the file names of the loaded plug-ins, in the order in which they were
// initialised, with an "OK" button that closes the dialog. The dialog fits the screen it is
// shown on, its button included, and shows every line whole: the label above the list wraps a
// folder name too long for the screen (anywhere in a word too long for a line) and scrolls
// what the screen does not hold; the list scrolls across a name wider than the dialog. The
// folder and the file names are shown with their direction controls as replacement characters
// (vyrShownText()), so that a folder's name cannot turn the dialog's own words around.
class PluginInfoDlg : public QDialog
{
    Q_OBJECT

public:
    // path: the folder the plug-ins were loaded from, shown above the list.
    PluginInfoDlg(const QString &path, const QList<PluginInfo *> &plugins,
                  QWidget *parent = nullptr);

    // Adds a row showing text for the plug-in whose root object is plugin; nothing
    // for a null root object.
    void populateTreeWidget(QObject *plugin, const QString &text);

protected:
    void showEvent(QShowEvent *event) override;

private:
    // Sizes the dialog for its texts within the room of its screen, and centres it there.
    void fitToScreen();

    VyrTextAreaLabel *m_label;
    QTreeWidget *m_treeWidget;
    QPushButton *m_okButton;
    // As wide as the list's widest row asks, so that the dialog takes that width where the
    // screen holds it.
    QSpacerItem *m_rowsAcross;
};
