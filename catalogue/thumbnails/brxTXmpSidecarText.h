#pragma once

#include <QString>

// The text of a raw file's XMP sidecar, searched the way the catalogue has always read
// it: as text, one element at a time, so that sidecars of any writer that uses element
// form are understood without an XMP parser.
class brxTXmpSidecarText
{
public:
    explicit brxTXmpSidecarText(QString AText) : FText(std::move(AText)) {}

    // Reads the sidecar's text, decoded as every text file from outside is (DecodeText):
    // sidecars come from Windows tools too, in UTF-16 or Windows-1252. Throws
    // std::runtime_error naming the file when it cannot be read: the bake must not store
    // empty IPTC values for a raw file whose sidecar holds them.
    static brxTXmpSidecarText FromFile(const QString &APath);

    // The text between the first "<tag>" and the following "</tag>", empty when either is
    // missing. A list value (rdf:li items of a bag, sequence or alternative) gives all its
    // items joined by ";", as the JPEG reader joins keywords. XML entities are decoded.
    QString ExtractXmpTagValue(const QString &ATag) const;

    static QString DecodeEntities(const QString &AText);

private:
    QString FText;
};
