#include "kzpak/PackLog.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "kzlib/KZFS.h"
#include "kzlib/KZLog.h"
#include "kzlib/KZSingleton.h"
#include "platform/Win32Services.h"

namespace
{

const char* const LOG_PATH = "/error.log";

bool g_initialised = false;
int g_messageCount = 0;
int g_depth = 0;
bool g_logWritten = false;
// The log could not be created this run: later messages do not try again.
bool g_logFailed = false;
// The last error text has been written to the error output already.
bool g_lastShown = false;
std::string g_lastErrorText;
std::string g_fatalLogPath = "fatalerror.log";

// Formats without a length limit: messages name host paths of any length.
std::string formatMessage(const char* format, va_list args)
{
    va_list counting;
    va_copy(counting, args);
    const int length = std::vsnprintf(nullptr, 0, format, counting);
    va_end(counting);
    if (length <= 0)
        return {};
    std::string text(static_cast<size_t>(length) + 1, '\0');
    std::vsnprintf(text.data(), text.size(), format, args);
    text.resize(static_cast<size_t>(length));
    return text;
}

void writeText(KZFSFile* file, const char* text)
{
    file->fileSystem->writeString(file, text);
}

std::string prefix(int line, const char* sourcePath)
{
    std::string name;
    std::string extension;
    SplitPath(sourcePath ? sourcePath : "", nullptr, nullptr, &name, &extension);
    return "[error@" + name + extension + ":" + std::to_string(line) + "] ";
}

// The last resort, beside the tool; false when it cannot be written either.
bool appendFatal(const std::string& text)
{
    std::FILE* fatal = std::fopen(g_fatalLogPath.c_str(), "a");
    if (!fatal)
        return false;
    const bool written = std::fputs(text.c_str(), fatal) >= 0;
    return std::fclose(fatal) == 0 && written;
}

// A message that neither the log nor the file system could take; where even
// the fallback file cannot be written (a read-only folder) it goes to the
// error output rather than nowhere.
bool appendFatalMessage(int line, const char* sourcePath, const std::string& message)
{
    const std::string text = std::string("Fatal Error: Both logging and filesystem failed.\n") + "Error Was:\n" +
                             prefix(line, sourcePath) + message + "\n";
    if (appendFatal(text))
        return false;
    std::fprintf(stderr, "kzpak: %s\n", message.c_str());
    return true;
}

} // namespace

void InstallErrorLog(const std::string& rootFolder)
{
    g_fatalLogPath = rootFolder + "fatalerror.log";
    KZLog::setReportListener([](int line, const char* sourcePath, const std::string& text) {
        ReportError(line, sourcePath, "%s", text.c_str());
    });
}

void InitErrorLog()
{
    if (g_initialised)
        return;
    KZFS& fs = *KZSingleton<KZFS>::getInstance();
    if (g_logFailed)
        return;
    // Counted as failed while it is being made: what the file system reports
    // about it on the way goes to the fallback, once.
    g_logFailed = true;
    KZFSFile* log = fs.create(LOG_PATH, true);
    if (!log) {
        appendFatal("Fatal Error: Could not create error log!\n");
        return;
    }
    g_logFailed = false;
    g_lastErrorText = "No Error Messages Received";
    fs.close(log);
    g_initialised = true;
}

void ReportError(int line, const char* sourcePath, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const std::string message = formatMessage(format, args);
    va_end(args);

    if (g_depth >= 2) {
        appendFatalMessage(line, sourcePath, message);
        return;
    }
    ++g_depth;
    InitErrorLog();
    if (g_messageCount < PACKLOG_MAX_MESSAGES) {
        // A nested report is about the log itself: the tool's own failure
        // stays the one that is shown.
        if (g_depth == 1) {
            g_lastErrorText = message;
            g_lastShown = false;
        }
        KZFSFile* log = g_logFailed ? nullptr : KZSingleton<KZFS>::getInstance()->append(LOG_PATH);
        if (log) {
            writeText(log, prefix(line, sourcePath).c_str());
            writeText(log, message.c_str());
            writeText(log, "\n");
            ++g_messageCount;
            g_logWritten = true;
            if (g_messageCount == PACKLOG_MAX_MESSAGES)
                writeText(log, "\nToo Many Errors\n");
            log->fileSystem->close(log);
        } else {
            // The message must not be lost with the log: it goes where the log's own failures go.
            const bool shown = appendFatalMessage(line, sourcePath, message);
            if (g_depth == 1)
                g_lastShown = shown;
        }
    }
    --g_depth;
}

const char* GetLastErrorText()
{
    return g_lastErrorText.c_str();
}

bool ErrorLogWritten()
{
    return g_logWritten;
}

bool LastErrorShown()
{
    return g_lastShown;
}

int GetErrorCount()
{
    return g_messageCount;
}

void ResetErrorLog()
{
    KZLog::setReportListener(nullptr);
    g_initialised = false;
    g_messageCount = 0;
    g_depth = 0;
    g_logWritten = false;
    g_logFailed = false;
    g_lastShown = false;
    g_lastErrorText.clear();
    g_fatalLogPath = "fatalerror.log";
}
