#pragma once
#include <string>
#include <vector>

// Collects the texts sent to the engine's silent report channel
// (KZLog::report) for the lifetime of the object.
//
//     ReportCapture reports;
//     set.getInt("missing");
//     EXPECT_TRUE(reports.contains("Trying to get undefined property missing"));
class ReportCapture
{
  public:
    ReportCapture();
    ~ReportCapture();
    ReportCapture(const ReportCapture&) = delete;
    ReportCapture& operator=(const ReportCapture&) = delete;

    const std::vector<std::string>& texts() const { return m_texts; }
    // True when a report contains the fragment.
    bool contains(const std::string& fragment) const;
    void clear() { m_texts.clear(); }

  private:
    std::vector<std::string> m_texts;
};
