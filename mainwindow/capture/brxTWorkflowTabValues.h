#pragma once

#include <QString>

// What the filing of captures reads from the workflow tabs and gives back to them: the
// subfolder boxes, the counts that end a focus stack, a burst, an HDR series and a
// time-lapse, the HDR list's selection, the time-lapse bar and the long exposure's
// shutter speed. The main window keeps one; the workflow tabs keep it in step with their
// controls (names in brackets).
struct brxTWorkflowTabValues
{
    // read by the filing
    bool FFSSubfolders = false;    // cbFSSubfolders
    bool FFSExportZerene = false;  // cbFSExportZerene, "Auto-export to Zerene Stacker"
    int FFSSlices = 0;             // seFSSlices
    bool FBurstSubfolders = false; // cbBurstSubfolders
    int FBurstShootingNum = 0;     // tbBurstShootingNum's position
    bool FPulseSubfolders = false; // cbPulseSubfolders
    bool FTLSubfolders = false;    // cbTLSubfolders
    bool FTLHDR = false;           // cbTLHDR, "Chain HDR"
    bool FHDRSubfolders = false;   // cbHDRSubfolders
    int FHDRCount = 0;             // the number of exposures in lbHDRShoot
    bool FLVImageSave = false;     // cbLVIimageSave, "Save on capture" (software viewer)
    bool FGLImageSaveOnCapture = false; // ImageSaveOnCapture of the GPU settings panel

    // written by the filing
    int FHDRItemIndex = -1;        // lbHDRShoot's selected exposure
    int FTLPosition = 0;           // pbTL
    QString FLEShutterSpeed;       // edtLEShutterSpeed
};
