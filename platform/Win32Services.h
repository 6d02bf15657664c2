#pragma once
// Win32-style services the engine and the game are written against: alerts,
// the preferences writer, the millisecond clock, a yielding sleep and path
// splitting. They forward to the services installed in PlatformServices.

#include <cstddef>
#include <cstdint>
#include <string>

// MessageBox button layouts (low three bits) and icons.
constexpr uint32_t MB_OK = 0x0;
constexpr uint32_t MB_OKCANCEL = 0x1;
constexpr uint32_t MB_ABORTRETRYIGNORE = 0x2;
constexpr uint32_t MB_YESNO = 0x4;
constexpr uint32_t MB_ICONSTOP = 0x10;
constexpr uint32_t MB_ICONQUESTION = 0x20;
constexpr uint32_t MB_ICONEXCLAMATION = 0x30;
constexpr uint32_t MB_ICONINFORMATION = 0x40;

// MessageBox results.
constexpr uint32_t IDOK = 1;
constexpr uint32_t IDCANCEL = 2;
constexpr uint32_t IDABORT = 3;
constexpr uint32_t IDRETRY = 4;
constexpr uint32_t IDIGNORE = 5;
constexpr uint32_t IDYES = 6;
constexpr uint32_t IDNO = 7;

// Longest text an alert shows; longer texts are cut, never refused.
constexpr size_t MESSAGEBOX_MAX_TEXT = 1024;

// Shows a modal alert and returns the button chosen (IDOK ... IDNO).
uint32_t MessageBox(void* owner, const std::string& text, const std::string& caption, uint32_t flags);

// Stores value under the preferences key "section:key". The value is kept
// byte for byte. Returns 1 when it was stored durably, 0 when the store
// failed (the previous value is then left untouched).
int WritePrivateProfileString(const std::string& section, const std::string& key, const std::string& value,
                              const char* file);

// Why the last failed WritePrivateProfileString failed, naming the file or
// folder; empty when the store cannot say.
std::string LastPreferencesFailure();

// Reads the preferences value stored under "section:key"; false when none.
bool ReadPrivateProfileString(const std::string& section, const std::string& key, std::string& value);

// Milliseconds of a monotonic clock; wraps after about 49.7 days.
uint32_t GetTickCount();
uint32_t timeGetTime();

// Signed difference later - earlier of two tick counts, correct across the wrap.
int32_t TickDifference(uint32_t later, uint32_t earlier);

// Waits at least ms milliseconds; returns the tick count when the wait ended.
uint32_t Sleep(uint32_t ms);

void ZeroMemory(void* block, size_t length);

// Splits a path into drive, folder, name and extension (with its dot). The
// separator is '/' when the path holds one, else '\\', else ':'. Null outputs
// are skipped.
void SplitPath(const std::string& path, std::string* drive, std::string* folder, std::string* name,
               std::string* extension);

// Ends the program at once (the assertion dialog's Abort).
[[noreturn]] void ExitToShell();
