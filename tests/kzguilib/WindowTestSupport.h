#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kzguilib/KZWindow.h"
#include "kzguilib/KZWindowSystem.h"
#include "tests/support/TestFS.h"

// What the probes of one test received, in order: "receiver.handler(id)",
// the id written as the name of the window it belongs to ("ws" for 0, "-" for
// an id of no probe).
class Journal
{
  public:
    void name(int32_t id, const std::string& windowName);
    std::string nameOf(int32_t id) const;
    void add(const std::string& entry) { m_entries.push_back(entry); }
    const std::vector<std::string>& entries() const { return m_entries; }
    // The entries that start with the prefix ("a." for all that a received).
    std::vector<std::string> of(const std::string& prefix) const;
    // The entries with the fragment, in order.
    std::vector<std::string> with(const std::string& fragment) const;
    bool has(const std::string& entry) const;
    void clear() { m_entries.clear(); }

  private:
    std::vector<std::pair<int32_t, std::string>> m_names;
    std::vector<std::string> m_entries;
};

// A window that writes every handler call into the journal.
class ProbeWindow : public KZWindow
{
  public:
    ProbeWindow(Journal& journal, const std::string& name, int32_t x, int32_t y, int32_t width, int32_t height);
    ~ProbeWindow() override;

    void onMouseMove(int32_t target, int32_t prevX, int32_t prevY, int32_t x, int32_t y) override;
    void onMouseValue(int32_t target, int32_t value) override;
    void onLeftMouseDown(int32_t target, int32_t x, int32_t y) override;
    void onLeftMouseUp(int32_t target, int32_t x, int32_t y) override;
    void onRightMouseDown(int32_t target, int32_t x, int32_t y) override;
    void onRightMouseUp(int32_t target, int32_t x, int32_t y) override;
    void onKeyDown(int32_t target, int32_t keyCode) override;
    void onKeyUp(int32_t target, int32_t keyCode) override;
    void onChar(int32_t target, int32_t character) override;
    void onClick(int32_t source) override;
    void onRightClick(int32_t source) override;
    void onValueChanged(int32_t source) override;
    void onTextChanged(int32_t source) override;
    void onShown(int32_t source) override;
    void onSelected(int32_t source) override;
    void onDeselected(int32_t source) override;
    void onEnabled(int32_t source) override;
    void onDisabled(int32_t source) override;
    void onResized(int32_t source) override;
    void onMouseEnter(int32_t source) override;
    void onMouseLeave(int32_t source) override;
    void onUserEvent(int32_t value) override;
    void onUpdate(float dt) override;

    // Runs inside onUpdate, after the journal entry.
    std::function<void(ProbeWindow&)> whenUpdated;
    bool acceptsKeys = true;
    bool acceptsKeyboard() const override { return acceptsKeys; }

    void setLayout(int32_t mode) { m_layoutMode = mode; }
    void setDraggable(bool draggable) { m_draggable = draggable; }

  private:
    void log(const std::string& handler, int32_t id, const std::string& extra = "");

    Journal& m_journal;
    std::string m_name;
};

// A fresh window system over a temporary resource folder, with the engine's
// input queue enabled, for each test.
class WindowTest : public ::testing::Test
{
  protected:
    void SetUp() override;
    void TearDown() override;

    KZWindowSystem& ws() { return *KZWindowSystem::getInstance(); }

    // Makes a probe; it is attached only when a parent takes it.
    std::unique_ptr<ProbeWindow> probe(const std::string& name, int32_t x, int32_t y, int32_t width, int32_t height);
    // Makes a probe and adds it under the parent (the window system when
    // null); returns it.
    ProbeWindow* add(const std::string& name, int32_t x, int32_t y, int32_t width, int32_t height,
                     KZWindow* parent = nullptr);

    // Platform messages through the engine's input queue, then one frame of
    // message processing, as the frame loop does it.
    void moveTo(int32_t x, int32_t y);
    void press(int32_t x, int32_t y, bool right = false);
    void release(int32_t x, int32_t y, bool right = false);
    void click(int32_t x, int32_t y);
    void keyDown(uint32_t platformKey);
    void keyRepeat(uint32_t platformKey);
    void keyUp(uint32_t platformKey);
    void typeChar(uint32_t character);
    void pump();

    TestFS m_files;
    Journal m_journal;
};
