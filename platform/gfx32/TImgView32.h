#pragma once

#include "platform/gfx32/TCustomImage32.h"

// The layered view the program's picture viewers are built on. Its scroll bars are never
// shown here (the viewers pan and zoom by themselves), so its viewport is the whole
// client area.
class TImgView32 : public TCustomImage32
{
    Q_OBJECT

public:
    explicit TImgView32(QWidget *AParent = nullptr);
};
