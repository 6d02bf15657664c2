/*
 * Enciphers a text in place with a key stream drawn from three shift registers. setKey loads the
 * registers from the first 12 bytes of the padded key, and each cryptByte call steps them eight
 * times to build one key-stream byte. crypt calls setKey first, so every call restarts the stream
 * and the same key always gives the same stream. Calling cryptByte on its own continues from
 * wherever the previous byte left the registers.
 */
#include "kzlib/KZStringCrypt.h"

namespace
{

// Fixed for good: saved texts are deciphered only with these same values.
constexpr uint32_t CRYPT_SEED_A = 0x6A09E667;
constexpr uint32_t CRYPT_SEED_B = 0x3C6EF372;
constexpr uint32_t CRYPT_SEED_C = 0x510E527F;
// Registers of 32, 30 and 28 significant bits.
constexpr uint32_t CRYPT_FEEDBACK_A = 0x80000062;
constexpr uint32_t CRYPT_FEEDBACK_B = 0x40000020;
constexpr uint32_t CRYPT_FEEDBACK_C = 0x10000002;
constexpr uint32_t CRYPT_CLEAR_A = 0x7FFFFFFF;
constexpr uint32_t CRYPT_CLEAR_B = 0x3FFFFFFF;
constexpr uint32_t CRYPT_CLEAR_C = 0x0FFFFFFF;
constexpr uint32_t CRYPT_SET_A = 0x80000000;
constexpr uint32_t CRYPT_SET_B = 0xC0000000;
constexpr uint32_t CRYPT_SET_C = 0xF0000000;
const char* const CRYPT_PAD_TEXT = "RunePelloPad";

// Three registers of four bytes each take the first 12 bytes of the padded key.
constexpr size_t CRYPT_KEY_LENGTH = 12;

// The key byte read as signed and widened with its sign.
uint32_t signedByte(char c)
{
    return static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(c)));
}

} // namespace

KZStringCrypt::KZStringCrypt()
    : registerA(CRYPT_SEED_A), registerB(CRYPT_SEED_B), registerC(CRYPT_SEED_C), feedbackA(CRYPT_FEEDBACK_A),
      feedbackB(CRYPT_FEEDBACK_B), feedbackC(CRYPT_FEEDBACK_C), clearMaskA(CRYPT_CLEAR_A), clearMaskB(CRYPT_CLEAR_B),
      clearMaskC(CRYPT_CLEAR_C), setMaskA(CRYPT_SET_A), setMaskB(CRYPT_SET_B), setMaskC(CRYPT_SET_C)
{
}

void KZStringCrypt::crypt(std::string& text, const std::string& newKey)
{
    setKey(newKey);
    for (char& c : text)
        cryptByte(c);
}

void KZStringCrypt::setKey(const std::string& newKey)
{
    // The key is stored as given, empty or not, so getKey never returns the padded form.
    key = newKey;
    std::string work = newKey.empty() ? std::string(CRYPT_PAD_TEXT) : newKey;
    // Appends the key's own bytes in order, so it repeats cyclically: "abc" becomes
    // "abcabcabcabc". A key longer than 12 bytes keeps only its first 12.
    for (size_t i = 0; work.size() < CRYPT_KEY_LENGTH; ++i)
        work += work[i];
    // Four shifts by 8 push every earlier bit out, so each register ends up holding only its four
    // key bytes.
    for (size_t i = 0; i < 4; ++i) {
        registerA = (registerA << 8) | signedByte(work[i]);
        registerB = (registerB << 8) | signedByte(work[4 + i]);
        registerC = (registerC << 8) | signedByte(work[8 + i]);
    }
    // A register of 0 would shift in only zeros and stay 0, so it is set back to its seed.
    if (!registerA)
        registerA = CRYPT_SEED_A;
    if (!registerB)
        registerB = CRYPT_SEED_B;
    if (!registerC)
        registerC = CRYPT_SEED_C;
}

std::string KZStringCrypt::getKey() const
{
    return key;
}

bool KZStringCrypt::step(uint32_t& reg, uint32_t feedback, uint32_t clearMask, uint32_t setMask)
{
    // An odd register folds in its feedback bits before the shift and then ORs in setMask; an even
    // one shifts and keeps only the bits of clearMask.
    if (reg & 1) {
        reg = ((reg ^ feedback) >> 1) | setMask;
        return true;
    }
    reg = (reg >> 1) & clearMask;
    return false;
}

void KZStringCrypt::cryptByte(char& byte)
{
    uint32_t outB = registerB & 1;
    uint32_t outC = registerC & 1;
    uint32_t k = 0;
    // A's low bit picks whether B or C steps. The other keeps its last output bit, and each key
    // bit, most significant first, is the exclusive or of the two.
    for (int i = 0; i < 8; ++i) {
        if (registerA & 1) {
            step(registerA, feedbackA, clearMaskA, setMaskA);
            outB = registerB & 1;
            step(registerB, feedbackB, clearMaskB, setMaskB);
        } else {
            step(registerA, feedbackA, clearMaskA, setMaskA);
            outC = registerC & 1;
            step(registerC, feedbackC, clearMaskC, setMaskC);
        }
        k = ((k << 1) & 0xFF) | (outB ^ outC);
    }
    // A byte equal to the key-stream byte stays as it is instead of becoming 0.
    char result = static_cast<char>(static_cast<uint8_t>(byte) ^ k);
    if (result == 0)
        result = byte;
    byte = result;
}
