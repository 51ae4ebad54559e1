#include "tests/liveview/motion/MotionFrames.h"

#include "camera/core/TThreadJpeg.h"
#include "simulators/rig/SimRigJpeg.h"
#include "simulators/rig/SimRigScene.h"
#include "simulators/rig/SimRigView.h"

#include <QRect>

namespace vtest {

QImage SceneFrame(int ACounter)
{
    SimRigView view;
    view.FCounter = ACounter;
    const std::vector<std::uint8_t> jpeg = SimRigJpeg::Encode(SimRigScene::Instance().Render(view, 960, 640), 75);
    TThreadJpeg decoder;
    decoder.LoadFromData(QByteArray(reinterpret_cast<const char *>(jpeg.data()), qsizetype(jpeg.size())));
    return decoder.Bitmap();
}

QRect CounterArea()
{
    // Three digits at most, drawn 53 pixels high in a box on the lower-right corner.
    return QRect(760, 540, 200, 100);
}

} // namespace vtest
