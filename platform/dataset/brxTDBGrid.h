#pragma once

#include <QTableView>

class brxTDataGridModel;
class brxTDataSource;

// A grid on a data source: it shows the rows of the source's dataset, keeps its selected
// row on the dataset's current row, and makes the row the user picks current. Read-only:
// rows are edited through the window's own edits.
class brxTDBGrid : public QTableView
{
    Q_OBJECT

public:
    explicit brxTDBGrid(QWidget *AParent = nullptr);

    brxTDataSource *DataSource() const;
    void SetDataSource(brxTDataSource *ASource);
    // The fields shown, in order; empty shows all of them.
    void SetFields(const QStringList &AFields);
    brxTDataGridModel *GridModel() const { return FModel; }

Q_SIGNALS:
    // Enter or Return while the grid has the focus.
    void EnterPressed();

protected:
    void keyPressEvent(QKeyEvent *AEvent) override;

private:
    void FollowDataSet(int ARow);
    void FollowUser(const QModelIndex &ACurrent);

    brxTDataGridModel *FModel; // owned through the grid
    bool FFollowing = false;
};
