/*
 * Paints a horizontal strip of cells, one per row of the data link's window, and turns mouse, key,
 * wheel, scrubber and playback input into moves of the dataset cursor. Input handlers mostly just
 * move the cursor; DataChange then brings the scrubber and histogram cache into line and asks for
 * a repaint, and DoPaintBuffer sizes the window, fetches its pictures and draws each cell through
 * PaintCell and DrawItem. Cell indexes count from 0 within the window, dataset rows count from 0,
 * and record numbers and playback marks count from 1. FBOFSnap is shared by mouse, arrow keys and
 * wheel, and stands for a position one step past the last row.
 */
#include "catalogue/views/brxTDBThumbStrip.h"

#include "camera/core/TThreadJpeg.h"
#include "catalogue/histogram/brxTHistogram.h"
#include "platform/gfx32/brxTLanczosResampler.h"
#include "catalogue/views/brxTMonitorMetrics.h"
#include "catalogue/views/brxTSteadyClock.h"
#include "catalogue/views/brxTThumbStripKeywords.h"
#include "foundation/delphi/DelphiMath.h"
#include "foundation/skin/BRXTsSkinManager.h"
#include "foundation/utils/brxUtils.h"
#include "platform/dataset/brxTDataSet.h"

#include <QAbstractSlider>
#include <QKeyEvent>
#include <QWheelEvent>


namespace {

constexpr int TemplateTop = 8;    // where the first template item starts
constexpr int ItemGap = 5;        // between one item's end and the next one's start
constexpr int TextMargin = 4;     // left and right of a text line
constexpr int WrapMargin = 20;    // the text wraps at the cell width less this
constexpr int CurrentBarHeight = 3;
constexpr int RangeLines = 3;
constexpr int FlagLines = 4;
constexpr int FlagInset = 20;
constexpr int HistogramHeight = 50;
constexpr int HistogramInset = 16; // the picture is the cell width less this
constexpr int HistogramSlot = 60;  // the picture is centred in a slot this high
constexpr int ThumbnailBottomGap = 8;

// A stored thumbnail: JPEG through TurboJPEG, anything else through Qt's readers.
QImage DecodePicture(const QByteArray &ABytes)
{
    // FF D8 is the marker every JPEG stream starts with. A JPEG that fails to decode yields a null
    // image and is not tried again with Qt's readers.
    if (ABytes.startsWith("\xFF\xD8")) {
        TThreadJpeg jpeg;
        if (jpeg.LoadFromData(ABytes))
            return jpeg.Bitmap();
        return {};
    }
    return QImage::fromData(ABytes);
}

} // namespace

// One cell of a paint: where it lies, which row it shows and in which colours.
struct brxTDBThumbStrip::TCell
{
    int FIndex = 0;
    int FLeft = 0;
    int FRight = 0;
    int FBottom = 0;
    int FRow = -1; // dataset row, -1 for a cell after the last row
    QRgb FBackground = 0;
    QRgb FText = 0;
};

brxTDBThumbStrip::brxTDBThumbStrip(QWidget *AOwner, TClock AClock)
    : TPaintBox32(AOwner), FClock(AClock ? std::move(AClock) : TClock(brxTSteadyClock::NowMs))
{
    resize(100, height());
    // A tab stop that takes the focus when clicked, and the arrow keys with it.
    setFocusPolicy(Qt::StrongFocus);
    // Single shot, so one accepted wheel turn gives one WheelStep, and the running timer doubles
    // as the flag that a step is pending.
    FMouseWheelTimer.setSingleShot(true);
    FMouseWheelTimer.setInterval(WheelDelayMs);
    connect(&FMouseWheelTimer, &QTimer::timeout, this, &brxTDBThumbStrip::WheelStep);
    SetNavCycleTimer(std::make_unique<brxTQtStepTimer>());
    SetNavCycleFPS(8);
    connect(&FDataLink, &brxTDataLink::DataChange, this, &brxTDBThumbStrip::DataChange);
    FDataLink.SetFieldName(QStringLiteral("THUMB"));
    QFont font = this->font();
    font.setFamily(QStringLiteral("Segoe UI"));
    setFont(font);
}

brxTDBThumbStrip::~brxTDBThumbStrip()
{
    // Both timers call back into this object, so they are stopped before its members go; clearing
    // the skin manager afterwards takes this client off its list.
    FMouseWheelTimer.stop();
    FNavCycleTimer->Stop();
    SetSkinManager(nullptr);
}

int brxTDBThumbStrip::CellWidthForPixelsPerInch(int APixelsPerInch)
{
    // The cell keeps its base width until the scaled value exceeds it. At 96 pixels per inch the
    // factor is 57/96, which gives 69, so 116 is used; at 192 it is 115/96, which gives 139.
    return std::max(BaseCellWidth,
                    delphi::MulDiv(BaseCellWidth, int(delphi::Trunc(APixelsPerInch * 0.6)), 96));
}

int brxTDBThumbStrip::FontPointSizeForPixelsPerInch(int APixelsPerInch)
{
    // The point size falls as density rises, since points already grow with the pixels per inch.
    // At 96 the term is Trunc(1.4) = 1 and the size 9 - 1 = 8; at 192 it is Trunc(2.4) = 2, giving
    // 7; at 240 it is 2 again, and the further step below leaves 5.
    int size = 9 - int(delphi::Trunc(APixelsPerInch / 96.0 + 0.4));
    if (APixelsPerInch > 200)
        size -= 2;
    return size;
}

// --- properties -----------------------------------------------------------------------------

BRXTsSkinManager *brxTDBThumbStrip::SkinManager() const
{
    return FSkinManager;
}

void brxTDBThumbStrip::SetSkinManager(BRXTsSkinManager *AManager)
{
    if (FSkinManager == AManager)
        return;
    // The old manager must drop this client before the pointer is overwritten, or it would keep a
    // registration nobody could remove. FSkinManager is a QPointer, so a manager destroyed earlier
    // reads as null here.
    if (FSkinManager)
        FSkinManager->UnRegisterClient(this);
    FSkinManager = AManager;
    if (AManager)
        AManager->RegisterClient(this);
    ReDraw();
}

bool brxTDBThumbStrip::HasSkinManager() const
{
    return FSkinManager || BRXTsSkinManager::DefaultManager();
}

brxTThumbStripColors brxTDBThumbStrip::Colors() const
{
    // The strip's own manager wins over the default one. With neither, plain default colours are
    // returned, though DoPaintBuffer does not draw in that case.
    BRXTsSkinManager *manager = FSkinManager ? FSkinManager.data() : BRXTsSkinManager::DefaultManager();
    return manager ? brxTThumbStripColors::FromSkin(*manager) : brxTThumbStripColors();
}

void brxTDBThumbStrip::SetTemplate(const QStringList &ATemplate)
{
    FTemplate = ATemplate;
    ReDraw();
}

QAbstractSlider *brxTDBThumbStrip::Scrubber() const
{
    return FScrubber;
}

void brxTDBThumbStrip::SetScrubber(QAbstractSlider *AScrubber)
{
    // Drops each connection from the old slider to this strip, so its later moves no longer shift
    // the cursor.
    if (FScrubber)
        disconnect(FScrubber, nullptr, this, nullptr);
    FScrubber = AScrubber;
    if (AScrubber)
        connect(AScrubber, &QAbstractSlider::valueChanged, this, &brxTDBThumbStrip::ScrubberChanged);
}

void brxTDBThumbStrip::SetNavCycleTimer(std::unique_ptr<brxTStepTimer> ATimer)
{
    // The old timer is stopped before it is replaced, so playback ends here and has to be started
    // again. ATimer must not be null, because it is used at once to install the step callback.
    if (FNavCycleTimer)
        FNavCycleTimer->Stop();
    FNavCycleTimer = std::move(ATimer);
    FNavCycleTimer->SetOnStep([this] { NavCycleTick(); });
}

void brxTDBThumbStrip::SetNavCycleInterval(int AValue)
{
    // Changes the step time alone: FNavCycleFPS, which the text lines are given, keeps its value.
    // A running playback picks the new interval up when NavCycleTick next starts the timer.
    FNavCycleInterval = std::max(1, AValue);
}

void brxTDBThumbStrip::SetNavCycleFPS(int AValue)
{
    FNavCycleFPS = std::max(1, AValue);
    // 8 frames per second give 125 ms and 30 give 33 ms. Above 1000 the division truncates to 0,
    // which SetNavCycleInterval raises to 1.
    SetNavCycleInterval(int(delphi::Trunc(1000.0 / FNavCycleFPS)));
    ReDraw();
}

void brxTDBThumbStrip::ReDraw()
{
    Invalidate();
}

brxTDataSet *brxTDBThumbStrip::ActiveDataSet() const
{
    // Null while the link is inactive, so callers test this one result instead of checking link
    // and dataset separately.
    return FDataLink.Active() ? FDataLink.DataSet() : nullptr;
}

// --- data -----------------------------------------------------------------------------------

void brxTDBThumbStrip::DataChange()
{
    if (!FDataLink.HasField() || !HasSkinManager()) {
        ReDraw();
        return;
    }
    brxTDataSet *dataSet = FDataLink.DataSet();
    FCurrentIndex = FDataLink.ActiveRecord();
    if (FScrubber) {
        // Setting the range or the value can emit valueChanged. The flag makes ScrubberChanged
        // ignore those signals, which would otherwise move the cursor a second time.
        FChangingScrubber = true;
        FScrubber->setMinimum(1);
        FScrubber->setMaximum(dataSet->RecordCount());
        FScrubber->setValue(dataSet->RecNo());
        // Read back from the slider, which may have clamped the value, so that the next drag is
        // measured from where the slider really stands.
        FLastScrubberPos = FScrubber->value();
        FChangingScrubber = false;
    }
    // A new first row means another query: its pictures start afresh.
    if (dataSet->RecNo() == 1) {
        // The comparison is made just while the cursor is on the first record, as its value is
        // then at hand. A query whose first row has the same capture time keeps the cache, which
        // is still keyed by file.
        const QDateTime first = dataSet->Value(QStringLiteral("EXIF_CAPTURED")).toDateTime();
        if (first != FLastFirstRecordExifCaptured) {
            FHistCache.Clear();
            FLastFirstRecordExifCaptured = first;
        }
    }
    ReDraw();
}

void brxTDBThumbStrip::SetCurrentIndex(int AValue)
{
    brxTDataSet *dataSet = ActiveDataSet();
    if (!HasSkinManager() || !FDataLink.HasField() || !dataSet || dataSet->IsEmpty() || AValue < 0 ||
        AValue > dataSet->RecordCount() - 1)
        return;
    // The row the cell shows; the cell after the last whole one scrolls the window by one.
    const int row = FDataLink.FirstRow() + AValue;
    // AValue was checked against the record count as a window index; this checks the row it leads
    // to. With the window starting at row 10 and 12 rows in all, index 3 passes the first test but
    // gives row 13 and is refused.
    if (row >= dataSet->RecordCount() || AValue == FCurrentIndex)
        return;
    FCurrentIndex = AValue;
    dataSet->DisableControls();
    // MoveBy takes a distance: from current row 11 to target row 13 it is 2. The move is bracketed
    // by DisableControls and EnableControls so that linked controls are not updated in the middle
    // of it.
    dataSet->MoveBy(row - dataSet->CurrentRow());
    dataSet->EnableControls();
    ReDraw();
}

QString brxTDBThumbStrip::HistogramKey(int ARow) const
{
    brxTDataSet *dataSet = FDataLink.DataSet();
    return dataSet->Value(ARow, QStringLiteral("SRC_PATH")).toString() +
           dataSet->Value(ARow, QStringLiteral("SRC_FILE_NAME")).toString();
}

void brxTDBThumbStrip::ClearSingleHistCache()
{
    brxTDataSet *dataSet = ActiveDataSet();
    if (!dataSet || dataSet->IsEmpty())
        return;
    // The picture stays in the cache and is merely marked. DoPaintBuffer sees the mark and fetches
    // the histogram text again, then DrawHistogram takes the mark and rebuilds the picture.
    FHistCache.MarkRedo(HistogramKey(dataSet->CurrentRow()));
}

// --- painting -------------------------------------------------------------------------------

void brxTDBThumbStrip::DoPaintBuffer()
{
    brxTDataSet *dataSet = ActiveDataSet();
    // Leaves before anything is drawn when there is nothing to show, while a row is being edited,
    // or while the buffer is just measuring.
    if (!HasSkinManager() || !dataSet || FDataLink.Editing() || Buffer().MeasuringMode())
        return;
    TBitmap32 &buffer = Buffer();
    const brxTThumbStripColors colors = Colors();
    FPixelsPerInch = brxTMonitorMetrics::PixelsPerInch(this);
    FCellWidth = CellWidthForPixelsPerInch(FPixelsPerInch);
    const TRect clip = buffer.BoundsRect();
    if (dataSet->IsEmpty()) {
        buffer.FillRectS(clip, colors.FBackground);
        return;
    }
    // The window holds the whole cells; the cell the edge cuts shows no row.
    const int n = clip.Right / FCellWidth;
    // The window size must be set before the active record is read and the pictures are fetched,
    // since both depend on which rows the window holds. A strip narrower than one cell still gets
    // a window of one row.
    FDataLink.SetBufferCount(std::max(1, n));
    FVisibleCells = n;
    FCurrentIndex = FDataLink.ActiveRecord();
    // The pictures of the window in one statement each: the thumbnails, and the histograms
    // whose pictures are not held.
    FDataLink.FetchWindowBlobs(DataField());
    if (FTemplate.contains(QStringLiteral("Histogram"))) {
        QVector<int> rows;
        // Redo marks are looked at here but not taken, so that DrawHistogram still finds them.
        // Rows whose picture is already held are left out of the fetch.
        for (int i = 0; i < FDataLink.RecordCount(); ++i) {
            const int row = FDataLink.WindowRow(i);
            const QString file = HistogramKey(row);
            if (!FHistCache.Find(file) || FHistCache.Redo().contains(file))
                rows << row;
        }
        dataSet->FetchBlobs(QStringLiteral("HISTOGRAM"), rows);
    }

    buffer.Font() = font();
    buffer.Font().setPointSize(FontPointSizeForPixelsPerInch(FPixelsPerInch));
    for (int i = 0; i <= n; ++i) {
        TCell cell;
        cell.FIndex = i;
        cell.FLeft = i * FCellWidth;
        // When the width is an exact multiple of the cell width there is no cut cell: at 464 with
        // cells of 116, index 4 starts at the right edge and the loop ends. The first cell is
        // drawn however narrow the strip is.
        if (i > 0 && cell.FLeft >= buffer.Width())
            break;
        cell.FRight = cell.FLeft + FCellWidth;
        cell.FBottom = clip.Bottom;
        cell.FRow = FDataLink.WindowRow(i);
        cell.FBackground = colors.FBackground;
        cell.FText = i == FCurrentIndex ? colors.FCurrent : colors.FText;
        buffer.FillRectS({cell.FLeft, 0, cell.FRight, cell.FBottom}, cell.FBackground);
        if (cell.FRow < 0)
            continue;
        // The three marks share the top edge and are painted in this order, so later ones cover
        // earlier ones. Inside a playback range the range bar hides the current bar, which has the
        // same height, and the current row is then told by its text colour.
        if (i == FCurrentIndex)
            buffer.FillRectS({cell.FLeft, 0, cell.FRight, CurrentBarHeight}, colors.FCurrent);
        const int recNo = cell.FRow + 1;
        // Equal marks mean that there is no range, hence the strict comparison of begin and end.
        // Both ends are included: marks 3 and 5 colour records 3, 4 and 5.
        if (FNavCycleBegin < FNavCycleEnd && FNavCycleBegin <= recNo && recNo <= FNavCycleEnd)
            buffer.FillRectS({cell.FLeft, 0, cell.FRight, RangeLines}, colors.FRange);
        if (dataSet->Value(cell.FRow, QStringLiteral("FLAG")).toInt() == 1)
            buffer.FillRectS({cell.FLeft + FlagInset, 0, cell.FRight - FlagInset, FlagLines}, colors.FFlag);
        // Nothing a cell draws reaches into its neighbours.
        buffer.SetClipRect({cell.FLeft, 0, cell.FRight, cell.FBottom});
        PaintCell(buffer, cell);
        buffer.SetClipRect(clip);
    }
}

void brxTDBThumbStrip::PaintCell(TBitmap32 &ABuffer, const TCell &ACell)
{
    brxTDataSet *dataSet = FDataLink.DataSet();
    // A row without a file name gets its background and marks but no template items.
    if (dataSet->Value(ACell.FRow, QStringLiteral("SRC_FILE_NAME")).isNull())
        return;
    int y = TemplateTop;
    // End of the last item that was drawn. An item that draws nothing leaves it alone, so the
    // following item takes the same place instead of leaving a hole.
    std::optional<int> lastEnd;
    for (const QString &line : std::as_const(FTemplate)) {
        if (const std::optional<int> end = DrawItem(ABuffer, ACell, line, y))
            lastEnd = end;
        // With cells of 116, a thumbnail at 8 ends at 116, a histogram then starts at 121 and ends
        // at 171, and text follows at 176. If nothing has been drawn yet, the next item starts at
        // ItemGap rather than TemplateTop.
        y = lastEnd ? *lastEnd + ItemGap : ItemGap;
    }
}

std::optional<int> brxTDBThumbStrip::DrawItem(TBitmap32 &ABuffer, const TCell &ACell, const QString &ALine, int AY)
{
    const brxTThumbStripKeywords::TKeyword *keyword = brxTThumbStripKeywords::Find(ALine);
    if (!keyword)
        return std::nullopt;
    switch (keyword->FKind) {
    case brxTThumbStripKeywords::Thumbnail:
        return DrawThumbnail(ABuffer, ACell, AY);
    case brxTThumbStripKeywords::Histogram:
        return DrawHistogram(ABuffer, ACell, AY);
    case brxTThumbStripKeywords::Text:
        break;
    }
    brxTDataSet *dataSet = FDataLink.DataSet();
    brxTThumbStripKeywords::TRow row;
    // The function holds a reference to ACell, so it is valid just during this call; keyword->Text
    // uses it below to read the columns it needs.
    row.FValue = [dataSet, &ACell](const QString &AColumn) { return dataSet->Value(ACell.FRow, AColumn); };
    row.FRecNo = ACell.FRow + 1;
    row.FFramesPerSecond = FNavCycleFPS;
    return DrawText(ABuffer, ACell, keyword->Text(row), keyword->FLines, AY);
}

std::optional<int> brxTDBThumbStrip::DrawThumbnail(TBitmap32 &ABuffer, const TCell &ACell, int AY)
{
    // A picture that cannot be decoded is left out; the cell goes on without it.
    const QImage picture = DecodePicture(FDataLink.DataSet()->Value(ACell.FRow, DataField()).toByteArray());
    if (picture.isNull())
        return std::nullopt;
    // Stored pictures are scaled by the same factor as the cell. At a cell width of 139 the factor
    // is about 1.198, so a picture of 100 by 75 becomes 119 by 89; at the base width it is drawn
    // without resampling.
    const float scale = float(FCellWidth) / BaseCellWidth;
    const int width = int(delphi::Trunc(double(picture.width() * scale)));
    const int height = int(delphi::Trunc(double(picture.height() * scale)));
    if (width <= 0 || height <= 0)
        return std::nullopt;
    TBitmap32 bitmap;
    bitmap.Assign(picture.size() == QSize(width, height)
                      ? picture
                      : brxTLanczosResampler::Resample(picture.convertToFormat(QImage::Format_RGB32),
                                                       QSize(width, height)));
    if (bitmap.Empty())
        return std::nullopt;
    ABuffer.Draw(ACell.FLeft + HalfDifference(FCellWidth, width), AY + HalfDifference(FCellWidth, height), bitmap);
    // The thumbnail takes a square slot as high as the cell is wide, whatever its own height, so
    // the items below line up across cells.
    return AY + FCellWidth - ThumbnailBottomGap;
}

int brxTDBThumbStrip::DrawHistogram(TBitmap32 &ABuffer, const TCell &ACell, int AY)
{
    brxTDataSet *dataSet = FDataLink.DataSet();
    const QString file = HistogramKey(ACell.FRow);
    const QSize size(FCellWidth - HistogramInset, HistogramHeight);
    // TakeRedo comes first so that a marked file is rebuilt even though a picture is held. The
    // size is compared as well, because the key does not contain it and a change of monitor
    // density changes the cell width.
    const QImage *cached = FHistCache.TakeRedo(file) ? nullptr : FHistCache.Find(file);
    if (!cached || cached->size() != size) {
        // Starts out transparent, so text that cannot be read leaves an empty picture that is
        // cached like any other.
        QImage picture(size, QImage::Format_ARGB32);
        picture.fill(Qt::transparent);
        brxTHistogram histogram;
        histogram.SetRawText(dataSet->Value(ACell.FRow, QStringLiteral("HISTOGRAM")).toByteArray());
        // Text that does not read as a histogram draws nothing, and is not read again.
        if (histogram.UncompileRaw())
            histogram.Get(brxTHistogram::ChannelLuminance, size.height() - 1, ACell.FText, ACell.FBackground, true,
                          true, 1, picture);
        FHistCache.Put(file, picture);
        // Looked up again because the earlier pointer may be null or may refer to the picture just
        // replaced.
        cached = FHistCache.Find(file);
    }
    TBitmap32 bitmap;
    bitmap.Assign(*cached);
    bitmap.SetDrawMode(TDrawMode::dmBlend);
    ABuffer.Draw(ACell.FLeft + HalfDifference(FCellWidth, size.width()), AY + HalfDifference(HistogramSlot, size.height()),
                 bitmap);
    // The picture is centred in a slot of 60, so it covers AY + 5 to AY + 55. Reporting 50 and
    // letting PaintCell add its gap of 5 puts the next item right below it.
    return AY + HistogramHeight;
}

int brxTDBThumbStrip::DrawText(TBitmap32 &ABuffer, const TCell &ACell, const QString &AText, int ALines, int AY)
{
    const QFontMetrics metrics(ABuffer.Font());
    const int lineHeight = ABuffer.TextHeight(QStringLiteral("A"));
    const int lineWidth = FCellWidth - 2 * TextMargin;
    // Two lines at the most are drawn, and no line is narrower than a pixel per character:
    // a longer text need not be measured beyond that.
    const QStringList lines = WrapTextToWidth(metrics, AText.left(4 * FCellWidth), FCellWidth - WrapMargin);
    const int drawn = std::min<int>(2, int(lines.size()));
    for (int k = 0; k < drawn; ++k) {
        const int left = ACell.FLeft + TextMargin + HalfDifference(lineWidth, ABuffer.TextWidth(lines[k]));
        ABuffer.RenderText(left, AY + lineHeight * k, lines[k], 1, ACell.FText);
    }
    // Blank text takes no line height, so the next item moves up to just ItemGap further down.
    if (AText.trimmed().isEmpty())
        return AY;
    // A fixed line count reserves its height even when fewer lines were drawn, which keeps later
    // items level between cells; AllDrawn uses the height of the drawn lines.
    return AY + lineHeight * (ALines == brxTThumbStripKeywords::AllDrawn ? drawn : ALines);
}

// --- input ------------------------------------------------------------------------------------

void brxTDBThumbStrip::mousePressEvent(QMouseEvent *AEvent)
{
    TPaintBox32::mousePressEvent(AEvent);
    if (AEvent->button() != Qt::LeftButton || FCellWidth == 0)
        return;
    // A click on a cell leaves the past-the-end position, even when the cell's row is already
    // current.
    FBOFSnap = false;
    SetCurrentIndex(int(AEvent->position().x()) / FCellWidth);
}

void brxTDBThumbStrip::keyPressEvent(QKeyEvent *AEvent)
{
    brxTDataSet *dataSet = ActiveDataSet();
    if (!dataSet) {
        TPaintBox32::keyPressEvent(AEvent);
        return;
    }
    switch (AEvent->key()) {
    case Qt::Key_PageUp: dataSet->MoveBy(-FDataLink.BufferCount()); break;
    case Qt::Key_PageDown: dataSet->MoveBy(FDataLink.BufferCount()); break;
    case Qt::Key_Home: dataSet->First(); break;
    case Qt::Key_End: dataSet->Last(); break;
    case Qt::Key_Delete: {
        // Deletion is refused unless a connected slot sets this to true. The dataset is fetched
        // again afterwards, since the slot may have closed it.
        bool allow = false;
        Q_EMIT OnDelete(this, allow);
        if (allow && ActiveDataSet())
            ActiveDataSet()->Delete();
        break;
    }
    case Qt::Key_Left: Left(); break;
    case Qt::Key_Right: Right(); break;
    // Other keys go to the base class and are not accepted here, so they keep their usual
    // handling.
    default: TPaintBox32::keyPressEvent(AEvent); return;
    }
    AEvent->accept();
}

void brxTDBThumbStrip::Left()
{
    brxTDataSet *dataSet = ActiveDataSet();
    if (!dataSet || dataSet->IsEmpty())
        return;
    if (!FEOFSnappable) {
        dataSet->Prior();
        return;
    }
    // The strip stands past the end while the cursor is still on the last row, so stepping back
    // returns to that row without moving the dataset.
    if (FBOFSnap) {
        Q_EMIT OnWheelPastEOF(this);
        Q_EMIT OnWheelNormal(this);
        FBOFSnap = false;
        return;
    }
    dataSet->Prior();
    Q_EMIT OnWheelNormal(this);
}

void brxTDBThumbStrip::Right()
{
    brxTDataSet *dataSet = ActiveDataSet();
    if (!dataSet || dataSet->IsEmpty())
        return;
    if (!FEOFSnappable) {
        dataSet->Next();
        return;
    }
    // On the last row the cursor stays put and FBOFSnap records the extra step; Left or a wheel
    // turn with a negative delta undoes it.
    if (dataSet->RecNo() == dataSet->RecordCount()) {
        Q_EMIT OnWheelPastEOF(this);
        FBOFSnap = true;
        return;
    }
    dataSet->Next();
    Q_EMIT OnWheelNormal(this);
}

void brxTDBThumbStrip::wheelEvent(QWheelEvent *AEvent)
{
    // Limits wheel scrolling to one row per delay, however fast the turns arrive.
    if (FMouseWheelTimer.isActive()) {
        AEvent->ignore();
        return;
    }
    AEvent->accept();
    const int delta = AEvent->angleDelta().y();
    if (!FEOFSnappable) {
        FMouseWheelNext = delta > 0;
        FMouseWheelTimer.start();
        return;
    }
    brxTDataSet *dataSet = ActiveDataSet();
    // In past-the-end mode a negative delta acts like Left and a positive one like Right, but an
    // actual row move waits for the timer. Entering or leaving the past-the-end position happens
    // at once and starts no timer.
    if (delta < 0) {
        if (FBOFSnap) {
            FBOFSnap = false;
            FMouseWheelNext = false;
            Q_EMIT OnWheelPastEOF(this);
            Q_EMIT OnWheelNormal(this);
            return;
        }
        FMouseWheelNext = false;
        Q_EMIT OnWheelNormal(this);
        FMouseWheelTimer.start();
    } else if (delta > 0) {
        if (dataSet && dataSet->RecNo() == dataSet->RecordCount()) {
            Q_EMIT OnWheelPastEOF(this);
            FBOFSnap = true;
            return;
        }
        FMouseWheelNext = true;
        Q_EMIT OnWheelNormal(this);
        FMouseWheelTimer.start();
    }
}

void brxTDBThumbStrip::WheelStep()
{
    // Asked for anew because the dataset may have closed during the delay.
    brxTDataSet *dataSet = ActiveDataSet();
    if (!dataSet)
        return;
    if (FMouseWheelNext)
        dataSet->Next();
    else
        dataSet->Prior();
}

void brxTDBThumbStrip::focusInEvent(QFocusEvent *AEvent)
{
    TPaintBox32::focusInEvent(AEvent);
    ReDraw();
}

void brxTDBThumbStrip::focusOutEvent(QFocusEvent *AEvent)
{
    TPaintBox32::focusOutEvent(AEvent);
    ReDraw();
}

void brxTDBThumbStrip::ScrubberChanged(int APosition)
{
    if (FChangingScrubber)
        return;
    // The slider position is turned into a relative move: from 5 to 9 the cursor goes 4 rows
    // forward.
    if (brxTDataSet *dataSet = ActiveDataSet())
        dataSet->MoveBy(APosition - FLastScrubberPos);
    FLastScrubberPos = APosition;
}

// --- playback ---------------------------------------------------------------------------------

void brxTDBThumbStrip::NavCycleStart()
{
    brxTDataSet *dataSet = ActiveDataSet();
    if (!dataSet || FNavCycleEnd < FNavCycleBegin)
        return;
    // The end mark lies one past the last record; NavCycleTick stops at the record count anyway,
    // so the last row is still shown. The marks stay set, and the whole strip is then painted as a
    // range.
    if (FNavCycleEnd == FNavCycleBegin) { // no range: the whole strip
        FNavCycleBegin = 1;
        FNavCycleEnd = dataSet->RecordCount() + 1;
    }
    // Going to the first row makes the start independent of where the cursor was; begin mark 4
    // then needs a move of 3.
    dataSet->First();
    dataSet->MoveBy(FNavCycleBegin - 1);
    FNavCycleCurrent = FNavCycleBegin;
    FNavCycleTimeBegin = FClock();
    FNavCycleTimer->Start(FNavCycleInterval);
}

void brxTDBThumbStrip::NavCycleStop()
{
    FNavCycleTimer->Stop();
}

void brxTDBThumbStrip::NavCycleTick()
{
    // The timer is stopped during the step and started again after it, so slow row changes or
    // slots lengthen the frame time instead of piling up steps.
    FNavCycleTimer->Stop();
    brxTDataSet *dataSet = ActiveDataSet();
    const int next = FNavCycleCurrent + 1;
    if (!dataSet || next > dataSet->RecordCount() || next > FNavCycleEnd) {
        // Looping starts again from the begin mark. Without a dataset looping is impossible, so
        // playback is reported complete.
        if (FNavCycleLoop && dataSet)
            NavCycleStart();
        else
            Q_EMIT OnNavCycleComplete(this);
    } else {
        FNavCycleCurrent = next;
        dataSet->Next();
        Q_EMIT OnNavCycleEvent(this, FNavCycleBegin, FNavCycleCurrent, FNavCycleEnd,
                               double(FClock() - FNavCycleTimeBegin));
        FNavCycleTimer->Start(FNavCycleInterval);
    }
    // Taken after the event, so the milliseconds passed to the next OnNavCycleEvent run from the
    // end of this step.
    FNavCycleTimeBegin = FClock();
}

void brxTDBThumbStrip::NavMarkBegin()
{
    // Sets one mark without checking the other. A begin mark after the end mark shows no range,
    // and NavCycleStart then does nothing.
    if (brxTDataSet *dataSet = ActiveDataSet())
        FNavCycleBegin = dataSet->RecNo();
    ReDraw();
}

void brxTDBThumbStrip::NavMarkEnd()
{
    if (brxTDataSet *dataSet = ActiveDataSet())
        FNavCycleEnd = dataSet->RecNo();
    ReDraw();
}

void brxTDBThumbStrip::NavMarkVeryEnd()
{
    if (brxTDataSet *dataSet = ActiveDataSet())
        FNavCycleEnd = dataSet->RecordCount();
    ReDraw();
}

void brxTDBThumbStrip::NavMarkClear()
{
    // Equal marks stand for no range, so the next NavCycleStart plays the whole strip.
    FNavCycleBegin = 1;
    FNavCycleEnd = 1;
    ReDraw();
}
