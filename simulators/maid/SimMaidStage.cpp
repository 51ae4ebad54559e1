// Lays the built module out as the program expects its camera modules: one copy per
// body folder under the modules folder, named as that body's module file, and the older
// variants in each such body's "Old" folder.
//
//   SimMaidStage <built module> <modules folder>

#include "camera/nikon/maid/brxMaidModuleFiles.h"

#include <filesystem>
#include <iostream>
#include <string>

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::cerr << "usage: SimMaidStage <built module> <modules folder>\n";
        return 2;
    }
    namespace fs = std::filesystem;
    const fs::path built = argv[1];
    const fs::path modules = argv[2];
    try {
        for (const brxMaidModuleFile &row : brxMaidModuleFiles) {
            for (const std::string_view body : row.FBodies) {
                if (body.empty())
                    continue;
                const fs::path folder = modules / std::string(body);
                fs::create_directories(folder);
                fs::copy_file(built, folder / std::string(row.FFile), fs::copy_options::overwrite_existing);
                if (row.FHasOld) {
                    const fs::path old = folder / std::string(brxMaidModuleFile::OldFolder);
                    fs::create_directories(old);
                    fs::copy_file(built, old / std::string(row.FFile), fs::copy_options::overwrite_existing);
                }
            }
        }
    } catch (const fs::filesystem_error &e) {
        std::cerr << "SimMaidStage: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
