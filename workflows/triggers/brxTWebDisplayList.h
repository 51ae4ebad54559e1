#pragma once

class QListWidget;

// The editing rules of the web trigger's shown-action list: no duplicates, and it never
// becomes empty (the first available action comes back).
class brxTWebDisplayList
{
public:
    brxTWebDisplayList(QListWidget &AAvailable, QListWidget &ADisplay) : FAvailable(AAvailable), FDisplay(ADisplay) {}

    void Add();
    void Remove();
    void Clear();
    void MoveUp();
    void MoveDown();

private:
    void AddFirstAvailable();
    void Exchange(int ARow, int AOther);

    QListWidget &FAvailable;
    QListWidget &FDisplay;
};
