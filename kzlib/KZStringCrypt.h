#pragma once
#include <cstdint>
#include <string>

// Symmetric byte-stream cipher of three shift registers: register A decides
// which of B and C steps, and the key-stream bit is the exclusive or of their
// last output bits. The same call enciphers and deciphers; the length never
// changes and a text without zero bytes stays without them.
class KZStringCrypt
{
  public:
    KZStringCrypt();
    virtual ~KZStringCrypt() = default;

    // Restarts the key stream from key, then passes every byte of text.
    virtual void crypt(std::string& text, const std::string& key);
    virtual void setKey(const std::string& key);
    virtual std::string getKey() const;
    virtual void cryptByte(char& byte);

  private:
    static bool step(uint32_t& reg, uint32_t feedback, uint32_t clearMask, uint32_t setMask);

    std::string key;
    uint32_t registerA, registerB, registerC;
    uint32_t feedbackA, feedbackB, feedbackC;
    uint32_t clearMaskA, clearMaskB, clearMaskC;
    uint32_t setMaskA, setMaskB, setMaskC;
};
