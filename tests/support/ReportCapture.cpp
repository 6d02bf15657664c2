/*
 * Sets a report listener on construction that appends each report text, removes it on destruction,
 * and answers contains() by substring search.
 */
#include "tests/support/ReportCapture.h"

#include <algorithm>

#include "kzlib/KZLog.h"

ReportCapture::ReportCapture()
{
    KZLog::setReportListener([this](int, const char*, const std::string& text) { m_texts.push_back(text); });
}

ReportCapture::~ReportCapture()
{
    KZLog::setReportListener(nullptr);
}

bool ReportCapture::contains(const std::string& fragment) const
{
    return std::any_of(m_texts.begin(), m_texts.end(),
                       [&](const std::string& text) { return text.find(fragment) != std::string::npos; });
}
