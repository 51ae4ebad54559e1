#pragma once

#include <QHash>
#include <QImage>
#include <QString>
#include <QStringList>

#include <list>

// The thumbnail strip's histogram pictures, drawn once per file and then copied: at most
// Capacity of them, the oldest dropped first, and a list of files whose picture must be
// drawn again at their next paint (after the file was baked again). Files are named by
// folder and name, so two files of the same name in a folder tree keep their own pictures.
class brxTHistCache
{
public:
    static constexpr int Capacity = 1000;

    // The picture of a file, null when there is none.
    const QImage *Find(const QString &AFile) const;
    // Stores a picture, replacing an older one of the file; a full cache drops its oldest.
    void Put(const QString &AFile, const QImage &APicture);
    int Count() const { return int(FPictures.size()); }
    // The files in the order they were stored, oldest first.
    QStringList Files() const;

    // Asks for the file's picture to be drawn again; asking twice asks once.
    void MarkRedo(const QString &AFile);
    // Whether the file was asked for again; the request is used up.
    bool TakeRedo(const QString &AFile);
    QStringList Redo() const { return FRedo; }

    // Forgets every picture (the redo requests stay).
    void Clear();

private:
    struct THistCacheItem
    {
        QImage FBmp;
        std::list<QString>::iterator FPlace;
    };

    QHash<QString, THistCacheItem> FPictures;
    std::list<QString> FOrder; // oldest first
    QStringList FRedo;
};
