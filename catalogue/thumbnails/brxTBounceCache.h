#pragma once

#include <QString>

#include <functional>
#include <vector>

// Lets the same file through once per second: the capture handler and the folder watchers
// of several views can all ask for a new file within moments of each other.
class brxTBounceCache
{
public:
    using TClock = std::function<qint64()>; // milliseconds, monotonic
    static constexpr qint64 WindowMs = 1000;

    explicit brxTBounceCache(TClock AClock = {});

    // True when the path was not asked for within the last second; it is then remembered.
    // Paths compare exactly: on Linux two spellings of different case are two files.
    bool Admit(const QString &AFullPath);

    int Count() const { return int(FItems.size()); }

private:
    struct brxTBounceItem
    {
        QString FFullPath;
        qint64 FTimeStamp = 0;
    };

    TClock FClock;
    std::vector<brxTBounceItem> FItems;
};
