#pragma once

#include <functional>
#include <memory>

// A restartable one-shot timer of a viewer layer (the image layer's quality restore, later
// the overlays' hide and sample timers). Layers take it as a replaceable part so tests can
// fire it without waiting.
class brxTLayerTimer
{
public:
    virtual ~brxTLayerTimer() = default;

    // (Re)starts the countdown; a running countdown starts over.
    virtual void Start(int AIntervalMs) = 0;
    virtual void Stop() = 0;
    virtual bool Active() const = 0;

    // Called once when the countdown ends.
    void SetOnTimer(std::function<void()> AOnTimer) { FOnTimer = std::move(AOnTimer); }

protected:
    void Fire()
    {
        if (FOnTimer)
            FOnTimer();
    }

private:
    std::function<void()> FOnTimer;
};

// Puts ATimer into ASlot (a layer's timer) and has it call AOnTimer; a null timer leaves
// the slot as it is.
inline void InstallLayerTimer(std::unique_ptr<brxTLayerTimer> &ASlot, std::unique_ptr<brxTLayerTimer> ATimer,
                              std::function<void()> AOnTimer)
{
    if (!ATimer)
        return;
    ASlot = std::move(ATimer);
    ASlot->SetOnTimer(std::move(AOnTimer));
}
