#include "camera/nikon/brxTNikonLiveView.h"

#include "camera/core/brxTCommand.h"
#include "camera/nikon/brxNikonTypes.h"
#include "camera/nikon/brxTNikon.h"

const brxTNikonLiveView::TRow brxTNikonLiveView::Rows[] = {
    {QLatin1String("LIVEVIEW_DISABLE"), &brxTNikonLiveView::Disable},
};

bool brxTNikonLiveView::Execute(brxTCommand &ACmd)
{
    return TRow::Run(*this, Rows, ACmd);
}

void brxTNikonLiveView::Disable(brxTCommand &ACmd)
{
    FDriver.SetInLiveViewMovieMode(false);
    const brxTMaidClient &maid = FDriver.Maid();
    RefObj &source = FDriver.Source();
    if (!brxNikonTypes::IsZBody(FDriver.Body())) {
        const quint32 off = 0;
        ACmd.SetErrorCode(maid.Set(source, brxMaidCap_LiveViewState, brxMaidData_Unsigned, &off));
        return;
    }
    quint32 state = 0;
    const qint32 rc = maid.Get(source, brxMaidCap_LiveViewState, brxMaidData_Unsigned, &state);
    ACmd.SetErrorCode(rc);
    if (rc == brxMaidResult_Success && state == 3) {
        const quint32 off = 0;
        ACmd.SetErrorCode(maid.Set(source, brxMaidCap_LiveViewState, brxMaidData_Unsigned, &off));
    }
}
