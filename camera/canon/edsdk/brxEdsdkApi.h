/*
 * Defines the fixed-width types, records, constants and function types that driver and library
 * share, and one macro list from which the driver's slots, its name lookup and the exported
 * declarations are all generated. Work runs from initialising the library through the camera list
 * to a camera reference and an open session; properties, commands and downloads then use that
 * reference, and events arrive through registered handlers. Record layouts are a binary contract,
 * so a field moved or resized on one side breaks the other without a compile error. A new function
 * needs a NAMEProc type and a row in the list.
 */
#pragma once

// The C interface of the Canon EOS camera library as the Canon driver binds it at run time
// (loaded from Modules/, every function looked up by name) and as our simulated camera
// exports it. Plain C so that both sides agree on layout and linkage.

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

// Keeps a function visible in the shared library even when the build hides symbols by default.
// Together with C linkage, which leaves the names unmangled, this lets a lookup of the plain text
// "EdsGetEvent" succeed.
#define EDSAPI __attribute__((visibility("default")))

// ---------------------------------------------------------------------------------------
// Basic types
typedef uint32_t EdsError;
typedef uint32_t EdsUInt32;
typedef int32_t EdsInt32;
typedef uint64_t EdsUInt64;
// Four bytes wide, unlike a C++ bool, so a one-byte bool must not be passed by address in its
// place.
typedef uint32_t EdsBool;
typedef char EdsChar;
typedef void EdsVoid;

// These names are all aliases of the same 32-bit integer. The compiler therefore accepts a status
// command where a camera command or property id is expected; only the caller keeps them apart.
typedef EdsUInt32 EdsPropertyID;
typedef EdsUInt32 EdsCameraCommand;
typedef EdsUInt32 EdsCameraStatusCommand;
typedef EdsUInt32 EdsPropertyEvent;
typedef EdsUInt32 EdsObjectEvent;
typedef EdsUInt32 EdsStateEvent;
typedef EdsUInt32 EdsDataType;
typedef EdsUInt32 EdsImageSource;
typedef EdsUInt32 EdsTargetImageType;

// Every object the library hands out is an opaque reference owned by the library and
// given back with EdsRelease.
typedef struct brxEdsObject *EdsBaseRef;
// Every reference type is the same pointer type. That lets brxTEdsRef hold any of them and pass
// Receive() as the output of a call that creates a stream or image without a cast, but it also
// means that mixed-up references still compile.
typedef EdsBaseRef EdsCameraListRef;
typedef EdsBaseRef EdsCameraRef;
typedef EdsBaseRef EdsDirectoryItemRef;
typedef EdsBaseRef EdsStreamRef;
typedef EdsBaseRef EdsImageRef;
typedef EdsBaseRef EdsEvfImageRef;

// ---------------------------------------------------------------------------------------
// Records exchanged by address

typedef struct
{
    // Two 4-byte fields without padding; brxTEdsCamera::Write sends the record as 8 bytes of
    // property data, x first.
    EdsInt32 x;
    EdsInt32 y;
} EdsPoint;

typedef struct
{
    EdsInt32 width;
    EdsInt32 height;
} EdsSize;

// An origin and an extent, not two corners: x 100 with width 50 covers 100 to 149. The four values
// lie at bytes 0, 4, 8 and 12.
typedef struct
{
    EdsPoint point;
    EdsSize size;
} EdsRect;

// Part of the record layout as well as a limit: EdsPropertyDesc takes 12 + 128 * 4 = 524 bytes,
// and the library writes into the caller's copy. Both sides have to agree on this number.
#define kEdsPropertyDescMaxValues 128

// The values a camera offers for a property in its current mode.
typedef struct
{
    EdsInt32 form;
    EdsInt32 access;
    EdsInt32 numElements;
    // Only the first numElements entries count. They are signed here, and brxTEdsCamera::Offered
    // converts them to unsigned codes, so -1 becomes 0xFFFFFFFF.
    EdsInt32 propDesc[kEdsPropertyDescMaxValues];
} EdsPropertyDesc;

// Free space on the computer, announced so that the camera accepts captures to the host.
typedef struct
{
    EdsInt32 numberOfFreeClusters;
    EdsInt32 bytesPerSector;
    EdsBool reset;
} EdsCapacity;

#define kEdsMaxFileNameLength 256

typedef struct
{
    // 64 bits wide, so files above 4 GiB keep their size; EdsDownload takes its read size in the
    // same type.
    EdsUInt64 size;
    EdsBool isFolder;
    EdsUInt32 groupID;
    EdsUInt32 option;
    // Stored inside the record, not pointed to: the name fills bytes 20 to 275 and format follows
    // at byte 276. A different length would move both later fields.
    EdsChar szFileName[kEdsMaxFileNameLength];
    EdsUInt32 format;
    EdsUInt32 dateTime;
} EdsDirectoryItemInfo;

typedef struct
{
    EdsUInt32 width;
    EdsUInt32 height;
    EdsUInt32 numOfComponents;
    EdsUInt32 componentDepth;
    EdsRect effectiveRect;
    // The two reserved fields bring the record to 40 bytes. Without them the library would write
    // past the end of a caller's smaller record.
    EdsUInt32 reserved1;
    EdsUInt32 reserved2;
} EdsImageInfo;

// One autofocus point of the live-view focus information, in the coordinates of the
// focus information's image rectangle.
typedef struct
{
    EdsUInt32 valid;
    EdsUInt32 selected;
    EdsUInt32 justFocus;
    EdsRect rect;
    // Fills the point up to 32 bytes, which sets the distance between points in EdsFocusInfo: they
    // start at bytes 20, 52, 84 and so on.
    EdsUInt32 reserved;
} EdsFocusPoint;

#define kEdsFocusPointCount 61

// Data of kEdsPropID_FocusInfo: the whole image rectangle (width at byte 8, height at
// byte 12) and the focus points (the first one's just-focus value at byte 28, its
// rectangle at bytes 32 to 47).
typedef struct
{
    EdsRect imageRect;
    // These four bytes after the 16-byte rectangle are why the first focus point starts at byte
    // 20.
    EdsUInt32 pointNumber;
    // The 61 points take 1952 bytes, so executeMode lies at byte 1972 and the record ends at 1976.
    // brxTEdsCamera::ReadBytes returns as many bytes as the library reports, which need not be
    // this size, so a reader has to check the length before using these offsets.
    EdsFocusPoint focusPoint[kEdsFocusPointCount];
    EdsUInt32 executeMode;
} EdsFocusInfo;

#define kEdsJustFocus_Focused 0x11

// Directory item formats.
#define kEdsObjectFormat_Unknown 0x0000
#define kEdsObjectFormat_QuickTime 0x300D
#define kEdsObjectFormat_Jpeg 0x3801
#define kEdsObjectFormat_Tiff 0x380D

// ---------------------------------------------------------------------------------------
// Data types of property values (EdsGetPropertySize)
#define kEdsDataType_Unknown 0
// Bool, Int32 and UInt32 values fit the 32-bit calls of brxTEdsCamera; strings, byte blocks and
// focus information vary in size or are larger and need ReadBytes.
#define kEdsDataType_Bool 1
#define kEdsDataType_String 2
#define kEdsDataType_Int32 8
#define kEdsDataType_UInt32 9
#define kEdsDataType_ByteBlock 14
#define kEdsDataType_FocusInfo 101

// Property ids
#define kEdsPropID_ProductName 0x00000002
#define kEdsPropID_BatteryLevel 0x00000008
// The id alone does not name a setting: the property parameter carries the custom-function number,
// as in Read(kEdsPropID_CFn, kEdsCFn_MirrorLockup). ReadBytes passes parameter 0 and so cannot
// select one.
#define kEdsPropID_CFn 0x00000009
#define kEdsPropID_SaveTo 0x0000000B
#define kEdsPropID_ImageQuality 0x00000100
#define kEdsPropID_FocusInfo 0x00000104
#define kEdsPropID_WhiteBalance 0x00000106
#define kEdsPropID_AEMode 0x00000400
#define kEdsPropID_ISOSpeed 0x00000402
#define kEdsPropID_Av 0x00000405
#define kEdsPropID_Tv 0x00000406
#define kEdsPropID_ExposureCompensation 0x00000407
#define kEdsPropID_AEModeSelect 0x00000436
#define kEdsPropID_Evf_OutputDevice 0x00000500
#define kEdsPropID_Evf_DepthOfFieldPreview 0x00000504
#define kEdsPropID_Evf_Zoom 0x00000507
// The value is an EdsPoint, so it needs the 8-byte overload of brxTEdsCamera::Write rather than
// the 32-bit one.
#define kEdsPropID_Evf_ZoomPosition 0x00000508
#define kEdsPropID_Record 0x00000510
#define kEdsPropID_Unknown 0x0000FFFF
// Bit 31, which no id above uses, so it can be combined with one and masked off again: with the
// ISO speed id it gives 0x80000402.
#define kEdsPropID_AtCapture_Flag 0x80000000

// Custom-function numbers (the parameter of kEdsPropID_CFn)
#define kEdsCFn_ExposureLevelIncrements 0x101 // 0 = one-third steps, 1 = half steps
#define kEdsCFn_ISOSpeedIncrements 0x102
#define kEdsCFn_MirrorLockup 0x60F // 0 = off, 1 = on

// Values of kEdsPropID_SaveTo
#define kEdsSaveTo_Camera 1
#define kEdsSaveTo_Host 2
// The combination of the two above, 1 | 2, so a test for host saving that compares only with
// kEdsSaveTo_Host misses this case.
#define kEdsSaveTo_Both 3

// Values of kEdsPropID_AEMode / kEdsPropID_AEModeSelect
#define kEdsAEMode_Program 0x00
#define kEdsAEMode_Tv 0x01
#define kEdsAEMode_Av 0x02
#define kEdsAEMode_Manual 0x03
#define kEdsAEMode_Bulb 0x04
// The values jump from 4 to 0x14, so they cannot serve as indexes into a compact table of modes.
#define kEdsAEMode_Movie 0x14

// Values of kEdsPropID_Evf_OutputDevice
#define kEdsEvfOutputDevice_Off 0
#define kEdsEvfOutputDevice_TFT 1
// Each output is a bit of its own: 1 | 2 = 3 selects both. To stop only the computer's live view,
// clear this bit and keep the rest.
#define kEdsEvfOutputDevice_PC 2

// Values of kEdsPropID_Evf_Zoom
#define kEdsEvfZoom_Fit 1
#define kEdsEvfZoom_x5 5
#define kEdsEvfZoom_x10 10

// Values of kEdsPropID_Record
#define kEdsRecord_Stop 0
// Begin is 4, not 1, so a true/false flag cannot be written as the value directly.
#define kEdsRecord_Begin 4

// Tv value of a bulb exposure; every property's "not valid" value
#define kEdsTv_Bulb 0x0C
// In a signed 32-bit integer, such as brxTEdsCamera::Read returns, this value is -1. Comparing the
// two as 32-bit numbers matches, but widening the signed value to 64 bits first makes the
// comparison fail.
#define kEdsValue_NotValid 0xFFFFFFFFu

// ---------------------------------------------------------------------------------------
// Camera commands (EdsSendCommand) and their parameters
#define kEdsCameraCommand_BulbStart 0x00000002
// Ends the exposure that BulbStart opened, so a caller that gives up in between still has to send
// it.
#define kEdsCameraCommand_BulbEnd 0x00000003
#define kEdsCameraCommand_PressShutterButton 0x00000004
#define kEdsCameraCommand_DoEvfAf 0x00000102
#define kEdsCameraCommand_DriveLensEvf 0x00000103

// Lets the button go. A press lasts until this is sent, so it has to follow on failure paths too.
#define kEdsCameraCommand_ShutterButton_OFF 0x00000000
#define kEdsCameraCommand_ShutterButton_Halfway 0x00000001
#define kEdsCameraCommand_ShutterButton_Completely 0x00000003
// The NonAF values are the plain ones with bit 16 added: 0x00010000 | 1 here and 0x00010000 | 3
// below. Completely already contains the halfway bit.
#define kEdsCameraCommand_ShutterButton_Halfway_NonAF 0x00010001
#define kEdsCameraCommand_ShutterButton_Completely_NonAF 0x00010003

#define kEdsCameraCommand_EvfAf_OFF 0
#define kEdsCameraCommand_EvfAf_ON 1

#define kEdsEvfDriveLens_Near1 0x00000001
#define kEdsEvfDriveLens_Near2 0x00000002
#define kEdsEvfDriveLens_Near3 0x00000003
// Bit 15 turns the direction from near to far while the low bits keep the step: 0x8000 | 1 is
// Far1, the opposite of Near1. The step size grows from 1 to 3.
#define kEdsEvfDriveLens_Far1 0x00008001
#define kEdsEvfDriveLens_Far2 0x00008002
#define kEdsEvfDriveLens_Far3 0x00008003

// Status commands (EdsSendStatusCommand)
#define kEdsCameraStatusCommand_UILock 0
// Lock is 0 and unlock is 1, so a flag meaning "locked" must not be passed as the command. Every
// lock needs this call afterwards, also when the work in between fails.
#define kEdsCameraStatusCommand_UIUnLock 1

// Image sources (EdsGetImageInfo, EdsGetImage)
#define kEdsImageSrc_FullView 0

// Target image types (EdsGetImage): 8-bit RGB, three bytes a pixel, rows top down
#define kEdsTargetImageType_RGB 9

// ---------------------------------------------------------------------------------------
// Events
#define kEdsPropertyEvent_All 0x00000100
// The _All values are for registering a handler for a whole group; the handler then receives the
// specific event. The groups use separate ranges: 0x1xx for properties, 0x2xx for objects, 0x3xx
// for camera state.
#define kEdsPropertyEvent_PropertyChanged 0x00000101
// The offered values changed rather than the current one, so a list fetched earlier with
// brxTEdsCamera::Offered is out of date.
#define kEdsPropertyEvent_PropertyDescChanged 0x00000102

#define kEdsObjectEvent_All 0x00000200
#define kEdsObjectEvent_DirItemCreated 0x00000204
// The camera holds a capture for the computer and waits for its transfer; the handler's item goes
// to EdsDownload and then EdsDownloadComplete.
#define kEdsObjectEvent_DirItemRequestTransfer 0x00000208

#define kEdsStateEvent_All 0x00000300
#define kEdsStateEvent_Shutdown 0x00000301

// Event handlers. The library calls them only inside EdsGetEvent, on the caller's thread;
// each returns EDS_ERR_OK. A directory item passed to the object handler belongs to the
// handler, which gives it back with EdsRelease.
typedef EdsError (*EdsPropertyEventHandler)(EdsPropertyEvent inEvent, EdsPropertyID inPropertyID,
                                            EdsUInt32 inParam, EdsVoid *inContext);
// The reference has to be released for events the handler ignores as well, or it leaks; putting it
// into a brxTEdsRef at once covers every return path.
typedef EdsError (*EdsObjectEventHandler)(EdsObjectEvent inEvent, EdsBaseRef inRef, EdsVoid *inContext);
// inContext is the pointer given at registration, so the object behind it has to live as long as
// events can still arrive. No C++ exception may leave a handler, because its caller is a C
// library.
typedef EdsError (*EdsStateEventHandler)(EdsStateEvent inEvent, EdsUInt32 inEventData, EdsVoid *inContext);

// ---------------------------------------------------------------------------------------
// Error codes
// clang-format off
#define EDS_ERR_OK                                         0x00000000UL
// The UL suffix makes these constants 64 bits wide on 64-bit Linux, while EdsError has 32. All the
// values fit into 32 bits, so returning or comparing them loses nothing.
#define EDS_ERR_UNIMPLEMENTED                              0x00000001UL
#define EDS_ERR_INTERNAL_ERROR                             0x00000002UL
#define EDS_ERR_MEM_ALLOC_FAILED                           0x00000003UL
#define EDS_ERR_MEM_FREE_FAILED                            0x00000004UL
#define EDS_ERR_OPERATION_CANCELLED                        0x00000005UL
#define EDS_ERR_INCOMPATIBLE_VERSION                       0x00000006UL
#define EDS_ERR_NOT_SUPPORTED                              0x00000007UL
#define EDS_ERR_UNEXPECTED_EXCEPTION                       0x00000008UL
#define EDS_ERR_PROTECTION_VIOLATION                       0x00000009UL
#define EDS_ERR_MISSING_SUBCOMPONENT                       0x0000000AUL
#define EDS_ERR_SELECTION_UNAVAILABLE                      0x0000000BUL
#define EDS_ERR_FILE_IO_ERROR                              0x00000020UL
#define EDS_ERR_FILE_TOO_MANY_OPEN                         0x00000021UL
#define EDS_ERR_FILE_NOT_FOUND                             0x00000022UL
#define EDS_ERR_FILE_OPEN_ERROR                            0x00000023UL
#define EDS_ERR_FILE_CLOSE_ERROR                           0x00000024UL
#define EDS_ERR_FILE_SEEK_ERROR                            0x00000025UL
#define EDS_ERR_FILE_TELL_ERROR                            0x00000026UL
#define EDS_ERR_FILE_READ_ERROR                            0x00000027UL
#define EDS_ERR_FILE_WRITE_ERROR                           0x00000028UL
#define EDS_ERR_FILE_PERMISSION_ERROR                      0x00000029UL
#define EDS_ERR_FILE_DISK_FULL_ERROR                       0x0000002AUL
#define EDS_ERR_FILE_ALREADY_EXISTS                        0x0000002BUL
#define EDS_ERR_FILE_FORMAT_UNRECOGNIZED                   0x0000002CUL
#define EDS_ERR_FILE_DATA_CORRUPT                          0x0000002DUL
#define EDS_ERR_FILE_NAMING_NA                             0x0000002EUL
#define EDS_ERR_DIR_NOT_FOUND                              0x00000040UL
#define EDS_ERR_DIR_IO_ERROR                               0x00000041UL
#define EDS_ERR_DIR_ENTRY_NOT_FOUND                        0x00000042UL
#define EDS_ERR_DIR_ENTRY_EXISTS                           0x00000043UL
#define EDS_ERR_DIR_NOT_EMPTY                              0x00000044UL
#define EDS_ERR_PROPERTIES_UNAVAILABLE                     0x00000050UL
#define EDS_ERR_PROPERTIES_MISMATCH                        0x00000051UL
#define EDS_ERR_PROPERTIES_NOT_LOADED                      0x00000053UL
#define EDS_ERR_INVALID_PARAMETER                          0x00000060UL
#define EDS_ERR_INVALID_HANDLE                             0x00000061UL
#define EDS_ERR_INVALID_POINTER                            0x00000062UL
#define EDS_ERR_INVALID_INDEX                              0x00000063UL
#define EDS_ERR_INVALID_LENGTH                             0x00000064UL
// brxTEdsCamera also returns this itself when a function slot is null, so the code does not prove
// that the library was called.
#define EDS_ERR_INVALID_FN_POINTER                         0x00000065UL
#define EDS_ERR_INVALID_SORT_FN                            0x00000066UL
#define EDS_ERR_DEVICE_NOT_FOUND                           0x00000080UL
#define EDS_ERR_DEVICE_BUSY                                0x00000081UL
#define EDS_ERR_DEVICE_INVALID                             0x00000082UL
#define EDS_ERR_DEVICE_EMERGENCY                           0x00000083UL
#define EDS_ERR_DEVICE_MEMORY_FULL                         0x00000084UL
#define EDS_ERR_DEVICE_INTERNAL_ERROR                      0x00000085UL
#define EDS_ERR_DEVICE_INVALID_PARAMETER                   0x00000086UL
#define EDS_ERR_DEVICE_NO_DISK                             0x00000087UL
#define EDS_ERR_DEVICE_DISK_ERROR                          0x00000088UL
#define EDS_ERR_DEVICE_CF_GATE_CHANGED                     0x00000089UL
#define EDS_ERR_DEVICE_DIAL_CHANGED                        0x0000008AUL
#define EDS_ERR_DEVICE_NOT_INSTALLED                       0x0000008BUL
#define EDS_ERR_DEVICE_STAY_AWAKE                          0x0000008CUL
#define EDS_ERR_DEVICE_NOT_RELEASED                        0x0000008DUL
#define EDS_ERR_STREAM_IO_ERROR                            0x000000A0UL
#define EDS_ERR_STREAM_NOT_OPEN                            0x000000A1UL
#define EDS_ERR_STREAM_ALREADY_OPEN                        0x000000A2UL
#define EDS_ERR_STREAM_OPEN_ERROR                          0x000000A3UL
#define EDS_ERR_STREAM_CLOSE_ERROR                         0x000000A4UL
#define EDS_ERR_STREAM_SEEK_ERROR                          0x000000A5UL
#define EDS_ERR_STREAM_TELL_ERROR                          0x000000A6UL
#define EDS_ERR_STREAM_READ_ERROR                          0x000000A7UL
#define EDS_ERR_STREAM_WRITE_ERROR                         0x000000A8UL
#define EDS_ERR_STREAM_PERMISSION_ERROR                    0x000000A9UL
#define EDS_ERR_STREAM_COULDNT_BEGIN_THREAD                0x000000AAUL
#define EDS_ERR_STREAM_BAD_OPTIONS                         0x000000ABUL
#define EDS_ERR_STREAM_END_OF_STREAM                       0x000000ACUL
#define EDS_ERR_COMM_PORT_IS_IN_USE                        0x000000C0UL
#define EDS_ERR_COMM_DISCONNECTED                          0x000000C1UL
#define EDS_ERR_COMM_DEVICE_INCOMPATIBLE                   0x000000C2UL
#define EDS_ERR_COMM_BUFFER_FULL                           0x000000C3UL
#define EDS_ERR_COMM_USB_BUS_ERR                           0x000000C4UL
#define EDS_ERR_USB_DEVICE_LOCK_ERROR                      0x000000D0UL
#define EDS_ERR_USB_DEVICE_UNLOCK_ERROR                    0x000000D1UL
#define EDS_ERR_STI_UNKNOWN_ERROR                          0x000000E0UL
#define EDS_ERR_STI_INTERNAL_ERROR                         0x000000E1UL
#define EDS_ERR_STI_DEVICE_CREATE_ERROR                    0x000000E2UL
#define EDS_ERR_STI_DEVICE_RELEASE_ERROR                   0x000000E3UL
#define EDS_ERR_DEVICE_NOT_LAUNCHED                        0x000000E4UL
#define EDS_ERR_ENUM_NA                                    0x000000F0UL
#define EDS_ERR_INVALID_FN_CALL                            0x000000F1UL
#define EDS_ERR_HANDLE_NOT_FOUND                           0x000000F2UL
#define EDS_ERR_INVALID_ID                                 0x000000F3UL
#define EDS_ERR_WAIT_TIMEOUT_ERROR                         0x000000F4UL
// One past the last generic code, 0xF4, and so an upper bound for a range test rather than an
// error to handle.
#define EDS_ERR_LAST_GENERIC_ERROR_PLUS_ONE                0x000000F5UL
// From here to 0x2020 the numbers are those of the PTP response codes, which explains the gaps.
#define EDS_ERR_SESSION_NOT_OPEN                           0x00002003UL
#define EDS_ERR_INVALID_TRANSACTIONID                      0x00002004UL
#define EDS_ERR_INCOMPLETE_TRANSFER                        0x00002007UL
#define EDS_ERR_INVALID_STRAGEID                           0x00002008UL
#define EDS_ERR_DEVICEPROP_NOT_SUPPORTED                   0x0000200AUL
#define EDS_ERR_INVALID_OBJECTFORMATCODE                   0x0000200BUL
#define EDS_ERR_SELF_TEST_FAILED                           0x00002011UL
#define EDS_ERR_PARTIAL_DELETION                           0x00002012UL
#define EDS_ERR_SPECIFICATION_BY_FORMAT_UNSUPPORTED        0x00002014UL
#define EDS_ERR_NO_VALID_OBJECTINFO                        0x00002015UL
#define EDS_ERR_INVALID_CODE_FORMAT                        0x00002016UL
#define EDS_ERR_UNKNOWN_VENDOR_CODE                        0x00002017UL
#define EDS_ERR_CAPTURE_ALREADY_TERMINATED                 0x00002018UL
#define EDS_ERR_INVALID_PARENTOBJECT                       0x0000201AUL
#define EDS_ERR_INVALID_DEVICEPROP_FORMAT                  0x0000201BUL
#define EDS_ERR_INVALID_DEVICEPROP_VALUE                   0x0000201CUL
#define EDS_ERR_SESSION_ALREADY_OPEN                       0x0000201EUL
#define EDS_ERR_TRANSACTION_CANCELLED                      0x0000201FUL
#define EDS_ERR_SPECIFICATION_OF_DESTINATION_UNSUPPORTED   0x00002020UL
#define EDS_ERR_NOT_CAMERA_SUPPORT_SDK_VERSION             0x00002021UL
// The refusals to take a picture share the high byte 0x8D, so (code & 0xFF00) == 0x8D00 recognises
// the group.
#define EDS_ERR_TAKE_PICTURE_AF_NG                         0x00008D01UL
#define EDS_ERR_TAKE_PICTURE_RESERVED                      0x00008D02UL
#define EDS_ERR_TAKE_PICTURE_MIRROR_UP_NG                  0x00008D03UL
#define EDS_ERR_TAKE_PICTURE_SENSOR_CLEANING_NG            0x00008D04UL
#define EDS_ERR_TAKE_PICTURE_SILENCE_NG                    0x00008D05UL
#define EDS_ERR_TAKE_PICTURE_NO_CARD_NG                    0x00008D06UL
#define EDS_ERR_TAKE_PICTURE_CARD_NG                       0x00008D07UL
#define EDS_ERR_TAKE_PICTURE_CARD_PROTECT_NG               0x00008D08UL
#define EDS_ERR_TAKE_PICTURE_MOVIE_CROP_NG                 0x00008D09UL
#define EDS_ERR_TAKE_PICTURE_STROBO_CHARGE_NG              0x00008D0AUL
#define EDS_ERR_UNKNOWN_COMMAND                            0x0000A001UL
#define EDS_ERR_OPERATION_REFUSED                          0x0000A005UL
#define EDS_ERR_LENS_COVER_CLOSE                           0x0000A006UL
#define EDS_ERR_LOW_BATTERY                                0x0000A101UL
#define EDS_ERR_OBJECT_NOTREADY                            0x0000A102UL
#define EDS_ERR_CANNOT_MAKE_OBJECT                         0x0000A104UL
// clang-format on

// ---------------------------------------------------------------------------------------
// Functions. Each has a function type (NAMEProc) for binding by name; a bound address is a
// pointer to it, for example `EdsGetEventProc *FEPEdsGetEvent`.

typedef EdsError EdsInitializeSDKProc(void);
typedef EdsError EdsTerminateSDKProc(void);
// Both return EDS_ERR_OK when the reference was valid.
typedef EdsUInt32 EdsRetainProc(EdsBaseRef inRef);
// Each reference received needs exactly one release. brxTEdsRef does this in its destructor and
// nulls its pointer as it hands the reference over, so a second Reset releases nothing.
typedef EdsUInt32 EdsReleaseProc(EdsBaseRef inRef);

typedef EdsError EdsGetCameraListProc(EdsCameraListRef *outCameraListRef);
typedef EdsError EdsGetChildCountProc(EdsBaseRef inRef, EdsUInt32 *outCount);
// Valid indexes run from 0 to the count from EdsGetChildCount minus 1. The count is unsigned and
// the index signed, so a loop has to convert one of them; a count of 0 means there is nothing to
// fetch.
typedef EdsError EdsGetChildAtIndexProc(EdsBaseRef inRef, EdsInt32 inIndex, EdsBaseRef *outRef);

typedef EdsError EdsOpenSessionProc(EdsCameraRef inCameraRef);
typedef EdsError EdsCloseSessionProc(EdsCameraRef inCameraRef);
// What inParam means depends on the command: PressShutterButton takes a ShutterButton value,
// DriveLensEvf a drive step and DoEvfAf the on or off value.
typedef EdsError EdsSendCommandProc(EdsCameraRef inCameraRef, EdsCameraCommand inCommand, EdsInt32 inParam);
typedef EdsError EdsSendStatusCommandProc(EdsCameraRef inCameraRef, EdsCameraStatusCommand inStatusCommand,
                                          EdsInt32 inParam);

typedef EdsError EdsGetPropertySizeProc(EdsBaseRef inRef, EdsPropertyID inPropertyID, EdsInt32 inParam,
                                        EdsDataType *outDataType, EdsUInt32 *outSize);
// The untyped pointer hides a wrong buffer from the compiler, so inPropertySize has to match the
// memory behind it. Use the same property id and parameter as in the size call.
typedef EdsError EdsGetPropertyDataProc(EdsBaseRef inRef, EdsPropertyID inPropertyID, EdsInt32 inParam,
                                        EdsUInt32 inPropertySize, EdsVoid *outPropertyData);
typedef EdsError EdsSetPropertyDataProc(EdsBaseRef inRef, EdsPropertyID inPropertyID, EdsInt32 inParam,
                                        EdsUInt32 inPropertySize, const EdsVoid *inPropertyData);
typedef EdsError EdsGetPropertyDescProc(EdsBaseRef inRef, EdsPropertyID inPropertyID,
                                        EdsPropertyDesc *outPropertyDesc);

typedef EdsError EdsSetCameraStateEventHandlerProc(EdsCameraRef inCameraRef, EdsStateEvent inEvent,
                                                   EdsStateEventHandler inHandler, EdsVoid *inContext);
typedef EdsError EdsSetPropertyEventHandlerProc(EdsCameraRef inCameraRef, EdsPropertyEvent inEvent,
                                                EdsPropertyEventHandler inHandler, EdsVoid *inContext);
typedef EdsError EdsSetObjectEventHandlerProc(EdsCameraRef inCameraRef, EdsObjectEvent inEvent,
                                              EdsObjectEventHandler inHandler, EdsVoid *inContext);
// Handlers run only inside this call, so it has to be repeated while events are wanted; a thread
// that stops calling it hears of no new captures.
typedef EdsError EdsGetEventProc(void);

// The record goes by value, so its layout is part of the call itself and a mismatch would garble
// the arguments.
typedef EdsError EdsSetCapacityProc(EdsCameraRef inCameraRef, EdsCapacity inCapacity);

typedef EdsError EdsGetDirectoryItemInfoProc(EdsDirectoryItemRef inDirItemRef,
                                             EdsDirectoryItemInfo *outDirItemInfo);
typedef EdsError EdsDownloadProc(EdsDirectoryItemRef inDirItemRef, EdsUInt64 inReadSize,
                                 EdsStreamRef outStream);
// Ends the transfer that EdsDownload made and lets the camera finish with the item, so it follows
// once the data has arrived.
typedef EdsError EdsDownloadCompleteProc(EdsDirectoryItemRef inDirItemRef);

typedef EdsError EdsCreateImageRefProc(EdsStreamRef inStreamRef, EdsImageRef *outImageRef);
typedef EdsError EdsGetImageInfoProc(EdsImageRef inImageRef, EdsImageSource inImageSource,
                                     EdsImageInfo *outImageInfo);
// The output holds three bytes a pixel of inDstSize: 640 x 480 gives 921600 bytes. Source
// rectangle and target size are passed by value.
typedef EdsError EdsGetImageProc(EdsImageRef inImageRef, EdsImageSource inImageSource,
                                 EdsTargetImageType inImageType, EdsRect inSrcRect, EdsSize inDstSize,
                                 EdsStreamRef outStreamRef);

typedef EdsError EdsCreateEvfImageRefProc(EdsStreamRef inStreamRef, EdsEvfImageRef *outEvfImageRef);
// Writes the current live-view frame into the stream that the image reference was created from, so
// the stream is created first and read after this call.
typedef EdsError EdsDownloadEvfImageProc(EdsCameraRef inCameraRef, EdsEvfImageRef inEvfImageRef);

typedef EdsError EdsCreateMemoryStreamProc(EdsUInt64 inBufferSize, EdsStreamRef *outStream);
typedef EdsError EdsGetLengthProc(EdsStreamRef inStreamRef, EdsUInt64 *outLength);
// Points into the stream's own memory, with EdsGetLength giving the number of bytes. Copy the data
// before the stream is released, because the pointer dies with it.
typedef EdsError EdsGetPointerProc(EdsStreamRef inStreamRef, EdsVoid **outPointer);

// Every exported function, in the order the driver binds them: X(name) per function.
#define BRX_EDSDK_FUNCTIONS(X)                                                                               \
    X(EdsInitializeSDK)                                                                                      \
    X(EdsTerminateSDK)                                                                                       \
    X(EdsRetain)                                                                                             \
    X(EdsRelease)                                                                                            \
    X(EdsGetCameraList)                                                                                      \
    X(EdsGetChildCount)                                                                                      \
    X(EdsGetChildAtIndex)                                                                                    \
    X(EdsOpenSession)                                                                                        \
    X(EdsCloseSession)                                                                                       \
    X(EdsSendCommand)                                                                                        \
    X(EdsSendStatusCommand)                                                                                  \
    X(EdsGetPropertySize)                                                                                    \
    X(EdsGetPropertyData)                                                                                    \
    X(EdsSetPropertyData)                                                                                    \
    X(EdsGetPropertyDesc)                                                                                    \
    X(EdsSetCameraStateEventHandler)                                                                         \
    X(EdsSetPropertyEventHandler)                                                                            \
    X(EdsSetObjectEventHandler)                                                                              \
    X(EdsGetEvent)                                                                                           \
    X(EdsSetCapacity)                                                                                        \
    X(EdsGetDirectoryItemInfo)                                                                               \
    X(EdsDownload)                                                                                           \
    X(EdsDownloadComplete)                                                                                   \
    X(EdsCreateImageRef)                                                                                     \
    X(EdsGetImageInfo)                                                                                       \
    X(EdsGetImage)                                                                                           \
    X(EdsCreateEvfImageRef)                                                                                  \
    X(EdsDownloadEvfImage)                                                                                   \
    X(EdsCreateMemoryStream)                                                                                 \
    X(EdsGetLength)                                                                                          \
    X(EdsGetPointer)

// The declarations the library exports (with C linkage).
#define BRX_EDSDK_DECLARE(name) EDSAPI name##Proc name;
// Each row becomes a declaration such as EDSAPI EdsGetEventProc EdsGetEvent; because a function
// type can declare a function. It cannot define one, so the exporting side writes out the
// parameters, and the compiler checks them against the type the driver casts to.
BRX_EDSDK_FUNCTIONS(BRX_EDSDK_DECLARE)
#undef BRX_EDSDK_DECLARE

#ifdef __cplusplus
}
#endif
