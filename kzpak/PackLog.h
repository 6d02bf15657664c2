#pragma once
// The packing tool's error log: "/error.log" beside the tool, emptied by the
// first error of a run, with "fatalerror.log" for when the log itself fails.
// Every report of the engine's file-system classes lands here.

#include <string>

constexpr int PACKLOG_MAX_MESSAGES = 500;

// Routes the engine's reports here; "fatalerror.log" goes into rootFolder
// (a host folder ending in '/').
void InstallErrorLog(const std::string& rootFolder);
// Creates "/error.log" once per run.
void InitErrorLog();
void ReportError(int line, const char* sourcePath, const char* format, ...) __attribute__((format(printf, 3, 4)));
// The last message reported (not one about the log's own failure); "No Error
// Messages Received" once the log exists. Never cut, however long.
const char* GetLastErrorText();
// True when this run's messages reached "/error.log".
bool ErrorLogWritten();
// True when the last error went to the error output already, because neither
// log could be written.
bool LastErrorShown();
// Messages written so far this run.
int GetErrorCount();
// Back to the state of program start, the report route removed (tests).
void ResetErrorLog();
