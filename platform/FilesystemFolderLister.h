/*
 * Lists real host folders on disk for code that takes a FolderLister.
 */
#pragma once
#include "platform/FolderLister.h"

class FilesystemFolderLister : public FolderLister
{
  public:
    bool list(const std::string& folder, std::vector<FolderItem>& out) override;
};
