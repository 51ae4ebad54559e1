/*
 * Binds a line edit to one field in both directions through a data link. Signals from the link
 * refresh the text, and typing is written to the dataset. A flag holds back the refresh while
 * typed text is being written.
 */
#include "platform/dataset/brxTDBEdit.h"

#include "platform/dataset/brxTDataSet.h"
#include "platform/dataset/brxTFieldDataLink.h"

brxTDBEdit::brxTDBEdit(QWidget *AParent) : QLineEdit(AParent), FLink(new brxTFieldDataLink(this))
{
    connect(FLink, &brxTDataLink::DataChange, this, &brxTDBEdit::ShowField);
    connect(FLink, &brxTDataLink::ActiveChange, this, &brxTDBEdit::ShowField);
    connect(FLink, &brxTDataLink::EditingChange, this, &brxTDBEdit::ShowField);
    // textEdited comes only from the user, not from setText, so showing a field value does not
    // write it back.
    connect(this, &QLineEdit::textEdited, this, &brxTDBEdit::UserEdited);
}

void brxTDBEdit::SetDataSource(brxTDataSource *ASource)
{
    FLink->SetDataSource(ASource);
}

void brxTDBEdit::SetDataField(const QString &AField)
{
    FLink->SetFieldName(AField);
}

QString brxTDBEdit::DataField() const
{
    return FLink->FieldName();
}

void brxTDBEdit::ShowField()
{
    if (FWriting)
        return; // the dataset follows the text being typed, not the other way round
    const QString text = FLink->FieldValue().toString();
    // Setting the same text again would still move the cursor and clear the undo history.
    if (text != this->text())
        setText(text);
}

void brxTDBEdit::UserEdited(const QString &AText)
{
    brxTDataSet *dataSet = FLink->DataSet();
    if (!FLink->HasField() || !dataSet)
        return;
    // Set before Edit, since a link signal raised there would put the old value back over the
    // typed text.
    FWriting = true;
    const bool editing = FLink->Editing() || dataSet->Edit();
    if (editing)
        dataSet->SetFieldValue(DataField(), AText.isEmpty() ? QVariant() : QVariant(AText));
    FWriting = false;
    if (!editing)
        ShowField(); // nothing to edit: the field's value comes back
}
