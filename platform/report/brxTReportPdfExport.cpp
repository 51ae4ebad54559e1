/*
 * Exports a report to PDF by painting it onto a Qt PDF writer whose output goes to a QSaveFile.
 * Export prepares the report if needed, checks that there are pages and a file name, renders, and
 * then commits the file. The public fields are read while Export runs, so the caller fills them
 * first; after a false result ErrorText tells why.
 */
#include "platform/report/brxTReportPdfExport.h"

#include "platform/report/brxTReport.h"

#include <QFileInfo>
#include <QPdfWriter>
#include <QSaveFile>

#include <numeric>

namespace {

// Titles and names are free text; unescaped, the ampersand in "R&D" would make the XML packet
// malformed.
QString XmlEscaped(const QString &AText)
{
    return AText.toHtmlEscaped();
}

} // namespace

brxTReportPdfExport::brxTReportPdfExport(QObject *AParent) : QObject(AParent) {}

// The PDF writer puts only the title and creator into the document information; author
// and subject go into the document's XMP metadata, where PDF readers look for them too.
QByteArray brxTReportPdfExport::XmpMetadata(const QString &ATitle) const
{
    // The four values go in with one arg call, which fills all places in a single pass: a title
    // that contains "%2" stays as it is.
    const QString xmp =
        QStringLiteral("<?xpacket begin=\"\uFEFF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\n"
                       "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\n"
                       " <rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n"
                       "  <rdf:Description rdf:about=\"\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\""
                       " xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\">\n"
                       "   <dc:title><rdf:Alt><rdf:li xml:lang=\"x-default\">%1</rdf:li></rdf:Alt></dc:title>\n"
                       "   <dc:creator><rdf:Seq><rdf:li>%2</rdf:li></rdf:Seq></dc:creator>\n"
                       "   <dc:description><rdf:Alt><rdf:li xml:lang=\"x-default\">%3</rdf:li></rdf:Alt>"
                       "</dc:description>\n"
                       "   <xmp:CreatorTool>%4</xmp:CreatorTool>\n"
                       "  </rdf:Description>\n"
                       " </rdf:RDF>\n"
                       "</x:xmpmeta>\n"
                       "<?xpacket end=\"w\"?>")
            .arg(XmlEscaped(ATitle), XmlEscaped(FAuthor), XmlEscaped(FSubject), XmlEscaped(FCreator));
    return xmp.toUtf8();
}

bool brxTReportPdfExport::Export(brxTReport &AReport)
{
    FErrorText.clear();
    if (!AReport.IsPrepared() && !AReport.PrepareReport()) {
        FErrorText = AReport.ErrorText();
        return false;
    }
    if (AReport.PreparedPages() == 0) {
        FErrorText = QStringLiteral("The report has no pages.");
        return false;
    }
    if (FFileName.isEmpty()) {
        FErrorText = QStringLiteral("No PDF file name is given.");
        return false;
    }
    QSaveFile file(FFileName);
    if (!file.open(QIODevice::WriteOnly)) {
        FErrorText = QStringLiteral("The file \"%1\" cannot be written: %2").arg(FFileName, file.errorString());
        return false;
    }
    // The same title goes to the document information and the XMP packet, so the two agree.
    const QString title = FTitle.isEmpty() ? AReport.Title() : FTitle;
    {
        // The writer must be gone before commit: it writes to the file, so nothing may still use
        // it when the file is closed and renamed.
        QPdfWriter writer(&file);
        writer.setTitle(title);
        writer.setCreator(FCreator);
        writer.setDocumentXmpMetadata(XmpMetadata(title));
        std::vector<int> pages(AReport.PreparedPages());
        std::iota(pages.begin(), pages.end(), 1);
        if (!AReport.Render(writer, pages, 1,
                            QStringLiteral("The file \"%1\" cannot be written.").arg(FFileName))) {
            FErrorText = AReport.ErrorText();
            // Marks the save as failed, so that the partly written PDF never replaces the target.
            file.cancelWriting();
            return false;
        }
    }
    if (!file.commit()) {
        FErrorText = QStringLiteral("The file \"%1\" cannot be written: %2").arg(FFileName, file.errorString());
        return false;
    }
    return true;
}
