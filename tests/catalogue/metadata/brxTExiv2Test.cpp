/*
 * Four threads encode XMP packets for one raw file at the same time, and a shared atomic counter
 * collects each packet that misses its own city, holds more than one city element or ends in an
 * exception. The main thread prepares exiv2 before it starts a thread and reads the counter only
 * after joining them all.
 */
#include "catalogue/metadata/brxTExiv2.h"
#include "catalogue/metadata/brxTXmpSidecarWriter.h"

#include "tests/catalogue/metadata/CaptureSamples.h"
#include "tests/support/TempFolder.h"

#include <QFile>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

// Workers encode XMP at the same time once main has prepared exiv2; each sidecar must
// hold exactly its own values.
TEST(brxTExiv2, WorkersEncodeXmpConcurrentlyAfterInitialize)
{
    brxTExiv2::Initialize();
    brxTExiv2::Initialize(); // a second call changes nothing

    vtest::TempFolder folder;
    const QString raw = folder.Write(QStringLiteral("RAW.cr2"), vtest::CanonRaw());
    constexpr int Workers = 4;
    constexpr int Rounds = 25;
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (int w = 0; w < Workers; ++w)
        threads.emplace_back([&, w] {
            for (int r = 0; r < Rounds; ++r) {
                // The text is unique per worker and round, City-2-7 for worker 2 in round 7, so a
                // value that strays between threads shows up as a missing element.
                const QString city = QStringLiteral("City-%1-%2").arg(w).arg(r);
                try {
                    const QByteArray packet = brxTXmpSidecarWriter::Encode(
                        raw, {{"Xmp.photoshop.City", false, {city}},
                              {"Xmp.dc.Keywords", true, {city, QStringLiteral("k")}}});
                    const QByteArray element = "<photoshop:City>" + city.toUtf8() + "</photoshop:City>";
                    if (!packet.contains(element) || packet.count("<photoshop:City>") != 1)
                        ++wrong;
                } catch (const std::exception &) {
                    // An exception that left the thread function would end the whole process, so
                    // it is counted like a wrong packet.
                    ++wrong;
                }
            }
        });
    for (std::thread &t : threads)
        t.join();
    EXPECT_EQ(wrong.load(), 0);
}

} // namespace
