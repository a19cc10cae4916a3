// The single-byte code pages: remapping of bytes 0x80 upward to Unicode, both ways.
#pragma once

#include <cstdint>
#include <span>

namespace velk {

// Byte 0x80 + i maps to entry i; 0 means the byte has no character.
std::span<const uint16_t> win1252_table();  // bytes 0x80-0x9F
std::span<const uint16_t> mac_table();      // bytes 0x80-0xFF
std::span<const uint16_t> ibm858_table();   // bytes 0x80-0xFF

// The mapped character; values below 0x80 unchanged.
int decode_latin0(int c);
int decode_mac(int c);
// Values above 0xFF are also returned unchanged.
int decode_ibm858(int c);
// Values outside 0x80-0x9F unchanged; 0 for the five bytes without a character.
int decode_win1252(int c);

// The byte for ch in that code page, or -1 when it has none.
int encode_latin0(int ch);
int encode_mac(int ch);
int encode_ibm858(int ch);
int encode_win1252(int ch);

}  // namespace velk
