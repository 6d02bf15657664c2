#pragma once
#include <array>
#include <cstdint>
#include <vector>

// The bag of 100 letter tiles the rack draws from: 98 letters and 2 blanks.
// Drawn tiles stay out until the bag is empty; the next draw then puts every
// tile back.
class SLetterBag
{
  public:
    // Index of the blanks in the counts; letters 'A' to 'Z' are 0 to 25.
    static constexpr int32_t BLANK_INDEX = 26;
    static constexpr int32_t KIND_COUNT = 27;

    SLetterBag();
    virtual ~SLetterBag();
    SLetterBag(const SLetterBag&) = delete;
    SLetterBag& operator=(const SLetterBag&) = delete;

    // Puts every tile back.
    void fill();
    // One tile: 'A' to 'Z', or ' ' for a blank.
    char drawLetter();

    int32_t getTotal() const { return total; }
    int32_t getRemaining() const { return remaining; }
    // Tiles of one kind (BLANK_INDEX for blanks) in a full bag; 0 outside 0..26.
    int32_t getCount(int32_t index) const;

  private:
    std::array<int32_t, KIND_COUNT> counts{};
    std::vector<char> letters;
    std::vector<int32_t> used;
    int32_t total = 0;
    int32_t remaining = 0;
};
