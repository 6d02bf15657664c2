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
char g_lastErrorText[PACKLOG_TEXT_SIZE] = "";
std::string g_fatalLogPath = "fatalerror.log";

void writeText(KZFSFile* file, const char* text)
{
    file->fileSystem->writeString(file, text);
}

std::string prefix(int line, const char* sourcePath)
{
    std::string name;
    std::string extension;
    SplitPath(sourcePath ? sourcePath : "", nullptr, nullptr, &name, &extension);
    char text[PACKLOG_TEXT_SIZE];
    std::snprintf(text, sizeof(text), "[error@%s%s:%d] ", name.c_str(), extension.c_str(), line);
    return text;
}

// The last resort, beside the tool; failures here end in silence.
void appendFatal(const std::string& text)
{
    if (std::FILE* fatal = std::fopen(g_fatalLogPath.c_str(), "a")) {
        std::fputs(text.c_str(), fatal);
        std::fclose(fatal);
    }
}

// A message that neither the log nor the file system could take.
void appendFatalMessage(int line, const char* sourcePath, const char* message)
{
    appendFatal(std::string("Fatal Error: Both logging and filesystem failed.\n") + "Error Was:\n" +
                prefix(line, sourcePath) + message + "\n");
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
    KZFSFile* log = fs.create(LOG_PATH, true);
    if (!log) {
        appendFatal("Fatal Error: Could not create error log!\n");
        return;
    }
    std::snprintf(g_lastErrorText, sizeof(g_lastErrorText), "%s", "No Error Messages Received");
    fs.close(log);
    g_initialised = true;
}

void ReportError(int line, const char* sourcePath, const char* format, ...)
{
    char message[PACKLOG_TEXT_SIZE];
    va_list args;
    va_start(args, format);
    std::vsnprintf(message, sizeof(message), format, args);
    va_end(args);

    if (g_depth >= 2) {
        appendFatalMessage(line, sourcePath, message);
        return;
    }
    ++g_depth;
    InitErrorLog();
    if (g_messageCount < PACKLOG_MAX_MESSAGES) {
        std::snprintf(g_lastErrorText, sizeof(g_lastErrorText), "%s", message);
        KZFSFile* log = KZSingleton<KZFS>::getInstance()->append(LOG_PATH);
        if (log) {
            writeText(log, prefix(line, sourcePath).c_str());
            writeText(log, g_lastErrorText);
            writeText(log, "\n");
            ++g_messageCount;
            if (g_messageCount == PACKLOG_MAX_MESSAGES)
                writeText(log, "\nToo Many Errors\n");
            log->fileSystem->close(log);
        } else {
            // The message must not be lost with the log: it goes where the log's own failures go.
            appendFatalMessage(line, sourcePath, message);
        }
    }
    --g_depth;
}

const char* GetLastErrorText()
{
    return g_lastErrorText;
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
    g_lastErrorText[0] = '\0';
    g_fatalLogPath = "fatalerror.log";
}
