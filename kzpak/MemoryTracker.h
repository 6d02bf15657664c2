#pragma once
// Tracking allocator behind the packing tool's global new and delete: every
// block sits between guard words, is filled with a known pattern when handed
// out and when released, and is counted. The bookkeeping itself lives in plain
// host memory, never in tracked blocks.

#include <cstddef>
#include <cstdint>

enum MemoryAllocType : uint32_t {
    MT_UNKNOWN = 0,
    MT_NEW = 1,
    MT_NEWARRAY = 2,
    MT_MALLOC = 3,
    MT_CALLOC = 4,
    MT_REALLOC = 5,
    MT_DELETE = 6,
    MT_DELETEARRAY = 7,
    MT_FREE = 8,
};

constexpr uint32_t MEMTRACK_PREFIXPATTERN = 0xBAADF00D;
constexpr uint32_t MEMTRACK_POSTFIXPATTERN = 0xDEADC0DE;
constexpr uint32_t MEMTRACK_ALLOCPATTERN = 0xFEEDFACE;
constexpr uint32_t MEMTRACK_RELEASEPATTERN = 0xDEADBEEF;
constexpr size_t MEMTRACK_GUARDWORDS = 4;
constexpr size_t MEMTRACK_GUARDBYTES = MEMTRACK_GUARDWORDS * 4;
constexpr size_t MEMTRACK_UNITSPERBLOCK = 256;
constexpr size_t MEMTRACK_HASHSIZE = 4096;
constexpr size_t MEMTRACK_NAMESIZE = 40;
constexpr size_t MEMTRACK_PATHSIZE = 4096;

// The tool fills blocks with the fixed patterns; it neither checks every
// block on each call nor logs calls.
constexpr bool MEMTRACK_FILLBLOCKS = true;

struct MemoryAllocUnit {
    size_t actualSize;
    size_t reportedSize;
    unsigned char* actualAddress;
    unsigned char* reportedAddress;
    char sourceFile[MEMTRACK_NAMESIZE];
    char sourceFunc[MEMTRACK_NAMESIZE];
    uint32_t sourceLine;
    uint32_t allocationType;
    uint32_t allocationNumber;
    MemoryAllocUnit* next;
    MemoryAllocUnit* prev;
};

struct MemoryStats {
    size_t totalReportedMemory;
    size_t totalActualMemory;
    size_t totalAllocUnitCount;
    size_t peakReportedMemory;
    size_t peakActualMemory;
    size_t peakAllocUnitCount;
    size_t accumulatedReportedMemory;
    size_t accumulatedActualMemory;
    size_t accumulatedAllocUnitCount;
};

class MemoryTracker
{
  public:
    constexpr MemoryTracker() = default;

    // The tracker behind the program's global operators. It is never
    // destroyed: blocks may be released by the last exit handlers.
    static MemoryTracker& global();

    // Null when the request fails; lastFailure() then says why.
    void* allocate(size_t size, uint32_t type);
    // Null is accepted; an address never handed out is left alone.
    void release(void* address, uint32_t type);

    // The operator forms: retry through the new handler, else throw.
    void* operatorNew(size_t size, uint32_t type);
    void operatorDelete(void* address, uint32_t type);

    // Owner recorded in the next unit; reset after every call.
    void setOwner(const char* file, uint32_t line, const char* func);

    // Start-up: log paths beside the executable; drops the old memory log.
    void setUp(const char* executablePath);

    const MemoryAllocUnit* findUnit(const void* reportedAddress) const;
    const MemoryStats& stats() const { return m_stats; }
    uint32_t requestCount() const { return m_requestCount; }
    size_t reservoirBlockCount() const { return m_reservoirBufferCount; }
    const char* lastFailure() const { return m_lastFailure; }
    const char* memoryLogPath() const { return m_memoryLogPath; }
    const char* leakLogPath() const { return m_leakLogPath; }
    bool deleteLogOnFirstUse() const { return m_deleteLogOnFirstUse; }

    // Hands every block and all bookkeeping back to the host (tests only;
    // the program's tracker keeps its reservoir to the end).
    void reset();

    static const char* typeName(uint32_t type);

  private:
    bool refillReservoir();
    void resetOwner();
    void fail(const char* message);
    static size_t bucketOf(const void* reportedAddress);

    MemoryAllocUnit* m_reservoir = nullptr;
    MemoryAllocUnit** m_reservoirBuffer = nullptr;
    size_t m_reservoirBufferCount = 0;
    MemoryAllocUnit* m_hashTable[MEMTRACK_HASHSIZE] = {};
    MemoryStats m_stats = {};
    uint32_t m_requestCount = 0;
    const char* m_ownerFile = "??";
    const char* m_ownerFunc = "??";
    uint32_t m_ownerLine = 0;
    const char* m_lastFailure = "";
    bool m_deleteLogOnFirstUse = true;
    char m_folder[MEMTRACK_PATHSIZE] = {};
    char m_memoryLogPath[MEMTRACK_PATHSIZE] = {};
    char m_leakLogPath[MEMTRACK_PATHSIZE] = {};
};
