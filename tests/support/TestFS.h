#pragma once
#include <string>

#include "kzlib/KZFS.h"
#include "tests/support/TempDir.h"

// A virtual file system over a fresh temporary folder for one test: the
// folder becomes the resource folder and a new KZFS singleton mounts it at
// "/". On destruction the singleton is destroyed (the next user gets a fresh
// one) and the default resource folder is put back.
//
//     TestFS files;
//     files.dir().write("res/a.kzc", "a=1;\n");
//     KZPropertySet set("/res/a.kzc", "");
//
// Combine with TestPlatform when the test also needs scripted alerts,
// in-memory preferences or a manual clock.
class TestFS
{
  public:
    TestFS();
    ~TestFS();
    TestFS(const TestFS&) = delete;
    TestFS& operator=(const TestFS&) = delete;

    TempDir& dir() { return m_dir; }
    KZFS& fs();

  private:
    TempDir m_dir;
};
