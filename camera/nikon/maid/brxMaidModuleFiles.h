#pragma once

// Which camera module file drives which Nikon bodies. The driver picks the file of the
// connected body from this table; the simulated module reads it to know the family its
// file serves, and the build stages one copy per body folder from it.

#include <array>
#include <string_view>

struct brxMaidModuleFile
{
    static constexpr std::size_t MaxBodies = 5;
    // Where the older variant of a file lives, below the body's folder.
    static constexpr std::string_view OldFolder = "Old";

    std::string_view FFile;
    // Whether an older variant of the file exists in the body folder's OldFolder.
    bool FHasOld;
    // Display names of the bodies; unused places are empty.
    std::array<std::string_view, MaxBodies> FBodies;
};

inline constexpr brxMaidModuleFile brxMaidModuleFiles[] = {
    {"Type0001.md3", false, {"Nikon D3", "Nikon D3S", "Nikon D300", "Nikon D300S", "Nikon D700"}},
    {"Type0002.md3", false, {"Nikon D3X"}},
    {"Type0003.md3", false, {"Nikon D90", "Nikon D5000"}},
    {"Type0004.md3", false, {"Nikon D7000"}},
    {"Type0005.md3", false, {"Nikon D5100"}},
    {"Type0006.md3", false, {"Nikon D800", "Nikon D800E"}},
    {"Type0007.md3", false, {"Nikon D4"}},
    {"Type0008.md3", false, {"Nikon D600", "Nikon D610"}},
    {"Type0009.md3", false, {"Nikon D5200"}},
    {"Type0010.md3", false, {"Nikon D7100"}},
    {"Type0011.md3", false, {"Nikon D5300"}},
    {"Type0012.md3", false, {"Nikon Df"}},
    {"Type0013.md3", false, {"Nikon D4S"}},
    {"Type0014.md3", false, {"Nikon D810", "Nikon D810A"}},
    {"Type0015.md3", false, {"Nikon D750"}},
    {"Type0016.md3", false, {"Nikon D5500", "Nikon D5600"}},
    {"Type0017.md3", false, {"Nikon D7200"}},
    {"Type0018.md3", false, {"Nikon D5"}},
    {"Type0019.md3", false, {"Nikon 1V3"}},
    {"Type0020.md3", false, {"Nikon D500"}},
    {"Type0021.md3", false, {"Nikon D7500"}},
    {"Type0022.md3", false, {"Nikon D850"}},
    {"Type0023.md3", false, {"Nikon Z7"}},
    {"Type0024.md3", false, {"Nikon Z6"}},
    {"Type0025.md3", false, {"Nikon Z50"}},
    {"Type0026.md3", false, {"Nikon D780"}},
    {"Type0027.md3", false, {"Nikon D6"}},
    {"Type0028.md3", false, {"Nikon Z5"}},
    {"Type0029.md3", false, {"Nikon Z6II", "Nikon Z7II"}},
    {"D40_Mod.md3", true, {"Nikon D40", "Nikon D40X", "Nikon D60"}},
    {"D80_Mod.md3", true, {"Nikon D80"}},
    {"D200_Mod.md3", true, {"Nikon D200"}},
};

// The row whose bodies include the display name ABody; null for any other name.
constexpr const brxMaidModuleFile *brxMaidModuleFileOf(std::string_view ABody)
{
    for (const brxMaidModuleFile &row : brxMaidModuleFiles)
        for (std::string_view body : row.FBodies)
            if (!body.empty() && body == ABody)
                return &row;
    return nullptr;
}

// The row of the file AFile; null for any other name.
constexpr const brxMaidModuleFile *brxMaidModuleFileNamed(std::string_view AFile)
{
    for (const brxMaidModuleFile &row : brxMaidModuleFiles)
        if (row.FFile == AFile)
            return &row;
    return nullptr;
}
