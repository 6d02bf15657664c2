/*
 * The tracker's allocator: each request takes a bookkeeping unit from a reservoir of calloc'd
 * blocks, mallocs the block with guard bytes on both sides, and links the unit into a hash table
 * keyed by the address handed out. Release looks the unit up by that address, overwrites the
 * block, frees it, unlinks the unit and puts it back in the reservoir. Current, peak and
 * accumulated totals follow every call. setOwner tags only the next unit, because every path of
 * allocate and release, failures included, resets the owner afterwards.
 */
#include "kzpak/MemoryTracker.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <new>
#include <unistd.h>

namespace
{

// Constant-initialized, so global operators called before any dynamic initialization already find
// a usable tracker.
constinit MemoryTracker g_memoryTracker;

class MemoryTrackerBadAlloc : public std::bad_alloc
{
  public:
    const char* what() const noexcept override { return "bad allocation"; }
};

// Indexed by MemoryAllocType, so the order must match the enum from MT_UNKNOWN to MT_FREE.
const char* const MEMTRACK_TYPENAMES[] = {"Unknown", "new",    "new[]",    "malloc", "calloc",
                                          "realloc", "delete", "delete[]", "free"};

// The unit is cleared before, so the terminator is already in place.
void copyName(char (&out)[MEMTRACK_NAMESIZE], const char* text)
{
    // At most 39 bytes are copied: a 60-character name keeps its first 39, and the last byte stays
    // the terminator.
    std::memcpy(out, text, strnlen(text, MEMTRACK_NAMESIZE - 1));
}

// The file name of a source path, whichever separator it was written with.
const char* sourceFileName(const char* path)
{
    // For "src/a\\b.cpp" the last separator seen wins, giving "b.cpp"; a path ending in a
    // separator gives an empty name.
    const char* name = path;
    for (const char* c = path; *c; ++c) {
        if (*c == '/' || *c == '\\')
            name = c + 1;
    }
    return name;
}

// A pattern repeated in little-endian byte order, ready to be copied in runs.
struct PatternRun {
    unsigned char bytes[64];
};

constexpr PatternRun makeRun(uint32_t pattern)
{
    PatternRun run{};
    for (size_t i = 0; i < sizeof(run.bytes); ++i)
        run.bytes[i] = static_cast<unsigned char>(pattern >> (8 * (i % 4)));
    return run;
}

constexpr PatternRun RUN_PREFIX = makeRun(MEMTRACK_PREFIXPATTERN);
constexpr PatternRun RUN_POSTFIX = makeRun(MEMTRACK_POSTFIXPATTERN);
constexpr PatternRun RUN_ALLOC = makeRun(MEMTRACK_ALLOCPATTERN);
constexpr PatternRun RUN_RELEASE = makeRun(MEMTRACK_RELEASEPATTERN);

void fill(unsigned char* block, size_t bytes, const PatternRun& run)
{
    size_t i = 0;
    // Whole 64-byte runs first, then the remainder: 150 bytes take two runs and 22 bytes. Runs are
    // a multiple of 4, so the pattern stays in step with the block start.
    for (; i + sizeof(run.bytes) <= bytes; i += sizeof(run.bytes))
        std::memcpy(block + i, run.bytes, sizeof(run.bytes));
    std::memcpy(block + i, run.bytes, bytes - i);
}

void writeGuards(const MemoryAllocUnit& unit)
{
    // The prefix guard is the first 16 bytes of the host block; the postfix guard is the 16 bytes
    // just past the reported size.
    fill(unit.actualAddress, MEMTRACK_GUARDBYTES, RUN_PREFIX);
    fill(unit.reportedAddress + unit.reportedSize, MEMTRACK_GUARDBYTES, RUN_POSTFIX);
}

} // namespace

MemoryTracker& MemoryTracker::global()
{
    return g_memoryTracker;
}

const char* MemoryTracker::typeName(uint32_t type)
{
    return type < std::size(MEMTRACK_TYPENAMES) ? MEMTRACK_TYPENAMES[type] : MEMTRACK_TYPENAMES[MT_UNKNOWN];
}

size_t MemoryTracker::bucketOf(const void* reportedAddress)
{
    // Drops the low 4 bits and masks to 4096 buckets, so the table size must be a power of two:
    // 0x12345 gives 0x1234, then bucket 0x234.
    return (reinterpret_cast<uintptr_t>(reportedAddress) >> 4) & (MEMTRACK_HASHSIZE - 1);
}

void MemoryTracker::resetOwner()
{
    m_ownerFile = "??";
    m_ownerFunc = "??";
    m_ownerLine = 0;
}

void MemoryTracker::fail(const char* message)
{
    m_lastFailure = message;
    resetOwner();
}

// Only the pointers are kept; the names are copied into a unit at the next allocate, so the
// strings must live until then.
void MemoryTracker::setOwner(const char* file, uint32_t line, const char* func)
{
    m_ownerFile = file ? file : "??";
    m_ownerFunc = func ? func : "??";
    m_ownerLine = line;
}

bool MemoryTracker::refillReservoir()
{
    auto* units = static_cast<MemoryAllocUnit*>(std::calloc(MEMTRACK_UNITSPERBLOCK, sizeof(MemoryAllocUnit)));
    if (!units)
        return false;
    // The list of reservoir blocks grows by one per refill, which lets reset free each block.
    auto** buffers = static_cast<MemoryAllocUnit**>(
        std::realloc(m_reservoirBuffer, (m_reservoirBufferCount + 1) * sizeof(MemoryAllocUnit*)));
    if (!buffers) {
        std::free(units);
        return false;
    }
    m_reservoirBuffer = buffers;
    m_reservoirBuffer[m_reservoirBufferCount++] = units;
    for (size_t i = 0; i + 1 < MEMTRACK_UNITSPERBLOCK; ++i)
        units[i].next = &units[i + 1];
    // The new block's chain goes in front of whatever the reservoir still holds.
    units[MEMTRACK_UNITSPERBLOCK - 1].next = m_reservoir;
    m_reservoir = units;
    return true;
}

void* MemoryTracker::allocate(size_t size, uint32_t type)
{
    ++m_requestCount;
    // A zero-size request gets 1 byte, so it still has its own address and a unit that release can
    // find.
    if (size == 0)
        size = 1;

    // The unit supply is secured before the host allocation, so a failure here leaves nothing to
    // undo.
    if (!m_reservoir && !refillReservoir()) {
        fail("Unable to allocate RAM for internal memory tracking data");
        return nullptr;
    }
    // A size that cannot carry its guards is as unservable as one the host refuses.
    if (size > SIZE_MAX - 2 * MEMTRACK_GUARDBYTES) {
        fail("Request for allocation failed. Out of memory.");
        return nullptr;
    }
    // A 100-byte request mallocs 132 bytes; the caller gets actual + 16.
    auto* actual = static_cast<unsigned char*>(std::malloc(size + 2 * MEMTRACK_GUARDBYTES));
    if (!actual) {
        fail("Request for allocation failed. Out of memory.");
        return nullptr;
    }

    MemoryAllocUnit* unit = m_reservoir;
    m_reservoir = unit->next;
    // Cleared so the copied names are terminated and prev starts null.
    std::memset(unit, 0, sizeof(*unit));
    unit->actualSize = size + 2 * MEMTRACK_GUARDBYTES;
    unit->actualAddress = actual;
    unit->reportedSize = size;
    unit->reportedAddress = actual + MEMTRACK_GUARDBYTES;
    copyName(unit->sourceFile, sourceFileName(m_ownerFile));
    copyName(unit->sourceFunc, m_ownerFunc);
    unit->sourceLine = m_ownerLine;
    unit->allocationType = type;
    unit->allocationNumber = m_requestCount;

    // New units go at the head of their bucket's doubly linked chain.
    MemoryAllocUnit*& head = m_hashTable[bucketOf(unit->reportedAddress)];
    unit->next = head;
    if (head)
        head->prev = unit;
    head = unit;

    m_stats.totalReportedMemory += unit->reportedSize;
    m_stats.totalActualMemory += unit->actualSize;
    m_stats.totalAllocUnitCount += 1;
    if (m_stats.totalReportedMemory > m_stats.peakReportedMemory)
        m_stats.peakReportedMemory = m_stats.totalReportedMemory;
    if (m_stats.totalActualMemory > m_stats.peakActualMemory)
        m_stats.peakActualMemory = m_stats.totalActualMemory;
    if (m_stats.totalAllocUnitCount > m_stats.peakAllocUnitCount)
        m_stats.peakAllocUnitCount = m_stats.totalAllocUnitCount;
    m_stats.accumulatedReportedMemory += unit->reportedSize;
    m_stats.accumulatedActualMemory += unit->actualSize;
    m_stats.accumulatedAllocUnitCount += 1;

    if (MEMTRACK_FILLBLOCKS)
        fill(unit->reportedAddress, unit->reportedSize, RUN_ALLOC);
    writeGuards(*unit);

    resetOwner();
    return unit->reportedAddress;
}

const MemoryAllocUnit* MemoryTracker::findUnit(const void* reportedAddress) const
{
    for (MemoryAllocUnit* unit = m_hashTable[bucketOf(reportedAddress)]; unit; unit = unit->next) {
        if (unit->reportedAddress == reportedAddress)
            return unit;
    }
    return nullptr;
}

void MemoryTracker::release(void* address, [[maybe_unused]] uint32_t type)
{
    if (!address) {
        resetOwner();
        return;
    }
    auto* unit = const_cast<MemoryAllocUnit*>(findUnit(address));
    if (!unit) {
        fail("Request to deallocate RAM that was never allocated");
        return;
    }

    if (MEMTRACK_FILLBLOCKS)
        fill(unit->reportedAddress, unit->reportedSize, RUN_RELEASE);
    writeGuards(*unit);
    std::free(unit->actualAddress);

    // A unit without prev is its bucket's head, so the bucket itself must move on to next.
    if (unit->prev)
        unit->prev->next = unit->next;
    else
        m_hashTable[bucketOf(address)] = unit->next;
    if (unit->next)
        unit->next->prev = unit->prev;

    m_stats.totalReportedMemory -= unit->reportedSize;
    m_stats.totalActualMemory -= unit->actualSize;
    m_stats.totalAllocUnitCount -= 1;

    // Cleared before reuse, so no stale links or addresses follow the unit into the reservoir.
    std::memset(unit, 0, sizeof(*unit));
    unit->next = m_reservoir;
    m_reservoir = unit;
    resetOwner();
}

void* MemoryTracker::operatorNew(size_t size, uint32_t type)
{
    // Each failure runs the installed new handler, which may free memory, and tries again; with no
    // handler the loop ends in a bad_alloc.
    for (;;) {
        if (void* block = allocate(size, type))
            return block;
        std::new_handler handler = std::get_new_handler();
        if (!handler)
            throw MemoryTrackerBadAlloc();
        handler();
    }
}

void MemoryTracker::operatorDelete(void* address, uint32_t type)
{
    release(address, type);
}

void MemoryTracker::setUp(const char* executablePath)
{
    const char* name = sourceFileName(executablePath);
    // The folder keeps its trailing separator: "/opt/tool/kzpak" gives "/opt/tool/" and the log
    // "/opt/tool/memory.log". A path without a separator gives an empty folder.
    size_t folderLength = static_cast<size_t>(name - executablePath);
    if (folderLength >= sizeof(m_folder))
        return;
    std::memcpy(m_folder, executablePath, folderLength);
    m_folder[folderLength] = '\0';
    int memoryLength = std::snprintf(m_memoryLogPath, sizeof(m_memoryLogPath), "%smemory.log", m_folder);
    int leakLength = std::snprintf(m_leakLogPath, sizeof(m_leakLogPath), "%smemleaks.log", m_folder);
    // A truncated path would name the wrong file, so both paths are cleared instead.
    if (memoryLength < 0 || static_cast<size_t>(memoryLength) >= sizeof(m_memoryLogPath) || leakLength < 0 ||
        static_cast<size_t>(leakLength) >= sizeof(m_leakLogPath)) {
        m_memoryLogPath[0] = m_leakLogPath[0] = '\0';
        return;
    }
    // Only the first complete setUp deletes the memory log; later calls keep it.
    if (m_deleteLogOnFirstUse) {
        unlink(m_memoryLogPath);
        m_deleteLogOnFirstUse = false;
    }
}

void MemoryTracker::reset()
{
    // Only blocks of units still linked are freed; the units themselves live in the reservoir
    // blocks freed next.
    for (MemoryAllocUnit* head : m_hashTable) {
        for (MemoryAllocUnit* unit = head; unit; unit = unit->next)
            std::free(unit->actualAddress);
    }
    for (size_t i = 0; i < m_reservoirBufferCount; ++i)
        std::free(m_reservoirBuffer[i]);
    std::free(m_reservoirBuffer);
    *this = MemoryTracker();
}
