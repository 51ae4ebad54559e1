#pragma once

// exiv2 0.27 still declares std::auto_ptr members; keep their warnings out of our builds.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#include <exiv2/exiv2.hpp>
#pragma GCC diagnostic pop

#include <QByteArray>
#include <QString>

#include <memory>
#include <string>

// The one door to exiv2. Every metadata class of the catalogue includes this header
// rather than exiv2's own, so the library is prepared the same way everywhere.
class brxTExiv2
{
public:
    using TImage = std::unique_ptr<Exiv2::Image>;

    // Prepares exiv2 for use from several threads: its XMP toolkit gets a lock and its
    // log is silenced. The program's main calls it before any worker starts; later
    // calls do nothing.
    static void Initialize();

    // Opens an image file (metadata not yet read). Throws Exiv2::AnyError.
    static TImage Open(const QString &APath);
    // Opens an image held in memory; ABytes must outlive the image. Throws Exiv2::AnyError.
    static TImage Open(const QByteArray &ABytes);

    static std::string ToStd(const QString &AText) { return AText.toUtf8().toStdString(); }
    static QString FromStd(const std::string &AText) { return QString::fromStdString(AText); }
};
