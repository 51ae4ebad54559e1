#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

// A SELECT statement taken apart far enough to derive the statements a dataset runs for it:
// the ordered keys, a page of rows by key, one blob by key. Only the top level of the
// statement is split; sub-selects, quoted strings, quoted identifiers and comments are left
// as they are.
//
// Named parameters (":NAME") are what callers write; Bind() turns a statement into the
// driver's positional markers with the values in marker order, so that a parameter may be
// used any number of times and derived statements can add parameters of their own.
class brxTSqlStatement
{
public:
    // Splits ASql. A statement that is not a plain SELECT ... FROM ... [WHERE ...]
    // [ORDER BY ...] (a union, grouping, FIRST/SKIP/ROWS, DISTINCT, a plan, a lock clause)
    // is kept whole and reports !IsSplittable().
    static brxTSqlStatement Parse(const QString &ASql);

    QString Text() const { return FText; }
    bool IsSelect() const { return FSelect; }
    bool IsSplittable() const { return FSplittable; }

    QString SelectList() const { return FSelectList; } // between SELECT and FROM
    QString Source() const { return FSource; }         // after FROM, up to WHERE or ORDER BY
    QString Where() const { return FWhere; }           // the condition, without WHERE
    QString OrderBy() const { return FOrderBy; }       // the items, without ORDER BY

    // The items of the select list, split at top-level commas and trimmed.
    QStringList SelectItems() const;
    // The items of the ORDER BY clause, split at top-level commas and trimmed.
    QStringList OrderItems() const;
    // The table a single-table source names ("IMAGE", "IMAGE I"): its name, else empty.
    QString SingleTable() const;

    // The parameter names of a statement, in the order they appear (repeats included).
    static QStringList ParamNames(const QString &ASql);
    // The statement with every named parameter replaced by "?", and the values for those
    // markers in order. False, with AMissing naming it, when a parameter has no value.
    static bool Bind(const QString &ASql, const QVariantMap &AParams, QString &APositional,
                     QVariantList &AValues, QString *AMissing = nullptr);
    // The name an item of a select list gives its column: the alias, else the last part of
    // a column reference ("I.ID" -> "ID"); empty for an unnamed expression.
    static QString ItemColumnName(const QString &AItem);

private:
    void Split(const QString &ASql);

    QString FText;
    bool FSelect = false;
    bool FSplittable = false;
    QString FSelectList;
    QString FSource;
    QString FWhere;
    QString FOrderBy;
};
