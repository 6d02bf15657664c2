/*
 * Points the resource folder at a fresh temp folder and recreates the KZFS singleton after that,
 * so the new instance sees it.
 */
#include "tests/support/TestFS.h"

#include "platform/ResourceFolder.h"

TestFS::TestFS()
{
    ResourceFolder::set(m_dir.folder());
    KZSingleton<KZFS>::destroyInstance();
    KZSingleton<KZFS>::getInstance();
}

TestFS::~TestFS()
{
    KZSingleton<KZFS>::destroyInstance();
    ResourceFolder::reset();
}

KZFS& TestFS::fs()
{
    return *KZSingleton<KZFS>::getInstance();
}
