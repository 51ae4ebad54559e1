/*
 * Hands the parent widget on to TCustomImage32, adding no setup itself.
 */
#include "platform/gfx32/TImgView32.h"

TImgView32::TImgView32(QWidget *AParent) : TCustomImage32(AParent)
{}
