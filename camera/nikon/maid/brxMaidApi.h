#pragma once

// The C interface of a Nikon camera module (one library file per body family, loaded from
// Modules/<body>/) as the Nikon driver calls it through the module's one export, and as
// our simulated module answers it. Records are exchanged by address, so their layout is
// the contract: every record is packed, pointers are pointer-sized (8 bytes on our 64-bit
// build), and the sizes are pinned below.

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define MAIDAPI __attribute__((visibility("default")))

#pragma pack(push, 1)

// One object of the module's tree (module, source, item, data object) as the client holds
// it. The client fills refClient; the module fills the rest when it opens the object and
// finds its own state through refModule afterwards.
typedef struct
{
    uint32_t ulType; // the kind of object (brxMaidObject_...)
    uint32_t ulID;   // the object's id among its parent's children
    void *refClient; // the client's reference
    void *refModule; // the module's reference
} NkMAIDObject;

// An enumeration: the current choice and the element buffer of its list.
typedef struct
{
    uint32_t ulType;
    uint32_t ulElements; // entries of the list; for a list of texts, bytes of the packed texts
    uint32_t ulValue;    // the current choice
    uint32_t ulDefault;
    int16_t wPhysicalBytes; // bytes of one element
    void *pData;            // the client's element buffer
} NkMAIDEnumLONG;

#define brxMaidDescriptionLength 256

// One capability of an object: its id, value kind and what may be done with it.
typedef struct
{
    uint32_t ulID;
    uint32_t ulType; // the data type of its value (brxMaidData_...)
    uint32_t ulVisibility;
    uint32_t ulOperations; // brxMaidOp_... bits
    char szDescription[brxMaidDescriptionLength];
} NkMAIDCapInfo;

// An array value (the live-view frame, for one): elements of wPhysicalBytes each.
typedef struct
{
    uint32_t ulType;
    uint32_t ulElements;
    uint32_t ulDimSize1;
    uint32_t ulDimSize2;
    uint32_t ulDimSize3;
    uint16_t wPhysicalBytes;
    uint16_t wLogicalBits;
    void *pData;
} NkMAIDArray;

// A procedure installed on an object (data type 13): the module calls pProc, cast to the
// procedure's own type, with refProc.
typedef void (*brxMaidProc)(void);
typedef struct
{
    brxMaidProc pProc;
    void *refProc;
} brxMaidCallback;

// A value on a scale of steps (data type 14).
typedef struct
{
    double lfValue;
    double lfDefault;
    uint32_t ulValueIndex;
    uint32_t ulDefaultIndex;
    double lfLower;
    double lfUpper;
    uint32_t ulSteps;
} brxMaidRange;

// A date and time (data type 12); the month counts from 0.
typedef struct
{
    uint16_t nYear;
    uint16_t nMonth;
    uint16_t nDay;
    uint16_t nHour;
    uint16_t nMinute;
    uint16_t nSecond;
    uint16_t nMilliseconds;
    uint16_t nReserved;
} brxMaidDateTime;

// A point (data type 8).
typedef struct
{
    int32_t x;
    int32_t y;
} brxMaidPoint;

// What comes with each chunk of a file the data procedure receives. After the last chunk
// the client sets bWhole to 1 when it holds the whole file; the module then drops the
// item from its source's children.
typedef struct
{
    uint32_t ulType;
    uint32_t ulFileDataType; // brxMaidFile_...
    uint32_t ulTotalLength;  // bytes of the whole file
    uint32_t ulStart;        // offset of this chunk in the file
    uint32_t ulLength;       // bytes of this chunk
    uint8_t bReserved;
    uint8_t bWhole;
    uint16_t wReserved;
} brxMaidFileInfo;

// A movie's contents read in chunks (data type 19), bodies before the Z series. The
// client sets ulSize to 0 for the first read, which answers the file's total size there;
// for every further read ulSize is the chunk size asked for, ulOffset where it starts
// and pBuffer where it goes; the module answers ulLength, the bytes it delivered.
typedef struct
{
    uint32_t ulMode; // 2: read chunks
    uint32_t ulOffset;
    uint32_t ulLength;
    uint32_t ulSize;
    void *pBuffer;
} brxMaidMovieChunk32;

// The same for the Z series, with 64-bit offsets and sizes.
typedef struct
{
    uint64_t ullOffset;
    uint64_t ullLength;
    uint64_t ullSize;
    void *pBuffer;
} brxMaidMovieChunk64;

#pragma pack(pop)

// The module's one export. pObject is null only when the module object itself is opened;
// the driver passes no completion procedure and treats every call as finished on return.
typedef int32_t (*TMAIDEntryPoint)(NkMAIDObject *pObject, uint32_t ulCommand, uint32_t ulParam,
                                   uint32_t ulDataType, intptr_t data, void *pfnComplete,
                                   intptr_t refComplete);
#define brxMaidEntryPointName "MAIDEntryPoint"

// The procedures a client installs (capabilities 3 and 4). The module calls them only
// from inside the client's own calls (the poll and capability starts), on its thread.
typedef void (*brxMaidEventProc)(void *refProc, uint32_t ulEvent, intptr_t data);
typedef int32_t (*brxMaidDataProc)(void *refProc, void *pDataInfo, void *pData);

// Commands (ulCommand).
enum
{
    brxMaidCommand_Async = 0,
    brxMaidCommand_Open = 1,
    brxMaidCommand_Close = 2,
    brxMaidCommand_GetCapCount = 3,
    brxMaidCommand_GetCapInfo = 4,
    brxMaidCommand_CapStart = 5,
    brxMaidCommand_CapSet = 6,
    brxMaidCommand_CapGet = 7,
    brxMaidCommand_CapGetArray = 9,
};

// Data types (ulDataType).
enum
{
    brxMaidData_Null = 0,
    brxMaidData_Boolean = 4,  // one byte
    brxMaidData_Integer = 5,  // 32-bit signed
    brxMaidData_Unsigned = 6, // 32-bit unsigned
    brxMaidData_Float = 7,    // 8-byte floating point
    brxMaidData_Point = 8,
    brxMaidData_DateTime = 12,
    brxMaidData_Callback = 13,
    brxMaidData_Range = 14,
    brxMaidData_Array = 15,
    brxMaidData_Enum = 16,
    brxMaidData_Object = 17,
    brxMaidData_CapInfo = 18,
    brxMaidData_Generic = 19,
};

// Operations a capability allows (NkMAIDCapInfo.ulOperations).
enum
{
    brxMaidOp_Start = 1,
    brxMaidOp_Get = 2,
    brxMaidOp_Set = 4,
    brxMaidOp_GetArray = 8,
};

// Object kinds (NkMAIDObject.ulType).
enum
{
    brxMaidObject_Module = 1,
    brxMaidObject_Source = 2,
    brxMaidObject_Item = 3,
    brxMaidObject_Data = 4,
};

// Results. 0 and brxMaidResult_Pending succeed; the failures are negative.
enum
{
    brxMaidResult_Success = 0,
    brxMaidResult_Pending = 1,
    brxMaidResult_MissingComponent = -115,
    brxMaidResult_HardwareError = -116,
    brxMaidResult_UnexpectedError = -117,
    brxMaidResult_OutOfMemory = -118,
    brxMaidResult_ZombieObject = -119,
    brxMaidResult_NoDataProc = -120,
    brxMaidResult_NoEventProc = -121,
    brxMaidResult_NoMedia = -122,
    brxMaidResult_Aborted = -123,
    brxMaidResult_BufferSize = -124,
    brxMaidResult_ValueOutOfBounds = -125,
    brxMaidResult_UnexpectedDataType = -126,
    brxMaidResult_NotSupported = -127,
};

// Events the module raises through an object's event procedure; data is the id of the
// child or capability concerned.
enum
{
    brxMaidEvent_AddChild = 0,
    brxMaidEvent_RemoveChild = 1, // on the module: the camera has gone
    brxMaidEvent_CapChange = 4,
    brxMaidEvent_OrphanedChildren = 5,
    brxMaidEvent_CapChangeValueOnly = 6,
    brxMaidEvent_AddPreviewImage = 0x107,
    brxMaidEvent_MovieAddedToCard = 0x109,
};

// File data types (brxMaidFileInfo.ulFileDataType).
enum
{
    brxMaidFile_Jpeg = 1,
    brxMaidFile_Tiff = 2,
    brxMaidFile_Nef = 4,
};

// Object ids.
enum
{
    brxMaidId_Module = 0x8000,
    brxMaidId_FirstSource = 1,
    brxMaidId_ImageData = 1, // an image item's data object
    brxMaidId_MovieData = 4, // a movie item's data object
};

// Capabilities, with the data type of their value where they have one.
enum
{
    // The session and the downloads.
    brxMaidCap_EventProc = 3,             // callback, set
    brxMaidCap_DataProc = 4,              // callback, set on a data object
    brxMaidCap_IsAlive = 6,               // Boolean
    brxMaidCap_Children = 7,              // enumeration of the children's ids
    brxMaidCap_Capture = 17,              // start
    brxMaidCap_Acquire = 20,              // start on a data object: deliver its contents
    brxMaidCap_AutoFocus = 30,            // start
    brxMaidCap_CaptureAF = 0x8225,        // start
    brxMaidCap_TerminateCapture = 0x8318, // start, ends a capture in progress

    // Settings of the source.
    brxMaidCap_BatteryLevel = 0x31,           // integer
    brxMaidCap_WBPreCapture = 0x8104,         // start: measure a preset white balance
    brxMaidCap_ExposureStatus = 0x810B,       // float
    brxMaidCap_ImageQuality = 0x8110,         // enumeration of texts
    brxMaidCap_ExposureMode = 0x8111,         // enumeration
    brxMaidCap_ShutterSpeed = 0x8112,         // enumeration of texts
    brxMaidCap_Aperture = 0x8113,             // enumeration of texts
    brxMaidCap_Compensation = 0x8115,         // range
    brxMaidCap_Sensitivity = 0x8117,          // enumeration of texts
    brxMaidCap_WhiteBalance = 0x8118,         // enumeration of texts
    brxMaidCap_ClockDateTime = 0x8124,        // date-time
    brxMaidCap_ControlLock = 0x8141,          // Boolean
    brxMaidCap_WBPresetNumber = 0x8151,       // enumeration
    brxMaidCap_ImageSize = 0x8157,            // enumeration of texts
    brxMaidCap_FlashMode = 0x8175,            // enumeration
    brxMaidCap_ContinuousRemaining = 0x818F,  // unsigned
    brxMaidCap_ExposureDelay = 0x8199,        // Boolean
    brxMaidCap_ContinuousNumber = 0x81AE,     // unsigned
    brxMaidCap_FlashStatus = 0x81BC,          // unsigned
    brxMaidCap_FlashTTLCompensation = 0x81BE, // range
    brxMaidCap_FlashManualOutput = 0x81C5,    // unsigned
    brxMaidCap_CommanderChannel = 0x81FA,     // unsigned
    brxMaidCap_CommanderBuiltInTTLComp = 0x81FB,
    brxMaidCap_CommanderGroupAMode = 0x81FC,
    brxMaidCap_CommanderGroupATTLComp = 0x81FD,
    brxMaidCap_CommanderGroupAManualComp = 0x81FE,
    brxMaidCap_CommanderGroupBMode = 0x81FF,
    brxMaidCap_CommanderGroupBTTLComp = 0x8200,
    brxMaidCap_CommanderGroupBManualComp = 0x8201,
    brxMaidCap_CommanderBuiltInMode = 0x8202,
    brxMaidCap_CommanderBuiltInManualComp = 0x8203, // the commander settings are unsigned
    brxMaidCap_ExposureIndicator = 0x823B,          // unsigned
    brxMaidCap_SaveMedia = 0x8305,                  // unsigned
    brxMaidCap_ExposureDelayTime = 0x8347,          // unsigned
    brxMaidCap_MovieShutterSpeed = 0x8336,          // the movie-mode exposure: as their still twins
    brxMaidCap_MovieAperture = 0x8337,
    brxMaidCap_MovieSensitivity = 0x8338,
    brxMaidCap_MovieCompensation = 0x8339,

    // Live view and movies.
    brxMaidCap_LiveViewProhibit = 0x825E,  // unsigned: live view refused while not 0
    brxMaidCap_LiveViewMode = 0x823C,      // unsigned
    brxMaidCap_LiveViewState = 0x823E,     // unsigned: 0 off, 1 on; the Z series 4 idle, 3 on
    brxMaidCap_LiveViewZoom = 0x823F,      // enumeration
    brxMaidCap_ContrastAFStart = 0x8240,   // unsigned
    brxMaidCap_LiveViewImage = 0x8247,     // array: header and JPEG
    brxMaidCap_FocusStep = 0x8248,         // range
    brxMaidCap_FocusDrive = 0x8249,        // unsigned
    brxMaidCap_ContrastAFArea = 0x824A,    // point
    brxMaidCap_MovieRecord = 0x8298,       // unsigned: 1 start, 0 stop
    brxMaidCap_MovieProhibit = 0x8299,     // unsigned: recording refused while not 0
    brxMaidCap_MovieContents = 0x8317,     // generic: brxMaidMovieChunk32
    brxMaidCap_ExposurePreview = 0x8333,   // enumeration
    brxMaidCap_LiveViewSelector = 0x8334,  // enumeration: 1 movie live view
    brxMaidCap_LiveViewImageSize = 0x8353, // enumeration
    brxMaidCap_MovieContents64 = 0x8503,   // generic: brxMaidMovieChunk64
    brxMaidCap_ExposurePreviewZ = 0x8516,  // enumeration
    brxMaidCap_LiveViewZoomZ = 0x8518,     // enumeration
};

#ifdef __cplusplus
} // extern "C"

static_assert(sizeof(NkMAIDObject) == 8 + 2 * sizeof(void *), "NkMAIDObject is packed");
static_assert(sizeof(NkMAIDEnumLONG) == 18 + sizeof(void *), "NkMAIDEnumLONG is packed");
static_assert(sizeof(NkMAIDCapInfo) == 272, "NkMAIDCapInfo is packed");
static_assert(sizeof(NkMAIDArray) == 24 + sizeof(void *), "NkMAIDArray is packed");
static_assert(sizeof(brxMaidCallback) == 2 * sizeof(void *), "brxMaidCallback is packed");
static_assert(sizeof(brxMaidRange) == 44, "brxMaidRange is packed");
static_assert(sizeof(brxMaidDateTime) == 16, "brxMaidDateTime is packed");
static_assert(sizeof(brxMaidFileInfo) == 24 && offsetof(brxMaidFileInfo, bWhole) == 21,
              "the whole-file mark is byte 21 of the file information");
static_assert(sizeof(brxMaidMovieChunk32) == 16 + sizeof(void *), "brxMaidMovieChunk32 is packed");
static_assert(sizeof(brxMaidMovieChunk64) == 24 + sizeof(void *), "brxMaidMovieChunk64 is packed");
#if INTPTR_MAX == INT64_MAX
static_assert(sizeof(NkMAIDObject) == 24 && sizeof(NkMAIDEnumLONG) == 26 && sizeof(NkMAIDArray) == 32,
              "the record sizes of our 64-bit build");
#endif
#endif
