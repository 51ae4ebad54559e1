/*
 * Holds a constant table that ties each IPTC edit to its label, its profile key and its value in
 * the capture storage, so that code walking the span from All can handle the texts in one loop,
 * applying the member pointers of a row to a form and a storage object.
 */
#include "mainwindow/frmmain/brxTIptcFields.h"

#include "catalogue/storage/brxTCaptureStorage.h"
#include "mainwindow/frmmain/TfrmMain.h"

namespace {

using S = brxTCaptureStorage;
using M = TfrmMain;

const brxTIptcField Fields[] = {
    {"edtIPTCCity", "City", "IPTC.City", &M::edtIPTCCity, &S::FMetaIPTCCity},
    {"edtIPTCcopyright", "Copyright", "IPTC.Copyright", &M::edtIPTCcopyright, &S::FMetaIPTCCopyright},
    {"edtIPTCCountry", "Country", "IPTC.Country", &M::edtIPTCCountry, &S::FMetaIPTCCountry},
    {"edtIPTCCredit", "Credit", "IPTC.Credit", &M::edtIPTCCredit, &S::FMetaIPTCCredit},
    {"edtIPTCDescription", "Description", "IPTC.Description", &M::edtIPTCDescription, &S::FMetaIPTCDescription},
    {"edtIPTCDocumentTitle", "Document Title", "IPTC.DocTitle", &M::edtIPTCDocumentTitle, &S::FMetaIPTCDocTitle},
    {"edtIPTCHeadline", "Headline", "IPTC.Headline", &M::edtIPTCHeadline, &S::FMetaIPTCHeadline},
    {"edtIPTCISOCountryCode", "ISO Country Code", "IPTC.ISOCountryCode", &M::edtIPTCISOCountryCode,
     &S::FMetaIPTCISOCountryCode},
    {"edtIPTCKeywords", "Keywords", "IPTC.Keywords", &M::edtIPTCKeywords, &S::FMetaIPTCKeywords},
    {"edtIPTCSource", "Source", "IPTC.Source", &M::edtIPTCSource, &S::FMetaIPTCSource},
    {"edtIPTCStateProvince", "State/Province", "IPTC.StateProvince", &M::edtIPTCStateProvince,
     &S::FMetaIPTCStateProvince},
    {"edtIPTCSublocation", "Sublocation", "IPTC.Sublocation", &M::edtIPTCSublocation, &S::FMetaIPTCSublocation},
    {"edtIPTCTransmissionReference", "Transmission Reference", "IPTC.TransRef", &M::edtIPTCTransmissionReference,
     &S::FMetaIPTCTransRef},
};

} // namespace

std::span<const brxTIptcField> brxTIptcFields::All()
{
    // The span only views the static table, so it stays valid after the call and copies nothing.
    return Fields;
}
