/*
 * Keeps pages and blobs in two separate least-recently-used maps built on one template. A hash
 * finds the entry and holds an iterator into a list of keys, which gives the order of use, so
 * neither a hit nor an eviction searches the list. Hash and list must change together.
 */
#include "platform/dataset/brxTDataRowCache.h"

template <typename TKey, typename TValue>
TValue *brxTDataRowCache::TLru<TKey, TValue>::Find(const TKey &AKey)
{
    auto found = FItems.find(AKey);
    if (found == FItems.end())
        return nullptr;
    // Relinks the node without copying it, so the iterator kept in the hash stays valid.
    FOrder.splice(FOrder.begin(), FOrder, found->second);
    return &found->first;
}

template <typename TKey, typename TValue>
void brxTDataRowCache::TLru<TKey, TValue>::Put(const TKey &AKey, TValue AValue)
{
    auto found = FItems.find(AKey);
    if (found != FItems.end()) {
        found->first = std::move(AValue);
        FOrder.splice(FOrder.begin(), FOrder, found->second);
        return;
    }
    // Makes room before inserting, so the count stays within FCapacity: with 16 of 16 held, the
    // oldest key goes first.
    while (!FOrder.empty() && int(FItems.size()) >= FCapacity) {
        FItems.remove(FOrder.back());
        FOrder.pop_back();
    }
    FOrder.push_front(AKey);
    FItems.insert(AKey, {std::move(AValue), FOrder.begin()});
}

template <typename TKey, typename TValue>
void brxTDataRowCache::TLru<TKey, TValue>::Clear()
{
    FItems.clear();
    FOrder.clear();
}

namespace {
QString BlobKey(const QString &AKey, int AColumn)
{
    // The number ends at the first colon whatever the key holds: column 3 with key "a:b" gives
    // "3:a:b".
    return QString::number(AColumn) + QLatin1Char(':') + AKey;
}
} // namespace

brxTDataRowCache::brxTDataRowCache(int APageCapacity, int ABlobCapacity)
{
    // At least 1, so an entry just put can be found again.
    FPages.FCapacity = std::max(1, APageCapacity);
    FBlobs.FCapacity = std::max(1, ABlobCapacity);
}

const brxTDataRowCache::TPage *brxTDataRowCache::Page(int AIndex)
{
    return FPages.Find(AIndex);
}

void brxTDataRowCache::PutPage(int AIndex, TPage APage)
{
    FPages.Put(AIndex, std::move(APage));
}

void brxTDataRowCache::SetValue(int APage, int ARow, int AColumn, const QVariant &AValue)
{
    TPage *page = FPages.Find(APage);
    if (!page || ARow < 0 || ARow >= page->size() || AColumn < 0 || AColumn >= (*page)[ARow].size())
        return;
    (*page)[ARow][AColumn] = AValue;
}

std::optional<QVariant> brxTDataRowCache::Blob(const QString &AKey, int AColumn)
{
    if (const QVariant *value = FBlobs.Find(BlobKey(AKey, AColumn)))
        return *value;
    return std::nullopt;
}

void brxTDataRowCache::PutBlob(const QString &AKey, int AColumn, const QVariant &AValue)
{
    FBlobs.Put(BlobKey(AKey, AColumn), AValue);
}

void brxTDataRowCache::Clear()
{
    FPages.Clear();
    FBlobs.Clear();
}

void brxTDataRowCache::ClearPages()
{
    FPages.Clear();
}
