#pragma once

#include <QtGlobal>

#include <span>

// Receives captured audio on the capture thread: signed 16-bit mono samples at the
// capture's rate, in arbitrary chunks. Begin is called before the first chunk of every
// capture run.
class brxTAudioSink
{
public:
    virtual ~brxTAudioSink() = default;
    virtual void Begin() {}
    virtual void Consume(std::span<const qint16> ASamples) = 0;
};
