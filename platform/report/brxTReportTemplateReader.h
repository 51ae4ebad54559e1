#pragma once

#include "platform/report/brxTReportTemplate.h"

#include <QByteArray>
#include <QString>

#include <optional>

// Reads a template file (the format is described in brxTReportTemplate.h). A template that
// is missing, malformed or asks for something the engine does not know is refused as a
// whole, with a message that names the file and the key at fault.
class brxTReportTemplateReader
{
public:
    static std::optional<brxTReportTemplate> ReadFile(const QString &AFileName, QString *AError);
    // AName names the template in messages.
    static std::optional<brxTReportTemplate> Read(const QByteArray &AData, const QString &AName, QString *AError);
};
