#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "platform/Win32Services.h"

struct KZFSFile;

// The engine's error and debug log ("/error.log" of the virtual file system),
// the silent report channel and the assertion dialog.
namespace KZLog
{

constexpr int KZLOG_MAX_ERRORS = 500;

void init();

void debug(int line, const char* sourcePath, const char* format, ...) __attribute__((format(printf, 3, 4)));
void warning(int line, const char* sourcePath, const char* format, ...) __attribute__((format(printf, 3, 4)));
void error(const char* message, int line, const char* sourcePath);
void errorNoDescription(int line, const char* sourcePath);
const char* getErrorDescription();
// The last error line (with its line feed); empty before the first error.
const std::string& getLastErrorText();
void write(const char* format, ...) __attribute__((format(printf, 1, 2)));
bool format(KZFSFile* file, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Recoverable errors of the engine classes: nothing is written or shown.
void report(int line, const char* sourcePath, const char* format, ...) __attribute__((format(printf, 3, 4)));
void info(int line, const char* sourcePath, const char* format, ...) __attribute__((format(printf, 3, 4)));

// Receives every report, formatted; none by default. Tests and the packing
// tool (which keeps its own log) install one.
using ReportListener = std::function<void(int line, const char* sourcePath, const std::string& text)>;
void setReportListener(ReportListener listener);

// Shows the assertion dialog; true when the program must end.
bool assertFailed(const char* expression, const char* message, const char* sourcePath, int line, int32_t* siteEnabled);

// Error count and last error back to program start; for tests.
void reset();

} // namespace KZLog

// Checks a condition at an assertion site. It also yields the condition, so a
// site can leave with its failure value when the user skips the dialog:
//     if (!KZ_ASSERT(lfile != nullptr, "No file!")) return false;
#define KZ_ASSERT(condition, message)                                                                                  \
    ([&]() -> bool {                                                                                                   \
        static int32_t kzSiteEnabled = 1;                                                                              \
        if (condition)                                                                                                 \
            return true;                                                                                               \
        if (kzSiteEnabled && KZLog::assertFailed(#condition, message, __FILE__, __LINE__, &kzSiteEnabled))             \
            ExitToShell();                                                                                             \
        return false;                                                                                                  \
    }())
