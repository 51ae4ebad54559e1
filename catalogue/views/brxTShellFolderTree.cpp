/*
 * Shows the mounted volumes as a folder tree whose children exist only while their node is open.
 * Expanding a node reads its folders from disk and collapsing it deletes them, both through the
 * tree's signals, so code that opens or closes a node also reads or frees it. SetPath walks down
 * this way one level at a time, then selects and announces the folder it reached. Each node
 * carries its full path, ending in a separator, and its attributes as item data.
 */
#include "catalogue/views/brxTShellFolderTree.h"

#include "foundation/delphi/DelphiColor.h"
#include "foundation/skin/BRXTsSkinManager.h"
#include "foundation/utils/brxUtils.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMetaMethod>
#include <QScopeGuard>
#include <QStorageInfo>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// File systems that hold no files of the user's: kernel views, memory and container
// layers, packaged programs.
const QStringList PseudoFileSystems = {
    QStringLiteral("proc"),      QStringLiteral("sysfs"),      QStringLiteral("devtmpfs"),
    QStringLiteral("devpts"),    QStringLiteral("tmpfs"),      QStringLiteral("ramfs"),
    QStringLiteral("cgroup"),    QStringLiteral("cgroup2"),    QStringLiteral("securityfs"),
    QStringLiteral("debugfs"),   QStringLiteral("tracefs"),    QStringLiteral("pstore"),
    QStringLiteral("bpf"),       QStringLiteral("autofs"),     QStringLiteral("mqueue"),
    QStringLiteral("hugetlbfs"), QStringLiteral("configfs"),   QStringLiteral("fusectl"),
    QStringLiteral("binfmt_misc"), QStringLiteral("nsfs"),     QStringLiteral("efivarfs"),
    QStringLiteral("rpc_pipefs"), QStringLiteral("selinuxfs"), QStringLiteral("overlay"),
    QStringLiteral("squashfs"),  QStringLiteral("nfsd"),       QStringLiteral("fuse.gvfsd-fuse"),
    QStringLiteral("fuse.portal"),
};

// Stops at the first match, so a folder with very many entries is not listed just to learn whether
// it has one.
bool HasEntry(const QString &AFolder, QDir::Filters AFilters)
{
    return QDirIterator(AFolder, AFilters | QDir::NoDotAndDotDot).hasNext();
}

// Restores the cursor when the reading ends, however it ends.
class TWaitCursor
{
public:
    TWaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TWaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    // Qt keeps override cursors on a stack, and a copy would restore once too often.
    TWaitCursor(const TWaitCursor &) = delete;
    TWaitCursor &operator=(const TWaitCursor &) = delete;
};

} // namespace

TShellObjectData TShellObjectData::Read(const QString &AFullPath, bool ARoot)
{
    TShellObjectData data;
    data.FullPath = AddTrailingBackslash(AFullPath);
    // A root shows its whole path, because "/" has no file name. For the others the trailing
    // separator must go first, or fileName() would be empty.
    data.Display = ARoot ? data.FullPath : QFileInfo(RemoveTrailingBackslash(data.FullPath)).fileName();
    if (!QFileInfo(data.FullPath).isDir())
        return data;
    data.Attributes |= Folder;
    // Only folders the tree lists count; any file counts, hidden ones too.
    if (HasEntry(data.FullPath, QDir::Dirs))
        data.Attributes |= HasSubFolder;
    if (HasEntry(data.FullPath, QDir::Files | QDir::Hidden | QDir::System))
        data.Attributes |= HasFiles;
    return data;
}

brxTShellFolderTree::brxTShellFolderTree(QWidget *AParent) : TsPanel(AParent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    FTree = new QTreeWidget(this);
    FTree->setObjectName(QStringLiteral("Tree"));
    FTree->setColumnCount(1);
    FTree->header()->hide();
    FTree->setRootIsDecorated(true);
    FTree->setUniformRowHeights(false);
    QFont font(QStringLiteral("Segoe UI"));
    font.setPointSize(10);
    FTree->setFont(font);
    layout->addWidget(FTree);
    connect(FTree, &QTreeWidget::itemExpanded, this, &brxTShellFolderTree::ReadChildren);
    connect(FTree, &QTreeWidget::itemCollapsed, this, &brxTShellFolderTree::FreeChildren);
    connect(FTree, &QTreeWidget::itemClicked, this, &brxTShellFolderTree::NodeClicked);
}

brxTShellFolderTree::~brxTShellFolderTree()
{
    // Cuts the signals before clearing, so the tree cannot call slots of a panel that is being
    // destroyed.
    FTree->disconnect(this);
    FTree->clear();
}

void brxTShellFolderTree::SetSkinManager(BRXTsSkinManager *AManager)
{
    FSkinLink.Set(AManager);
}

QStringList brxTShellFolderTree::RootFolders()
{
    // Added by hand and always first; the loop skips the root volume, so it is not listed twice.
    QStringList roots{QStringLiteral("/")};
    for (const QStorageInfo &volume : QStorageInfo::mountedVolumes()) {
        if (!volume.isValid() || !volume.isReady() || volume.isRoot())
            continue;
        if (PseudoFileSystems.contains(QString::fromLatin1(volume.fileSystemType())))
            continue;
        if (!QFileInfo(volume.rootPath()).isDir()) // a single file bound into place
            continue;
        // Given the same ending as the other paths, so that two mounts at one place compare equal
        // and give one root.
        const QString root = AddTrailingBackslash(volume.rootPath());
        if (!roots.contains(root))
            roots << root;
    }
    return roots;
}

TShellObjectData brxTShellFolderTree::NodeData(const QTreeWidgetItem *AItem)
{
    TShellObjectData data;
    if (!AItem)
        return data;
    data.FullPath = AItem->data(0, FullPathRole).toString();
    data.Display = AItem->text(0);
    data.Attributes = AItem->data(0, AttributesRole).toUInt();
    return data;
}

QTreeWidgetItem *brxTShellFolderTree::AddNode(QTreeWidgetItem *AParent, const TShellObjectData &AData)
{
    auto *item = AParent ? new QTreeWidgetItem(AParent) : new QTreeWidgetItem(FTree); // owned by the tree
    item->setText(0, AData.Display);
    item->setData(0, FullPathRole, AData.FullPath);
    item->setData(0, AttributesRole, AData.Attributes);
    // Set by hand because the node has no children yet; Qt's default policy would show no
    // expander, and the user could not open it.
    item->setChildIndicatorPolicy(AData.Expandable() ? QTreeWidgetItem::ShowIndicator
                                                     : QTreeWidgetItem::DontShowIndicator);
    return item;
}

void brxTShellFolderTree::InitRootFolders()
{
    FTree->setUpdatesEnabled(false);
    // Turns painting on again on every way out of the method.
    const auto update = qScopeGuard([this] { FTree->setUpdatesEnabled(true); });
    SetColors();
    FTree->clear();
    for (const QString &root : RootFolders()) {
        QTreeWidgetItem *item = AddNode(nullptr, TShellObjectData::Read(root, true));
        if (FNodeHeight > 0)
            item->setSizeHint(0, QSize(0, FNodeHeight));
    }
}

void brxTShellFolderTree::ReadChildren(QTreeWidgetItem *AItem)
{
    FTree->setUpdatesEnabled(false);
    const auto update = qScopeGuard([this] { FTree->setUpdatesEnabled(true); });
    const TWaitCursor wait;
    // Drops children left from an earlier reading, so that reading a node twice does not list its
    // folders twice.
    FreeChildren(AItem);
    const QString path = NodeData(AItem).FullPath;
    // A folder that cannot be listed gives no names: the node stays without children.
    const QStringList names = QDir(path).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QString &name : names)
        AddNode(AItem, TShellObjectData::Read(path + name, false));
}

void brxTShellFolderTree::FreeChildren(QTreeWidgetItem *AItem)
{
    // takeChildren only detaches the items and hands them to the caller, so they must be deleted
    // here.
    qDeleteAll(AItem->takeChildren());
}

void brxTShellFolderTree::SetPath(const QString &AValue)
{
    // Kept as asked for, even when the walk below ends at a folder higher up.
    FPath = AValue;
    FTree->setUpdatesEnabled(false);
    const auto update = qScopeGuard([this] { FTree->setUpdatesEnabled(true); });

    // "/a/b" opens "/", "/a/" and "/a/b/" in turn.
    QStringList prefixes;
    QString prefix;
    // The text before the first separator is empty, so the first prefix is "/", which matches the
    // root node.
    for (const QString &part : RemoveTrailingBackslash(AddTrailingBackslash(AValue)).split(QLatin1Char('/'))) {
        prefix += part + QLatin1Char('/');
        prefixes << prefix;
    }
    QList<QTreeWidgetItem *> level;
    for (int i = 0; i < FTree->topLevelItemCount(); ++i)
        level << FTree->topLevelItem(i);
    QTreeWidgetItem *reached = nullptr;
    for (const QString &wanted : prefixes) {
        QTreeWidgetItem *match = nullptr;
        for (QTreeWidgetItem *candidate : level)
            if (NodeData(candidate).FullPath == wanted) {
                match = candidate;
                break;
            }
        // A folder that is missing or not listed ends the walk, and the deepest one found so far
        // is selected.
        if (!match)
            break;
        reached = match;
        // Read anew, whether it was open or not.
        if (match->isExpanded())
            match->setExpanded(false);
        // Expanding calls ReadChildren before it returns, so the children are ready for the next
        // level. An open node emits nothing when expanded again, which is why it is collapsed
        // first.
        match->setExpanded(true);
        level.clear();
        for (int i = 0; i < match->childCount(); ++i)
            level << match->child(i);
    }
    if (!reached)
        return;
    FTree->setCurrentItem(reached);
    FTree->scrollToItem(reached, QAbstractItemView::PositionAtCenter);
    if (FolderSelectedAssigned())
        Q_EMIT OnFolderSelected(this, NodeData(reached).FullPath);
}

void brxTShellFolderTree::DeleteCurrent()
{
    QTreeWidgetItem *item = FTree->currentItem();
    if (!item)
        return;
    // Copied out before the item is deleted, as the parent's path is worked out from it: "/a/b"
    // gives "/a/".
    const QString path = RemoveTrailingBackslash(NodeData(item).FullPath);
    const QString parent = path.left(path.lastIndexOf(QLatin1Char('/')) + 1);
    {
        FTree->setUpdatesEnabled(false);
        const auto update = qScopeGuard([this] { FTree->setUpdatesEnabled(true); });
        // Deleting an item also takes it out of the tree. Only the node goes; the folder on disk
        // is not touched here.
        delete item;
    }
    // Runs after the block above has turned painting on again. It reads the parent anew, selects
    // it and announces it.
    SetPath(parent);
}

void brxTShellFolderTree::RefreshCurrent()
{
    QTreeWidgetItem *item = FTree->currentItem();
    if (!item)
        return;
    // Collapsing frees the old children and expanding reads them from disk again. A node that was
    // closed is read too, and is left open.
    item->setExpanded(false);
    item->setExpanded(true);
}

void brxTShellFolderTree::SetColors()
{
    BRXTsSkinManager *manager = FSkinLink.Get();
    if (!manager)
        return;
    QPalette colours = FTree->palette();
    // Both groups are set, so the selected folder keeps the skin's colours when the window is not
    // active.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        colours.setColor(group, QPalette::Highlight, delphi::ColorToQColor(manager->SkinColors().HighlightColor()));
        colours.setColor(group, QPalette::HighlightedText,
                         delphi::ColorToQColor(manager->SkinColors().HighlightFontColor()));
    }
    FTree->setPalette(colours);
    FTree->setFrameShape(QFrame::NoFrame);
    FTree->viewport()->update();
}

bool brxTShellFolderTree::FolderSelectedAssigned() const
{
    return isSignalConnected(QMetaMethod::fromSignal(&brxTShellFolderTree::OnFolderSelected));
}

void brxTShellFolderTree::NodeClicked(QTreeWidgetItem *)
{
    // Uses the current item, not the clicked one passed in, so the path announced is that of the
    // node the tree has as current.
    QTreeWidgetItem *focused = FTree->currentItem();
    if (!focused || !FolderSelectedAssigned())
        return;
    FPath = NodeData(focused).FullPath;
    Q_EMIT OnFolderSelected(this, FPath);
}
