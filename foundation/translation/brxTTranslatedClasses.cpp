/*
 * Answers from a fixed table whether a control class is translated and where its text sits. The
 * first lookup builds a hash over the table and later ones reuse it. The given name is lowercased
 * before the search, so a table name with a capital letter would never be found.
 */
#include "foundation/translation/brxTTranslatedClasses.h"

#include <QHash>

namespace brxTTranslatedClasses {

namespace {

using enum TTextKind;

const TEntry Entries[] = {
    {"tscombobox", BoundLabel, nullptr}, {"tsedit", BoundLabel, nullptr},
    {"tsdateedit", BoundLabel, nullptr}, {"tstabsheet", Caption, "caption"},
    {"brxtsgroupbox", Caption, "title"}, {"tsgroupbox", Caption, "title"},
    {"tscheckbox", Caption, "text"},     {"tspanel", Caption, "caption"},
    {"tsradiobutton", Caption, "text"},  {"tsbutton", Caption, "text"},
    {"brxtslabel", Caption, "text"},     {"tsweblabel", Caption, "text"},
    {"tslabel", Caption, "text"},
};

QHash<QByteArray, const TEntry *> BuildIndex()
{
    QHash<QByteArray, const TEntry *> index;
    for (const TEntry &entry : Entries)
        index.insert(QByteArray(entry.FClassName), &entry);
    return index;
}

} // namespace

const TEntry *Find(const QByteArray &AClassName)
{
    // The index holds pointers into Entries, which lasts as long as the program, so an entry
    // handed out stays valid and the caller must not delete it.
    static const QHash<QByteArray, const TEntry *> Index = BuildIndex();
    return Index.value(AClassName.toLower(), nullptr);
}

} // namespace brxTTranslatedClasses
