#pragma once

#include <QByteArray>
#include <QObject>

#include <array>
#include <cstdint>
#include <functional>

class QAbstractItemModel;

// The web trigger's page as served, kept between requests. Building it costs a database
// look-up per shown action (each caption is translated back to find its id) and the
// formatting of the whole page, yet it changes only when the shown list, the skin's
// colours or the translations change. The shown list reports its own changes; the other
// two are compared on every request through a stamp that is cheap to read.
class brxTWebTriggerPageCache : public QObject
{
public:
    // What the page depends on besides the shown list.
    struct TStamp
    {
        std::uint64_t FTranslations = 0;     // the translation store's revision
        std::array<std::int32_t, 5> FColors{}; // the skin colours the page is drawn in
        bool operator==(const TStamp &) const = default;
    };
    using TBuilder = std::function<QByteArray()>;

    explicit brxTWebTriggerPageCache(TBuilder ABuild, QObject *AParent = nullptr);

    // Drops the kept page on every change of AModel's rows or texts.
    void Watch(const QAbstractItemModel *AModel);
    // The page for AStamp; built again when the stamp differs from the kept page's or the
    // page was dropped.
    const QByteArray &Page(const TStamp &AStamp);
    void Invalidate() { FValid = false; }
    // How often the page has been built.
    int Builds() const { return FBuilds; }

private:
    TBuilder FBuild;
    QByteArray FPage;
    TStamp FStamp;
    bool FValid = false;
    int FBuilds = 0;
};
