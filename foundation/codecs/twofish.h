#pragma once
// Twofish (Schneier et al., 128-bit block) and RC5-32 (Rivest) block ciphers
// in CBC mode, enciphering caller buffers in place.

#include <cstdint>

// Twofish with a 256-bit key (shorter keys are zero-filled to 32 bytes).
class TCryptTwoFish {
 public:
  // keyLength is clamped to 0..255; only the first 32 key bytes are used.
  // A null vector means the MD5 digest of the key's keyLength bytes.
  TCryptTwoFish(const char* key, int keyLength, const char* vector);

  // CBC enciphering in place. False, buffer untouched, when length is not a
  // multiple of 16 or the key is empty.
  bool EncriptaB(void* buffer, int length);
  // CBC deciphering in place. False, buffer untouched, when length is not a
  // multiple of 16; an empty key deciphers with the all-zero key.
  bool DesencriptaB(void* buffer, int length);

  // One block, no chaining. Exposed for known-answer checks.
  void EncryptBlock(const uint8_t in[16], uint8_t out[16]) const;
  void DecryptBlock(const uint8_t in[16], uint8_t out[16]) const;

  // The key schedule for a key of 16, 24 or 32 bytes (Twofish's own key
  // sizes); the constructor always uses the 32-byte form.
  void SetKeyBytes(const uint8_t* key, int bytes);

 private:
  uint8_t vector_[16];
  int32_t keyLength_;
  uint32_t subkeys_[40];
  uint32_t sbox_[4][256];
};

// RC5-32 in CBC mode with 8-byte blocks.
class TCryptRC5 {
 public:
  // keyLength is clamped to 0..255 and rounds to 0..255 (RC5's range). A null
  // vector means the first 8 bytes of the MD5 digest of the key.
  TCryptRC5(const char* key, int keyLength, const char* vector, int rounds);
  ~TCryptRC5();
  TCryptRC5(const TCryptRC5&) = delete;
  TCryptRC5& operator=(const TCryptRC5&) = delete;

  // False, buffer untouched, when length is not a multiple of 8 or (when
  // enciphering) the key is empty.
  bool EncriptaB(void* buffer, int length);
  bool DesencriptaB(void* buffer, int length);

  // One block of two little-endian words, no chaining.
  void EncryptBlock(uint32_t& a, uint32_t& b) const;
  void DecryptBlock(uint32_t& a, uint32_t& b) const;

 private:
  uint8_t vector_[16];  // 8 bytes used
  int32_t rounds_;
  int32_t keyLength_;
  uint32_t* S_ = nullptr;
  int32_t sizeS_ = 0;
};
