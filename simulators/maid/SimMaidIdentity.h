#pragma once

#include <string>

// What the module file tells about itself from where it sits: Modules/<body>/<file>, or
// Modules/<body>/Old/<file> for an older variant. It plays the body of its folder, and
// only when its file's family drives that body.
struct SimMaidIdentity
{
    std::string FBody;          // the body folder's name, a display name such as "Nikon D850"
    std::string FFile;          // relative to the body folder: "Type0022.md3", "Old/D40_Mod.md3"
    std::string FModulesFolder; // the folder holding the body folders, with a trailing "/"
    bool FServesBody = false;   // the file's family includes the body

    static SimMaidIdentity Of(const std::string &ALibraryPath);
};
