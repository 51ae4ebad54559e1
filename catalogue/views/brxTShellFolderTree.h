#pragma once

#include "foundation/skin/brxTSkinClient.h"
#include "foundation/widgets/TsPanel.h"
#include "foundation/widgets/brxTSkinManagerLink.h"

#include <QString>
#include <QStringList>

class QTreeWidget;
class QTreeWidgetItem;

// What the folder tree knows of a node.
struct TShellObjectData
{
    // Attribute bits, as the desktop shell numbers them.
    static constexpr quint32 Folder = 0x20000000u;
    static constexpr quint32 HasSubFolder = 0x80000000u;
    // Not a shell bit: the folder holds at least one file.
    static constexpr quint32 HasFiles = 0x00000001u;

    QString FullPath; // ends in "/"
    QString Display;  // the node's text: the whole path of a root, the folder's name below
    quint32 Attributes = 0;

    // A node shows an expand button when expanding may show something: sub-folders, or a
    // folder with files in it (which then shows no children).
    bool Expandable() const
    {
        return (Attributes & HasSubFolder) || ((Attributes & Folder) && (Attributes & HasFiles));
    }

    // The data of a folder as found on disk now.
    static TShellObjectData Read(const QString &AFullPath, bool ARoot);
};

// The image browser's folder tree. The roots are "/" and the mounted volumes that hold
// files (no pseudo file systems); below them the folders, read from disk when a node is
// expanded and forgotten when it is collapsed, so each expansion shows the disk as it is.
// Folders whose names begin with "." are not listed.
//
// Setting Path opens the tree along the path, prefix by prefix (letter case as it is),
// reading each folder anew, and reports the deepest folder reached; clicking a folder
// reports it too.
class brxTShellFolderTree : public TsPanel, public brxTSkinClient
{
    Q_OBJECT

public:
    static constexpr int FullPathRole = Qt::UserRole;
    static constexpr int AttributesRole = Qt::UserRole + 1;

    explicit brxTShellFolderTree(QWidget *AParent = nullptr);
    ~brxTShellFolderTree() override;

    QTreeWidget *Tree() const { return FTree; }
    BRXTsSkinManager *SkinManager() const { return FSkinLink.Get(); }
    void SetSkinManager(BRXTsSkinManager *AManager);
    QString Path() const { return FPath; }
    void SetPath(const QString &AValue);
    int NodeHeight() const { return FNodeHeight; }
    void SetNodeHeight(int AValue) { FNodeHeight = AValue; }

    // Lists the roots (see RootFolders), each NodeHeight high.
    void InitRootFolders();
    // Takes the focused node and its children out of the tree (the folder on disk is not
    // touched) and goes to its parent folder. Nothing without a focused node.
    void DeleteCurrent();
    // Reads the focused node's children anew.
    void RefreshCurrent();
    // The selection in the skin's highlight colours; no border.
    void SetColors();
    void AfterSkinChange() override { SetColors(); }

    // "/" followed by the mounted volumes' folders that are ready, hold a real file system
    // and are no file, each ending in "/", without repeats.
    static QStringList RootFolders();
    static TShellObjectData NodeData(const QTreeWidgetItem *AItem);

Q_SIGNALS:
    void OnFolderSelected(QObject *ASender, const QString &AFullPath);

private:
    QTreeWidgetItem *AddNode(QTreeWidgetItem *AParent, const TShellObjectData &AData);
    void ReadChildren(QTreeWidgetItem *AItem);
    void FreeChildren(QTreeWidgetItem *AItem);
    void NodeClicked(QTreeWidgetItem *AItem);
    bool FolderSelectedAssigned() const;

    QTreeWidget *FTree = nullptr;
    brxTSkinManagerLink FSkinLink{this};
    QString FPath;
    int FNodeHeight = 0;
};
