#pragma once

#include <QString>
#include <QStringList>

// Which Qt Multimedia backend plays the program's movies. Qt 6.4 starts the backend named
// by QT_MEDIA_BACKEND, else GStreamer, once per process, with the first multimedia object.
// On Debian 12 the GStreamer plugin comes without the GStreamer elements it needs, and the
// first player then crashes; a named backend that is not installed aborts the program.
// So the choice is made here, before any player exists: the FFmpeg backend, which plays
// camera movies on its own, unless the user named an installed one.
class brxTMediaBackend
{
public:
    // The keys ("ffmpeg", "gstreamer") of the backend plugins found in the library paths.
    static QStringList Installed();

    // The backend in use: the one QT_MEDIA_BACKEND names when it is installed (empty when
    // it is not); otherwise the first installed of ffmpeg, gstreamer and any other, which
    // QT_MEDIA_BACKEND is then set to. Empty when none is installed: no multimedia object
    // may be created then. Call it before the first one; it is cheap to call again.
    static QString Select();
};
