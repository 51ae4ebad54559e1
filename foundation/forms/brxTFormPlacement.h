#pragma once

#include <QString>

#include <optional>

// Where a window keeps its position and size between runs: values of the settings key
// named after the window ("frmAboutLeft", "frmAboutTop", ...). Which values a window keeps
// and their defaults come from one table, so a new window adds a row, not code. The main
// window is not in it: the settings object keeps its values.
//
// Left, Top, Width and Height are the window's client area in screen pixels.
struct brxTFormPlacementValues
{
    int FLeft = 0;
    int FTop = 0;
    std::optional<int> FWidth; // kept only by windows whose size the user chooses
    std::optional<int> FHeight;
    std::optional<bool> FMaximized; // kept only by windows that can be maximised
};

class brxTFormPlacement
{
public:
    // ARootKey: the registry file as brxTRegistry takes it (empty: the user's own);
    // AKey: the settings key ("\Software\<short name>").
    brxTFormPlacement(QString ARootKey, QString AKey);

    // The table row of a window: which values it keeps and their defaults. Nothing for a
    // window that keeps no placement.
    static std::optional<brxTFormPlacementValues> Defaults(const QString &AFormName);

    // The stored values of a window, each missing one (or one of another type) taking its
    // default; nothing when the window has no row or the key cannot be opened.
    std::optional<brxTFormPlacementValues> Read(const QString &AFormName) const;
    // Writes the values the window keeps (AValues' others are ignored); false when the
    // window has no row or the values could not be stored. Values are never deleted.
    bool Write(const QString &AFormName, const brxTFormPlacementValues &AValues) const;

private:
    QString FRootKey;
    QString FKey;
};
