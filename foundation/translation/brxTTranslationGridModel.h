#pragma once

#include <QAbstractTableModel>

class brxTTranslationEditorData;

// The translation editor's grid over its rows: the English text ("ENGLISH") and the
// translation ("TRANSLATED"), the translation editable in place.
class brxTTranslationGridModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum TColumn
    {
        NativeColumn,
        TranslatedColumn,
        ColumnCount
    };

    explicit brxTTranslationGridModel(QObject *AParent = nullptr);

    // The rows shown; none shows an empty grid.
    void SetData(brxTTranslationEditorData *AData);

    // Call around every change of the data's rows (language, search, refresh, import).
    void BeginReload() { beginResetModel(); }
    void EndReload() { endResetModel(); }
    // Stores a row's translation; false when the database refused it.
    bool SetTranslated(int ARow, const QString &ATranslated);

    int rowCount(const QModelIndex &AParent = QModelIndex()) const override;
    int columnCount(const QModelIndex &AParent = QModelIndex()) const override;
    QVariant data(const QModelIndex &AIndex, int ARole = Qt::DisplayRole) const override;
    QVariant headerData(int ASection, Qt::Orientation AOrientation, int ARole = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &AIndex) const override;
    bool setData(const QModelIndex &AIndex, const QVariant &AValue, int ARole = Qt::EditRole) override;

private:
    brxTTranslationEditorData *FData = nullptr;
};
