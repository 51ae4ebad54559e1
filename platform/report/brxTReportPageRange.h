#pragma once

#include <QString>

#include <optional>
#include <vector>

// The page numbers a print asks for, as the print dialog writes them: "1-12", "3-5",
// or lists such as "1,3,6-8"; empty means every page.
class brxTReportPageRange
{
public:
    // The 1-based pages to print, in the order given, or nothing with the reason in AError:
    // text that is not a range, a range that runs backwards, or no page of the report in it.
    // Pages past APageCount are left out.
    static std::optional<std::vector<int>> Parse(const QString &AText, int APageCount, QString *AError);
};
