// Types that several subsystems share: encodings, newline modes, node kinds, token modes,
// report levels, the version bit set, and the fixed texts every listing prints.
#pragma once

#include <cstdint>

namespace velk {

// The release date printed by the version line, the listings and the generator meta element.
inline constexpr const char kReleaseDate[] = "12 September 2006";

// Character encodings, by the id the `input-encoding` / `output-encoding` options store.
enum EncodingId : int {
  ENC_RAW = 0,
  ENC_ASCII = 1,
  ENC_LATIN0 = 2,
  ENC_LATIN1 = 3,
  ENC_UTF8 = 4,
  ENC_ISO2022 = 5,
  ENC_MAC = 6,
  ENC_WIN1252 = 7,
  ENC_IBM858 = 8,
  ENC_UTF16LE = 9,
  ENC_UTF16BE = 10,
  ENC_UTF16 = 11,
  ENC_BIG5 = 12,
  ENC_SHIFTJIS = 13,
};
inline constexpr int kEncodingCount = 14;

// How an output stream writes LF.
enum NewlineMode : int {
  NEWLINE_LF = 0,
  NEWLINE_CRLF = 1,
  NEWLINE_CR = 2,
};

// The node kinds of the document tree.
enum NodeType : uint8_t {
  NODE_ROOT = 0,
  NODE_DOCTYPE = 1,
  NODE_COMMENT = 2,
  NODE_PI = 3,
  NODE_TEXT = 4,
  NODE_START_TAG = 5,
  NODE_END_TAG = 6,
  NODE_SELF_CLOSING = 7,
  NODE_CDATA = 8,
  NODE_SECTION = 9,
  NODE_ASP = 10,
  NODE_JSTE = 11,
  NODE_PHP = 12,
  NODE_XML_DECL = 13,
};

// How the lexer treats the text it is in; the parser passes it to next_token.
enum TokenMode : int {
  TOKEN_MODE_SKIP_SPACE = 0,
  TOKEN_MODE_MIXED = 1,
  TOKEN_MODE_PRESERVE = 2,
  TOKEN_MODE_TEXT_ONLY = 3,
  TOKEN_MODE_RAW = 4,
};

// Report levels; each has its prefix and counter in the reporter.
enum ReportLevel : int {
  LEVEL_INFO = 0,
  LEVEL_WARNING = 1,
  LEVEL_CONFIG = 2,
  LEVEL_ACCESS = 3,
  LEVEL_ERROR = 4,
};

// The version bit set: one bit per HTML version or vendor extension set.
using VersionSet = uint32_t;
// clang-format off
inline constexpr VersionSet DT_HTML20               = 0x1;
inline constexpr VersionSet DT_HTML32               = 0x2;
inline constexpr VersionSet DT_HTML40_STRICT        = 0x4;
inline constexpr VersionSet DT_HTML40_TRANSITIONAL  = 0x8;
inline constexpr VersionSet DT_HTML40_FRAMESET      = 0x10;
inline constexpr VersionSet DT_HTML401_STRICT       = 0x20;
inline constexpr VersionSet DT_HTML401_TRANSITIONAL = 0x40;
inline constexpr VersionSet DT_HTML401_FRAMESET     = 0x80;
inline constexpr VersionSet DT_XHTML10_STRICT       = 0x100;
inline constexpr VersionSet DT_XHTML10_TRANSITIONAL = 0x200;
inline constexpr VersionSet DT_XHTML10_FRAMESET     = 0x400;
inline constexpr VersionSet DT_XHTML11              = 0x800;
inline constexpr VersionSet DT_XHTML_BASIC10        = 0x1000;
inline constexpr VersionSet DT_PROPRIETARY_1        = 0x2000;
inline constexpr VersionSet DT_PROPRIETARY_2        = 0x4000;
inline constexpr VersionSet DT_PROPRIETARY_3        = 0x8000;
inline constexpr VersionSet DT_XML                  = 0x10000;

inline constexpr VersionSet DT_ALL_HTML             = 0x1fff;
inline constexpr VersionSet DT_ALL_PROPRIETARY      = 0xe000;
inline constexpr VersionSet DT_ALL_STRICT           = 0x124;
inline constexpr VersionSet DT_ALL_TRANSITIONAL     = 0x248;
inline constexpr VersionSet DT_ALL_FRAMESET         = 0x490;
inline constexpr VersionSet DT_ALL_XHTML            = 0x1f00;
// clang-format on

// Characters are code points (Big5 / Shift_JIS travel as lead * 256 + trail); -1 ends input.
inline constexpr int kEndOfInput = -1;

struct DocContext;
struct Node;
struct Attribute;
struct Lexer;
struct DocumentState;
struct ElementDef;
struct AttributeDef;
struct InputStream;
struct OutputStream;

}  // namespace velk
