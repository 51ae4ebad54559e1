/*
 * Shows the editor data's rows in a Qt view as two columns without copying them: each cell is read
 * from the data object when the view asks. The model does not own that object, so it has to
 * outlive the model or be taken away first with SetData(nullptr). An in-place edit goes from
 * setData through SetTranslated to the database and, once stored, is announced to the views by
 * dataChanged.
 */
#include "foundation/translation/brxTTranslationGridModel.h"

#include "foundation/translation/brxTTranslationEditorData.h"

brxTTranslationGridModel::brxTTranslationGridModel(QObject *AParent) : QAbstractTableModel(AParent) {}

void brxTTranslationGridModel::SetData(brxTTranslationEditorData *AData)
{
    beginResetModel();
    FData = AData;
    endResetModel();
}

int brxTTranslationGridModel::rowCount(const QModelIndex &AParent) const
{
    // The table is flat: a valid parent is a cell, and cells have no children.
    return AParent.isValid() || !FData ? 0 : static_cast<int>(FData->Rows().size());
}

int brxTTranslationGridModel::columnCount(const QModelIndex &AParent) const
{
    return AParent.isValid() ? 0 : ColumnCount;
}

QVariant brxTTranslationGridModel::data(const QModelIndex &AIndex, int ARole) const
{
    // rowCount is 0 without data, so this test also keeps a null FData from being used below.
    if (!AIndex.isValid() || AIndex.row() >= rowCount() || (ARole != Qt::DisplayRole && ARole != Qt::EditRole))
        return QVariant();
    const auto &row = FData->Rows()[static_cast<std::size_t>(AIndex.row())];
    return AIndex.column() == NativeColumn ? row.FNative : row.FTranslated;
}

QVariant brxTTranslationGridModel::headerData(int ASection, Qt::Orientation AOrientation, int ARole) const
{
    if (AOrientation != Qt::Horizontal || ARole != Qt::DisplayRole)
        return QAbstractTableModel::headerData(ASection, AOrientation, ARole);
    return ASection == NativeColumn ? QStringLiteral("ENGLISH") : QStringLiteral("TRANSLATED");
}

Qt::ItemFlags brxTTranslationGridModel::flags(const QModelIndex &AIndex) const
{
    Qt::ItemFlags flags = QAbstractTableModel::flags(AIndex);
    if (AIndex.isValid() && AIndex.column() == TranslatedColumn)
        flags |= Qt::ItemIsEditable;
    return flags;
}

bool brxTTranslationGridModel::setData(const QModelIndex &AIndex, const QVariant &AValue, int ARole)
{
    if (!AIndex.isValid() || AIndex.column() != TranslatedColumn || ARole != Qt::EditRole)
        return false;
    return SetTranslated(AIndex.row(), AValue.toString());
}

bool brxTTranslationGridModel::SetTranslated(int ARow, const QString &ATranslated)
{
    // The signal is sent only after the data object took the text; on a refusal the view goes on
    // showing the old one.
    if (!FData || !FData->SetTranslated(ARow, ATranslated))
        return false;
    const QModelIndex changed = index(ARow, TranslatedColumn);
    Q_EMIT dataChanged(changed, changed);
    return true;
}
