#pragma once

// A control that paints itself in the theme's colours. It registers with the skin manager
// (BRXTsSkinManager::RegisterClient) and is redrawn through this interface after every
// skin change, after the colour profile and the forms are up to date. Each control decides
// what redrawing means for it (a repaint, new colours for an embedded tree, ...).
class brxTSkinClient
{
public:
    virtual ~brxTSkinClient() = default;

    virtual void AfterSkinChange() = 0;
};
