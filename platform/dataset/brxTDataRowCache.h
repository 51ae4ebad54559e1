#pragma once

#include <QHash>
#include <QString>
#include <QVariant>
#include <QVector>

#include <list>
#include <optional>

// What a dataset keeps of the rows it fetched: whole pages of rows (without their blobs), and
// blob values by row key and column. Both are bounded and forget the least recently used
// entries first, so a dataset over many thousand rows holds only what was looked at lately.
class brxTDataRowCache
{
public:
    using TRow = QVector<QVariant>;
    using TPage = QVector<TRow>;

    static constexpr int DefaultPageCapacity = 16;
    static constexpr int DefaultBlobCapacity = 256;

    explicit brxTDataRowCache(int APageCapacity = DefaultPageCapacity, int ABlobCapacity = DefaultBlobCapacity);

    // The page, or null when it is not held; a hit makes it the most recent.
    const TPage *Page(int AIndex);
    void PutPage(int AIndex, TPage APage);
    // Replaces one value of a row of a held page (after an edit was posted).
    void SetValue(int APage, int ARow, int AColumn, const QVariant &AValue);

    std::optional<QVariant> Blob(const QString &AKey, int AColumn);
    void PutBlob(const QString &AKey, int AColumn, const QVariant &AValue);

    void Clear();
    void ClearPages();
    int PageCount() const { return int(FPages.FItems.size()); }
    int BlobCount() const { return int(FBlobs.FItems.size()); }
    int PageCapacity() const { return FPages.FCapacity; }

private:
    template <typename TKey, typename TValue>
    struct TLru
    {
        QHash<TKey, std::pair<TValue, typename std::list<TKey>::iterator>> FItems;
        std::list<TKey> FOrder; // most recent first
        int FCapacity = 0;

        TValue *Find(const TKey &AKey);
        void Put(const TKey &AKey, TValue AValue);
        void Clear();
    };

    TLru<int, TPage> FPages;
    TLru<QString, QVariant> FBlobs;
};
