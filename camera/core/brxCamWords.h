#pragma once

#include <QLatin1String>

// The command words the camera thread itself looks at. The full catalogue of words
// belongs to the controller; drivers match their own words.
namespace brxCamWords {

inline constexpr QLatin1String CONNECT{"CONNECT"};
inline constexpr QLatin1String DISCONNECT{"DISCONNECT"};
inline constexpr QLatin1String SHUTDOWN{"SHUTDOWN"};
inline constexpr QLatin1String TERMINATE_THREAD{"TERMINATE_THREAD"};
inline constexpr QLatin1String CANCEL{"CANCEL"};
inline constexpr QLatin1String PAUSE{"PAUSE"};
inline constexpr QLatin1String COMMENT{"COMMENT"};
inline constexpr QLatin1String NOP{"NOP"};
inline constexpr QLatin1String SETTHREADWAIT{"SETTHREADWAIT"};
inline constexpr QLatin1String SETPOLLFREQ{"SETPOLLFREQ"};
inline constexpr QLatin1String SESSIONMSG{"SESSIONMSG"};
inline constexpr QLatin1String SENDUDPPACKET{"SENDUDPPACKET"};
inline constexpr QLatin1String BATCH_BEGIN{"BATCH_BEGIN"};
inline constexpr QLatin1String BATCH_END{"BATCH_END"};
inline constexpr QLatin1String DSUSBCONNECT{"DSUSBCONNECT"};
inline constexpr QLatin1String DSUSBDISCONNECT{"DSUSBDISCONNECT"};
inline constexpr QLatin1String COUNTERCLEAR{"COUNTERCLEAR"};
inline constexpr QLatin1String COUNTERINCBY{"COUNTERINCBY"};
inline constexpr QLatin1String LIVEVIEWIMAGESAVE{"LIVEVIEWIMAGESAVE"};
inline constexpr QLatin1String LIVEVIEWIMAGE_GET{"LIVEVIEWIMAGE_GET"};
inline constexpr QLatin1String SHOOTNOAFREPEAT{"SHOOTNOAFREPEAT"};
inline constexpr QLatin1String IMAGEQUALITYSIZELIST_GET{"IMAGEQUALITYSIZELIST_GET"};
inline constexpr QLatin1String IMAGEQUALITYSIZE_GET{"IMAGEQUALITYSIZE_GET"};
inline constexpr QLatin1String IMAGEQUALITYSIZE_SET{"IMAGEQUALITYSIZE_SET"};
inline constexpr QLatin1String STACK_COUNT{"STACK_COUNT"};

// Event words a driver raises, followed directly by its reason code, when a download ended
// without delivering its file; the event data tells the user which file and why.
inline constexpr QLatin1String CUSTOM_GETIMAGE_FAIL{"CUSTOM_GETIMAGE_FAIL:"};
inline constexpr QLatin1String CUSTOM_GETMOVIE_FAIL{"CUSTOM_GETMOVIE_FAIL:"};

} // namespace brxCamWords
