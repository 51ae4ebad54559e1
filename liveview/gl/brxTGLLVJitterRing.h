#pragma once

// The five-frame ring of the GPU display's jitter average. The display writes each frame
// into the ring texture that Advance names; once five frames have been written after a
// reset the average is ready and stays so until the next reset.
class brxTGLLVJitterRing
{
public:
    static constexpr int Size = 5;

    int Index() const { return FIndex; }
    bool Ready() const { return FReady; }

    void Reset()
    {
        FIndex = -1;
        FReady = false;
    }
    // The ring texture (0..Size - 1) the next frame goes into.
    int Advance()
    {
        if (FIndex == Size - 1)
            FIndex = -1;
        ++FIndex;
        if (FIndex == Size - 1)
            FReady = true;
        return FIndex;
    }

private:
    int FIndex = -1;
    bool FReady = false;
};
