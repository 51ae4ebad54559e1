/*
 * Keeps one built page and calls the builder again only when a watched model has changed or the
 * caller's stamp differs.
 */
#include "workflows/triggers/brxTWebTriggerPageCache.h"

#include <QAbstractItemModel>

brxTWebTriggerPageCache::brxTWebTriggerPageCache(TBuilder ABuild, QObject *AParent)
    : QObject(AParent), FBuild(std::move(ABuild))
{
}

void brxTWebTriggerPageCache::Watch(const QAbstractItemModel *AModel)
{
    // Changes only clear the valid flag, so a burst of edits costs one build, at the next Page
    // call.
    const auto drop = [this] { Invalidate(); };
    connect(AModel, &QAbstractItemModel::rowsInserted, this, drop);
    connect(AModel, &QAbstractItemModel::rowsRemoved, this, drop);
    connect(AModel, &QAbstractItemModel::rowsMoved, this, drop);
    connect(AModel, &QAbstractItemModel::dataChanged, this, drop);
    connect(AModel, &QAbstractItemModel::modelReset, this, drop);
    connect(AModel, &QAbstractItemModel::layoutChanged, this, drop);
}

const QByteArray &brxTWebTriggerPageCache::Page(const TStamp &AStamp)
{
    if (!FValid || !(AStamp == FStamp)) {
        FPage = FBuild();
        FStamp = AStamp;
        FValid = true;
        ++FBuilds;
    }
    // This refers to the kept page itself, whose content a later rebuild replaces.
    return FPage;
}
