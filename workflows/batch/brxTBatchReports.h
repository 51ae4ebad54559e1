#pragma once

#include "platform/report/brxTReportTableSource.h"

#include <QString>

#include <span>

class brxTDataSet;

// The batch lists and barcode sheets of the batch editor's print menu (pumPrint): one
// template per item in the program folder, printing the rows of the Data grid under the
// name "frxDBDataset1" with the fields JOB, BID and BD1 to BD9.
class brxTBatchReports
{
public:
    static constexpr const char *SourceName = "frxDBDataset1";

    struct TItem
    {
        const char *FName;     // the menu item's name
        const char *FCaption;  // the menu item's caption
        const char *FTemplate; // the template file in the program folder
    };

    static std::span<const TItem> Items();

    // A copy of the data set's rows as the report reads them: JOB, BID and BD1 to BD9 (a
    // field the data set lacks is null). The data set's current row stays where it was.
    static brxTReportTableSource Rows(brxTDataSet &ADataSet);
};
