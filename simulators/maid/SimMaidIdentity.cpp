/*
 * Works out from the library's path alone which body the module plays, and whether its file may
 * drive that body. The folder names give the body and the modules folder; the module-file table
 * then decides on the file name.
 */
#include "simulators/maid/SimMaidIdentity.h"

#include "camera/nikon/maid/brxMaidModuleFiles.h"
#include "simulators/rig/SimRigLibraryPath.h"

#include <algorithm>

namespace {

std::string NameOf(const std::string &AFolder)
{
    // AFolder ends with "/".
    const std::string bare = AFolder.substr(0, AFolder.size() - 1);
    const std::size_t slash = bare.rfind('/');
    return slash == std::string::npos ? bare : bare.substr(slash + 1);
}

std::string ParentOf(const std::string &AFolder)
{
    return SimRigFolderOf(AFolder.substr(0, AFolder.size() - 1));
}

} // namespace

SimMaidIdentity SimMaidIdentity::Of(const std::string &ALibraryPath)
{
    SimMaidIdentity identity;
    const std::string folder = SimRigFolderOf(ALibraryPath);
    const std::string file = ALibraryPath.substr(folder.size());
    // Without a folder there is no body to name, so the identity stays empty and serves none.
    if (folder.empty())
        return identity;
    std::string bodyFolder = folder;
    const bool old = NameOf(folder) == brxMaidModuleFile::OldFolder;
    if (old)
        bodyFolder = ParentOf(folder);
    identity.FBody = NameOf(bodyFolder);
    identity.FFile = old ? std::string(brxMaidModuleFile::OldFolder) + '/' + file : file;
    identity.FModulesFolder = ParentOf(bodyFolder);

    const brxMaidModuleFile *row = brxMaidModuleFileNamed(file);
    // All three must hold: the file name is in the table, its family has an old variant if it sits
    // in the old folder, and the family lists this body.
    identity.FServesBody =
        row && (!old || row->FHasOld) &&
        std::find(row->FBodies.begin(), row->FBodies.end(), identity.FBody) != row->FBodies.end();
    return identity;
}
