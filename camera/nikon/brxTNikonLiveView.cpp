/*
 * Turns live-view command words into reads and writes of capabilities on the camera's source
 * object, with the outcome left in the command. Enable asks whether live view is refused, switches
 * it on in the way the body's series needs, and records in the driver whether it is movie live
 * view, a mark that Disable clears. ImageGet reads a frame into a buffer kept between calls,
 * splits it at the body's header size, and hands the header to brxTNikonFrameHeader. The buffer,
 * its size and the header size are set up by the first frame; a later frame that does not fit
 * makes the buffer grow. FocusPaddingSet stores the wait that FocusDriveSet observes after a drive
 * step.
 */
#include "camera/nikon/brxTNikonLiveView.h"

#include "camera/core/brxCamFeatures.h"
#include "camera/core/brxTCamEventData.h"
#include "camera/core/brxTCommand.h"
#include "camera/nikon/brxNikonPickLists.h"
#include "camera/nikon/brxNikonTypes.h"
#include "camera/nikon/brxTNikon.h"
#include "camera/nikon/brxTNikonFrameHeader.h"
#include "camera/nikon/maid/brxMaidLiveView.h"
#include "camera/stackshot/brxTRailClock.h"

#include <algorithm>
#include <iterator>
#include <limits>

namespace {

// The bodies that need their live-view mode set before live view.
constexpr std::uint32_t FeatureLiveViewMode = 1;

// The states of capability brxMaidCap_LiveViewState.
constexpr quint32 LiveViewOff = 0;
// Written to switch on the bodies outside the Z series; a Z body gets ZLiveViewOn instead.
constexpr quint32 LiveViewOn = 1;
constexpr quint32 ZLiveViewOn = 3;
// The one state from which Enable switches a Z body on; Disable acts on ZLiveViewOn alone.
constexpr quint32 ZIdle = 4;
// The selector's choice of movie live view.
constexpr quint32 MovieLiveView = 1;

// The bodies besides the Z series whose selector tells movie from photo live view.
constexpr brxTBody SelectorBodies[] = {
    brxNikon1V3,  brxNikonD4,    brxNikonD4S,  brxNikonD5,    brxNikonD500,  brxNikonD6,
    brxNikonD600, brxNikonD610,  brxNikonD750, brxNikonD780,  brxNikonD800,  brxNikonD800E,
    brxNikonD810, brxNikonD810A, brxNikonD850, brxNikonD7100, brxNikonD7200, brxNikonD7500};

// The bodies whose exposure preview is a capability of its own.
constexpr brxTBody ExposurePreviewZBodies[] = {brxNikonZ6, brxNikonZ6II, brxNikonZ7, brxNikonZ7II};

// Takes the array by reference so that its length N is deduced; a pointer to the first element
// would not compile.
template <std::size_t N> bool Among(const brxTBody (&ABodies)[N], brxTBody ABody)
{
    return std::find(std::begin(ABodies), std::end(ABodies), ABody) != std::end(ABodies);
}

} // namespace

// A new word needs a row here and a handler that takes the command; Execute finds the handler
// through this table alone.
const brxTNikonLiveView::TRow brxTNikonLiveView::Rows[] = {
    {QLatin1String("LIVEVIEW_ENABLE"), &brxTNikonLiveView::Enable},
    {QLatin1String("LIVEVIEW_DISABLE"), &brxTNikonLiveView::Disable},
    {QLatin1String("LIVEVIEWIMAGE_GET"), &brxTNikonLiveView::ImageGet},
    {QLatin1String("LIVEVIEWCONTRASTAFAREA_SET"), &brxTNikonLiveView::ContrastAFAreaSet},
    {QLatin1String("LIVEVIEWCONTRASTAF_START"), &brxTNikonLiveView::ContrastAFStart},
    {QLatin1String("LIVEVIEWFOCUSSTEP_SET"), &brxTNikonLiveView::FocusStepSet},
    {QLatin1String("LIVEVIEWFOCUSDRIVE_SET"), &brxTNikonLiveView::FocusDriveSet},
    {QLatin1String("LIVEVIEWFOCUSPADDING_SET"), &brxTNikonLiveView::FocusPaddingSet},
    {QLatin1String("LIVEVIEWDOFPREVIEW_SET"), &brxTNikonLiveView::DOFPreviewSet},
    {QLatin1String("LIVEVIEWZOOMLIST_GET"), &brxTNikonLiveView::ZoomListGet},
    {QLatin1String("LIVEVIEWZOOM_SET"), &brxTNikonLiveView::ZoomSet},
    {QLatin1String("LIVEVIEWEXPOSUREPREVIEW_SET"), &brxTNikonLiveView::ExposurePreviewSet},
    {QLatin1String("LIVEVIEWIMAGESIZE_SET"), &brxTNikonLiveView::ImageSizeSet},
};

brxTNikonLiveView::brxTNikonLiveView(brxTNikon &ADriver) : FDriver(ADriver)
{}

bool brxTNikonLiveView::Execute(brxTCommand &ACmd)
{
    return TRow::Run(*this, Rows, ACmd);
}

// Hands the module the address of the by-value parameter, which lives for the length of the call.
// The module's result comes back unchanged, and the caller puts it into the command.
qint32 brxTNikonLiveView::SetUnsigned(quint32 ACap, quint32 AValue)
{
    return FDriver.Maid().Set(FDriver.Source(), ACap, brxMaidData_Unsigned, &AValue);
}

const brxMaidLiveViewBody *brxTNikonLiveView::LiveViewBody() const
{
    // The body's name in Latin-1 is the key of the lookup. The view borrows the bytes of this
    // local, so it has to stay a named variable until the lookup has returned. The answer can be
    // null, which ImageGet tests.
    const QByteArray name = ConvertBodyToString(FDriver.Body()).toLatin1();
    return brxMaidLiveViewOf(std::string_view(name.constData(), std::size_t(name.size())));
}

// ---------------------------------------------------------------------------------------
// On and off

bool brxTNikonLiveView::SelectorGet(brxTCommand &ACmd)
{
    NkMAIDEnumLONG selector{};
    // A failed read leaves its code in the command and FResValInt as it was, so callers must look
    // at the returned bool before they use the selector.
    const qint32 rc =
        FDriver.Maid().Get(FDriver.Source(), brxMaidCap_LiveViewSelector, brxMaidData_Enum, &selector);
    ACmd.SetErrorCode(rc);
    if (rc != brxMaidResult_Success)
        return false;
    ACmd.FResValInt = static_cast<qint32>(selector.ulValue);
    return true;
}

// The steps run in a fixed order: refusal, live-view mode, current state, switching on, selector.
// Each step that runs replaces the error code of the one before, so the command ends with the code
// of the last step reached.
void brxTNikonLiveView::Enable(brxTCommand &ACmd)
{
    const brxTMaidClient &maid = FDriver.Maid();
    RefObj &source = FDriver.Source();
    // Used only after live view has been switched on. Selector 1 gives movie mode and FResValBool
    // true, any other value gives false for both. If the selector cannot be read, the driver's
    // movie mark stays as it was and the command carries that read's code.
    const auto readSelector = [&] {
        if (!SelectorGet(ACmd))
            return;
        const bool movie = static_cast<quint32>(ACmd.FResValInt) == MovieLiveView;
        FDriver.SetInLiveViewMovieMode(movie);
        ACmd.FResValBool = movie;
    };

    quint32 refused = 0;
    const qint32 prohibit = maid.Get(source, brxMaidCap_LiveViewProhibit, brxMaidData_Unsigned, &refused);
    ACmd.SetErrorCode(prohibit);
    // Only a successful read with a nonzero answer stops here. A body that fails this read goes
    // on, and its code is replaced by the later steps.
    if (prohibit == brxMaidResult_Success && refused != 0) {
        // Busy: the camera thread tries again.
        ACmd.SetErrorCode(brxTCommand::NikonBusyCode);
        return;
    }
    if (CamHasFeature(brxNikon, FDriver.Body(), FeatureLiveViewMode)) {
        const qint32 rc = SetUnsigned(brxMaidCap_LiveViewMode, 1);
        ACmd.SetErrorCode(rc);
        if (rc != brxMaidResult_Success)
            return;
    }
    quint32 state = LiveViewOff;
    // The read's code stands wherever the state makes the method return without a write; otherwise
    // the write's code takes its place.
    ACmd.SetErrorCode(maid.Get(source, brxMaidCap_LiveViewState, brxMaidData_Unsigned, &state));
    if (brxNikonTypes::IsZBody(FDriver.Body())) {
        // A Z body in state 3 is on already and one in another state than 4 is not ready, so both
        // return without a write.
        if (state != ZIdle)
            return;
        const qint32 rc = SetUnsigned(brxMaidCap_LiveViewState, ZLiveViewOn);
        ACmd.SetErrorCode(rc);
        if (rc == brxMaidResult_Success)
            readSelector();
        return;
    }
    if (state != LiveViewOff)
        return; // on already
    const qint32 rc = SetUnsigned(brxMaidCap_LiveViewState, LiveViewOn);
    ACmd.SetErrorCode(rc);
    if (rc != brxMaidResult_Success)
        return;
    // Bodies outside the list answer true once they are on, without a selector read and without a
    // change to the driver's movie mark.
    if (Among(SelectorBodies, FDriver.Body()))
        readSelector();
    else
        ACmd.FResValBool = true;
}

void brxTNikonLiveView::Disable(brxTCommand &ACmd)
{
    // Cleared before the camera is asked, and so also when the camera then fails the command; from
    // here on the properties use their photo capabilities again.
    FDriver.SetInLiveViewMovieMode(false);
    if (!brxNikonTypes::IsZBody(FDriver.Body())) {
        ACmd.SetErrorCode(SetUnsigned(brxMaidCap_LiveViewState, LiveViewOff));
        return;
    }
    quint32 state = 0;
    const qint32 rc =
        FDriver.Maid().Get(FDriver.Source(), brxMaidCap_LiveViewState, brxMaidData_Unsigned, &state);
    ACmd.SetErrorCode(rc);
    // A Z body gets the write only from state 3. In state 4, for example, nothing is sent and the
    // command ends with the successful code of the read.
    if (rc == brxMaidResult_Success && state == ZLiveViewOn)
        ACmd.SetErrorCode(SetUnsigned(brxMaidCap_LiveViewState, LiveViewOff));
}

// ---------------------------------------------------------------------------------------
// Frames

bool brxTNikonLiveView::SizeFrameBuffer()
{
    // With no data pointer in the record, this read asks for the frame's dimensions and not for
    // its bytes.
    NkMAIDArray size{};
    if (FDriver.Maid().Get(FDriver.Source(), brxMaidCap_LiveViewImage, brxMaidData_Array, &size) !=
        brxMaidResult_Success)
        return false;
    // Counted in 64 bits, since elements times bytes can pass 32 bits, and an element size of 0
    // counts as 1. 600000 elements of size 0 give 600000 bytes; 2000000000 elements of 2 bytes
    // give 4000000000, which is over the qint32 limit and refused.
    const qint64 bytes = qint64(size.ulElements) * std::max<qint64>(1, size.wPhysicalBytes);
    if (bytes <= 0 || bytes > std::numeric_limits<qint32>::max())
        return false;
    // Stored only after the checks, so a refused size leaves the former record, size and buffer
    // usable.
    FLiveViewMAIDArray = size;
    // The buffer never shrinks: after 500000 bytes, an answer of 300000 keeps 500000. The first
    // call starts from -1 and takes the camera's figure.
    FLiveViewDataSize = std::max<qint32>(FLiveViewDataSize, qint32(bytes));
    FBuffer.resize(std::size_t(FLiveViewDataSize));
    return true;
}

void brxTNikonLiveView::ImageGet(brxTCommand &ACmd)
{
    const brxMaidLiveViewBody *body = LiveViewBody();
    const brxMaidLiveViewLayout *layout = body ? brxMaidLiveViewLayoutNamed(body->FLayout) : nullptr;
    // A body without live view has no frame to size.
    if (!layout) {
        ACmd.SetErrorCode(ErrImageSizeGet);
        return;
    }
    // A negative size marks that no frame has been sized yet. Once sizing succeeds it stays
    // positive, so this block, and with it the header size, is not run again.
    if (FLiveViewDataSize < 0) {
        if (!SizeFrameBuffer()) {
            ACmd.SetErrorCode(ErrImageSizeGet);
            return;
        }
        LiveViewHeadersize = body->FHeaderSize;
    }
    // The module writes no more than the buffer holds; a frame that needs more (a larger
    // image size was chosen) makes the driver ask for the size again and grow the buffer.
    const auto read = [this] {
        // The record still describes the last frame, so capacity and pointer are set anew before
        // each read. A buffer of 500000 bytes with 2-byte elements offers 250000 elements. The
        // pointer is taken here because growing the buffer can move it.
        const qint64 unit = std::max<qint64>(1, FLiveViewMAIDArray.wPhysicalBytes);
        FLiveViewMAIDArray.ulElements = quint32(FLiveViewDataSize / unit);
        FLiveViewMAIDArray.pData = FBuffer.data();
        return FDriver.Maid().GetArray(FDriver.Source(), brxMaidCap_LiveViewImage, brxMaidData_Array,
                                       &FLiveViewMAIDArray);
    };
    qint32 rc = read();
    // One retry only. If sizing fails, or the second read is still too small, rc is not a success
    // and the command ends with ErrImageGet.
    if (rc == brxMaidResult_BufferSize && SizeFrameBuffer())
        rc = read();
    // The record outlives this call, and its pointer would dangle once a resize moves the buffer.
    FLiveViewMAIDArray.pData = nullptr;
    const qint64 length =
        qint64(FLiveViewMAIDArray.ulElements) * std::max<qint64>(1, FLiveViewMAIDArray.wPhysicalBytes);
    // The lower bound keeps the split below within the frame: with a header of 400 bytes, 399
    // bytes are refused and 400 give an empty JPEG. The upper bound keeps the view inside the
    // buffer.
    if (rc != brxMaidResult_Success || length > FLiveViewDataSize || length < LiveViewHeadersize) {
        ACmd.SetErrorCode(ErrImageGet);
        return;
    }
    // The view only borrows the buffer, which the next frame overwrites; whatever leaves this
    // method is therefore copied with toByteArray.
    const QByteArrayView frame(FBuffer.data(), length);
    // A parameter of 1 also raises the undivided frame, header included, before it is split.
    if (ACmd.FParamValInt == 1) {
        brxTCamEventData data;
        data.FEventValStream = frame.toByteArray();
        FDriver.Raise(QStringLiteral("DEBUG_SAVE_GETLIVEVIEWIMAGE_DATA"), &data);
    }
    brxTCamLiveViewImage &image = ACmd.FLiveViewImage;
    image.FImageJpegStream = frame.sliced(LiveViewHeadersize).toByteArray();
    // Decode has to come first, because placing the AF frame uses the sizes it puts into the
    // image.
    brxTNikonFrameHeader::Decode(frame.first(LiveViewHeadersize), *layout, image);
    brxTNikonFrameHeader::PlaceAFFrame(image);
    ACmd.SetErrorCode(0);
}

// ---------------------------------------------------------------------------------------
// Controls

void brxTNikonLiveView::ContrastAFAreaSet(brxTCommand &ACmd)
{
    // The point goes to the camera as given; nothing here scales it from JPEG coordinates.
    const brxMaidPoint point{ACmd.FParamValPoint.x(), ACmd.FParamValPoint.y()};
    ACmd.SetErrorCode(
        FDriver.Maid().Set(FDriver.Source(), brxMaidCap_ContrastAFArea, brxMaidData_Point, &point));
}

void brxTNikonLiveView::ContrastAFStart(brxTCommand &ACmd)
{
    ACmd.SetErrorCode(SetUnsigned(brxMaidCap_ContrastAFStart, 0));
}

void brxTNikonLiveView::FocusStepSet(brxTCommand &ACmd)
{
    // The range is read first so that its bounds and step count go back as the camera gave them,
    // with only the value changed.
    brxMaidRange step{};
    const qint32 rc = FDriver.Maid().Get(FDriver.Source(), brxMaidCap_FocusStep, brxMaidData_Range, &step);
    ACmd.SetErrorCode(rc);
    if (rc != brxMaidResult_Success)
        return;
    step.lfValue = ACmd.FParamValDouble;
    ACmd.SetErrorCode(FDriver.Maid().Set(FDriver.Source(), brxMaidCap_FocusStep, brxMaidData_Range, &step));
}

void brxTNikonLiveView::FocusDriveSet(brxTCommand &ACmd)
{
    // The code is stored before the wait, and the wait follows a refused step too. It holds the
    // calling thread for the padding in milliseconds.
    ACmd.SetErrorCode(SetUnsigned(brxMaidCap_FocusDrive, static_cast<quint32>(ACmd.FParamValInt)));
    // The lens needs its time before the next step or frame.
    FDriver.Clock().SleepMs(FFocusPadding);
}

void brxTNikonLiveView::FocusPaddingSet(brxTCommand &ACmd)
{
    // A negative padding becomes 0, so FocusDriveSet never sleeps for a negative time.
    FFocusPadding = std::max(0, ACmd.FParamValInt);
    ACmd.SetErrorCode(0);
}

void brxTNikonLiveView::DOFPreviewSet(brxTCommand &)
{}

void brxTNikonLiveView::ZoomListGet(brxTCommand &ACmd)
{
    ACmd.FResValList = brxNikonPickLists::LiveViewZoom(FDriver.Body());
    // The camera is not asked for its current zoom; the answer is the first position.
    ACmd.FResValInt = 0;
    ACmd.SetErrorCode(0);
}

void brxTNikonLiveView::ZoomSet(brxTCommand &ACmd)
{
    // The parameter is a position in the same list that ZoomListGet hands out. It is checked
    // before list.at, which must not be called out of range: in a list of 5, position 4 is looked
    // up and 5 is refused. A text without a zoom value is refused as well.
    const QStringList list = brxNikonPickLists::LiveViewZoom(FDriver.Body());
    const std::optional<quint32> step = ACmd.FParamValInt >= 0 && ACmd.FParamValInt < list.size()
                                            ? brxNikonPickLists::ZoomValueFromList(list.at(ACmd.FParamValInt))
                                            : std::nullopt;
    // A position the body's list does not have sends nothing.
    if (!step) {
        ACmd.SetErrorCode(brxMaidResult_ValueOutOfBounds);
        return;
    }
    const quint32 cap =
        brxNikonTypes::IsZBody(FDriver.Body()) ? brxMaidCap_LiveViewZoomZ : brxMaidCap_LiveViewZoom;
    // Read before the write so that the other fields of the record return unchanged; a failed read
    // sends nothing.
    NkMAIDEnumLONG zoom{};
    const qint32 rc = FDriver.Maid().Get(FDriver.Source(), cap, brxMaidData_Enum, &zoom);
    ACmd.SetErrorCode(rc);
    if (rc != brxMaidResult_Success)
        return;
    zoom.ulValue = *step;
    ACmd.SetErrorCode(FDriver.Maid().Set(FDriver.Source(), cap, brxMaidData_Enum, &zoom));
}

void brxTNikonLiveView::ExposurePreviewSet(brxTCommand &ACmd)
{
    const quint32 cap = Among(ExposurePreviewZBodies, FDriver.Body()) ? brxMaidCap_ExposurePreviewZ
                                                                      : brxMaidCap_ExposurePreview;
    // Unlike the zoom, this record is sent without a read before it; everything but the value is
    // zero.
    NkMAIDEnumLONG preview{};
    preview.ulValue = static_cast<quint32>(ACmd.FParamValInt);
    ACmd.SetErrorCode(FDriver.Maid().Set(FDriver.Source(), cap, brxMaidData_Enum, &preview));
}

void brxTNikonLiveView::ImageSizeSet(brxTCommand &ACmd)
{
    NkMAIDEnumLONG size{};
    if (FDriver.Maid().Get(FDriver.Source(), brxMaidCap_LiveViewImageSize, brxMaidData_Enum, &size) !=
        brxMaidResult_Success)
        return;
    // The frame buffer is left alone here. If the new size gives larger frames, the next ImageGet
    // meets the buffer-size result and grows it.
    size.ulValue = static_cast<quint32>(ACmd.FParamValInt);
    ACmd.SetErrorCode(
        FDriver.Maid().Set(FDriver.Source(), brxMaidCap_LiveViewImageSize, brxMaidData_Enum, &size));
}
