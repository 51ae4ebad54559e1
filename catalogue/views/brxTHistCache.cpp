/*
 * Pairs a hash of pictures with a list of file names in the order of storing. Each hash entry
 * holds the place of its name in that list, so Put can take a replaced file out of the order
 * without searching, and both must change together.
 */
#include "catalogue/views/brxTHistCache.h"

const QImage *brxTHistCache::Find(const QString &AFile) const
{
    const auto found = FPictures.constFind(AFile);
    return found == FPictures.cend() ? nullptr : &found->FBmp;
}

void brxTHistCache::Put(const QString &AFile, const QImage &APicture)
{
    const auto older = FPictures.find(AFile);
    if (older != FPictures.end()) {
        FOrder.erase(older->FPlace);
        FPictures.erase(older);
    }
    // Tested after the older entry has gone, so replacing a picture in a full cache drops no other
    // file.
    if (int(FPictures.size()) >= Capacity) {
        FPictures.remove(FOrder.front());
        FOrder.pop_front();
    }
    FOrder.push_back(AFile);
    FPictures.insert(AFile, {APicture, std::prev(FOrder.end())});
}

QStringList brxTHistCache::Files() const
{
    return QStringList(FOrder.cbegin(), FOrder.cend());
}

void brxTHistCache::MarkRedo(const QString &AFile)
{
    if (!FRedo.contains(AFile))
        FRedo << AFile;
}

bool brxTHistCache::TakeRedo(const QString &AFile)
{
    return FRedo.removeOne(AFile);
}

void brxTHistCache::Clear()
{
    FPictures.clear();
    FOrder.clear();
}
