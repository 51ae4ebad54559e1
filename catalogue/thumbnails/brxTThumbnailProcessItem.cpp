#include "catalogue/thumbnails/brxTThumbnailProcessItem.h"

#include "foundation/utils/brxUtils.h"

#include <QFileInfo>

std::unique_ptr<brxTThumbnailProcessItem> brxTThumbnailProcessItem::ForPath(const QString &AFullPath)
{
    auto item = std::make_unique<brxTThumbnailProcessItem>();
    // Letter case is part of a Linux path: the row, the queue key and the bounce check all
    // keep it as given.
    item->FFullPath = AFullPath.trimmed();
    const QFileInfo file(item->FFullPath);
    item->FFileName = file.fileName();
    item->FPath = AddTrailingBackslash(file.path());
    item->FExt = file.suffix().toLower();
    return item;
}
