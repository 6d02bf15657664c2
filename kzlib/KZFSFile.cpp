#include "kzlib/KZFSFile.h"

#include <unordered_set>

namespace
{

// Built before main and destroyed after the exit handlers, so records that
// a singleton closes at exit still find it.
std::unordered_set<const KZFSFile*> g_liveFiles;

std::unordered_set<const KZFSFile*>& liveFiles()
{
    return g_liveFiles;
}

} // namespace

KZFSFile::KZFSFile(KZFSAbstract* owner) : fileSystem(owner)
{
    liveFiles().insert(this);
}

KZFSFile::~KZFSFile()
{
    liveFiles().erase(this);
}

bool KZFSFile::isLive(const KZFSFile* file)
{
    return file && liveFiles().count(file) > 0;
}
