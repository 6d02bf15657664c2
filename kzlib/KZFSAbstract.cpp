/*
 * Gives every file system a recursive listing built only from its own listFiles and
 * listDirectories, recursing into each sub-folder in listed order.
 */
#include "kzlib/KZFSAbstract.h"

void KZFSAbstract::listFilesRecursive(std::vector<std::string>& out, const std::string& folder,
                                      const std::string& extension)
{
    listFiles(out, folder, extension);
    std::vector<std::string> subFolders;
    listDirectories(subFolders, folder);
    for (const std::string& sub : subFolders)
        listFilesRecursive(out, sub, extension);
}
