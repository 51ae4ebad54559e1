#pragma once

#include <QPointer>
#include <QWidget>

class QListWidget;
class QPrintPreviewWidget;
class QPrinter;
class brxTReport;

// The preview control: the pages of a prepared report, with an outline of the pages
// beside them (121 pixels wide), page navigation and zoom. The pages are painted through
// the report's one painting path, as they print.
class brxTReportPreview : public QWidget
{
    Q_OBJECT

public:
    static constexpr int OutlineWidth = 121;

    explicit brxTReportPreview(QWidget *AParent = nullptr);

    // The report shown (not owned); none clears the preview.
    void SetReport(brxTReport *AReport);
    brxTReport *Report() const { return FReport; }
    // Runs the report's first pass and shows its pages; false (ErrorText on the report)
    // when the report cannot be prepared, and the preview then shows no pages.
    bool ShowReport();
    // Paints the pages again from the prepared report (after printing, for example).
    void Refresh();

    int PageCount() const;
    int PageNo() const; // 1-based; 0 without pages
    void SetPageNo(int APage);
    void First();
    void Prior();
    void Next();
    void Last();

    double Zoom() const; // 1 is 100 %
    void SetZoom(double AZoom);
    void ZoomWholePage();
    bool IsWholePage() const;

    // While locked the preview takes no input; a lock held around printing keeps the
    // user from moving the preview under the printer. Locks count.
    void Lock();
    void Unlock();
    bool IsLocked() const { return FLockCount > 0; }

    // Releases the lock when it goes out of scope, on every path.
    class TLock
    {
    public:
        explicit TLock(brxTReportPreview &APreview) : FPreview(&APreview) { APreview.Lock(); }
        ~TLock()
        {
            if (FPreview)
                FPreview->Unlock();
        }
        TLock(const TLock &) = delete;
        TLock &operator=(const TLock &) = delete;

    private:
        QPointer<brxTReportPreview> FPreview;
    };

    QPrintPreviewWidget *Pages() const { return FPages; }
    QListWidget *Outline() const { return FOutline; }

Q_SIGNALS:
    void PageChanged(int APage);

private:
    void CreatePages();
    bool HasPagesToPaint() const;
    void PaintPages(QPrinter *APrinter);
    void FillOutline();
    void SyncOutline();

    QListWidget *FOutline;
    QPrintPreviewWidget *FPages;
    QPointer<brxTReport> FReport;
    int FLockCount = 0;
    int FLastPage = 0;
};
