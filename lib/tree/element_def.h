// What a node knows of its element: the built-in element ids, the content flags and the
// definition record. The dictionary fills the records; the tree only reads them, so its
// predicates need nothing above it.
#pragma once

#include <cstdint>

#include "lib/velk.h"

namespace velk {

struct AttributeVersion;

// The fixed number of each built-in element; 0 for declared tags and the XML definition.
enum ElementId : uint32_t {
  TAG_UNKNOWN = 0,
  TAG_A = 1,
  TAG_ABBR = 2,
  TAG_ACRONYM = 3,
  TAG_ADDRESS = 4,
  TAG_ALIGN = 5,
  TAG_APPLET = 6,
  TAG_AREA = 7,
  TAG_B = 8,
  TAG_BASE = 9,
  TAG_BASEFONT = 10,
  TAG_BDO = 11,
  TAG_BGSOUND = 12,
  TAG_BIG = 13,
  TAG_BLINK = 14,
  TAG_BLOCKQUOTE = 15,
  TAG_BODY = 16,
  TAG_BR = 17,
  TAG_BUTTON = 18,
  TAG_CAPTION = 19,
  TAG_CENTER = 20,
  TAG_CITE = 21,
  TAG_CODE = 22,
  TAG_COL = 23,
  TAG_COLGROUP = 24,
  TAG_COMMENT = 25,
  TAG_DD = 26,
  TAG_DEL = 27,
  TAG_DFN = 28,
  TAG_DIR = 29,
  TAG_DIV = 30,
  TAG_DL = 31,
  TAG_DT = 32,
  TAG_EM = 33,
  TAG_EMBED = 34,
  TAG_FIELDSET = 35,
  TAG_FONT = 36,
  TAG_FORM = 37,
  TAG_FRAME = 38,
  TAG_FRAMESET = 39,
  TAG_H1 = 40,
  TAG_H2 = 41,
  TAG_H3 = 42,
  TAG_H4 = 43,
  TAG_H5 = 44,
  TAG_H6 = 45,
  TAG_HEAD = 46,
  TAG_HR = 47,
  TAG_HTML = 48,
  TAG_I = 49,
  TAG_IFRAME = 50,
  TAG_ILAYER = 51,
  TAG_IMG = 52,
  TAG_INPUT = 53,
  TAG_INS = 54,
  TAG_ISINDEX = 55,
  TAG_KBD = 56,
  TAG_KEYGEN = 57,
  TAG_LABEL = 58,
  TAG_LAYER = 59,
  TAG_LEGEND = 60,
  TAG_LI = 61,
  TAG_LINK = 62,
  TAG_LISTING = 63,
  TAG_MAP = 64,
  TAG_MARQUEE = 65,
  TAG_MENU = 66,
  TAG_META = 67,
  TAG_MULTICOL = 68,
  TAG_NOBR = 69,
  TAG_NOEMBED = 70,
  TAG_NOFRAMES = 71,
  TAG_NOLAYER = 72,
  TAG_NOSAVE = 73,
  TAG_NOSCRIPT = 74,
  TAG_OBJECT = 75,
  TAG_OL = 76,
  TAG_OPTGROUP = 77,
  TAG_OPTION = 78,
  TAG_P = 79,
  TAG_PARAM = 80,
  TAG_PLAINTEXT = 81,
  TAG_PRE = 82,
  TAG_Q = 83,
  TAG_RB = 84,
  TAG_RBC = 85,
  TAG_RP = 86,
  TAG_RT = 87,
  TAG_RTC = 88,
  TAG_RUBY = 89,
  TAG_S = 90,
  TAG_SAMP = 91,
  TAG_SCRIPT = 92,
  TAG_SELECT = 93,
  TAG_SERVER = 94,
  TAG_SERVLET = 95,
  TAG_SMALL = 96,
  TAG_SPACER = 97,
  TAG_SPAN = 98,
  TAG_STRIKE = 99,
  TAG_STRONG = 100,
  TAG_STYLE = 101,
  TAG_SUB = 102,
  TAG_SUP = 103,
  TAG_TABLE = 104,
  TAG_TBODY = 105,
  TAG_TD = 106,
  TAG_TEXTAREA = 107,
  TAG_TFOOT = 108,
  TAG_TH = 109,
  TAG_THEAD = 110,
  TAG_TITLE = 111,
  TAG_TR = 112,
  TAG_TT = 113,
  TAG_U = 114,
  TAG_UL = 115,
  TAG_VAR = 116,
  TAG_WBR = 117,
  TAG_XMP = 118,
  TAG_NEXTID = 119,
};
inline constexpr int kElementCount = 119;

// Content flags: how the parser, the cleaner and the printer treat an element.
using ContentFlags = uint32_t;
// clang-format off
inline constexpr ContentFlags CONTENT_EMPTY           = 0x1;
inline constexpr ContentFlags CONTENT_DOC_STRUCTURE   = 0x2;
inline constexpr ContentFlags CONTENT_HEAD            = 0x4;
inline constexpr ContentFlags CONTENT_BLOCK           = 0x8;
inline constexpr ContentFlags CONTENT_INLINE          = 0x10;
inline constexpr ContentFlags CONTENT_LIST_ITEM       = 0x20;
inline constexpr ContentFlags CONTENT_DEF_ITEM        = 0x40;
inline constexpr ContentFlags CONTENT_TABLE_PART      = 0x80;
inline constexpr ContentFlags CONTENT_ROW_GROUP       = 0x100;
inline constexpr ContentFlags CONTENT_CELL            = 0x200;
inline constexpr ContentFlags CONTENT_FORM_FIELD      = 0x400;
inline constexpr ContentFlags CONTENT_OBJECT          = 0x800;
inline constexpr ContentFlags CONTENT_PARAM_HOLDER    = 0x1000;
inline constexpr ContentFlags CONTENT_FRAMES          = 0x2000;
inline constexpr ContentFlags CONTENT_HEADING         = 0x4000;
inline constexpr ContentFlags CONTENT_END_OPTIONAL    = 0x8000;
inline constexpr ContentFlags CONTENT_IMAGE_LIKE      = 0x10000;
inline constexpr ContentFlags CONTENT_BLOCK_OR_INLINE = 0x20000;
inline constexpr ContentFlags CONTENT_INDENT_IF_BLOCK = 0x40000;
inline constexpr ContentFlags CONTENT_OBSOLETE        = 0x80000;
inline constexpr ContentFlags CONTENT_USER_DECLARED   = 0x100000;
inline constexpr ContentFlags CONTENT_START_OPTIONAL  = 0x200000;
// clang-format on

// Checks the attributes of one element (instead of examining each attribute by itself).
using AttributeCheck = void (*)(DocContext* doc, Node* element);

// The content routine that parses an element's content; the parser maps each to its code,
// so the dictionary names routines without depending on the parser.
enum ContentRoutineId : uint8_t {
  ROUTINE_NONE = 0,
  ROUTINE_HTML,
  ROUTINE_HEAD,
  ROUTINE_TITLE,
  ROUTINE_SCRIPT,
  ROUTINE_BODY,
  ROUTINE_FRAMESET,
  ROUTINE_NOFRAMES,
  ROUTINE_BLOCK,
  ROUTINE_INLINE,
  ROUTINE_EMPTY,
  ROUTINE_PREFORMATTED,
  ROUTINE_TEXT_ONLY,
  ROUTINE_LIST,
  ROUTINE_DEF_LIST,
  ROUTINE_TABLE,
  ROUTINE_TABLE_ROW,
  ROUTINE_ROW_GROUP,
  ROUTINE_COL_GROUP,
  ROUTINE_SELECT,
  ROUTINE_OPT_GROUP,
};

struct ElementDef {
  ElementId id = TAG_UNKNOWN;
  const char* name = nullptr;  // lower case; owned by the tag table for declared tags
  VersionSet versions = 0;
  const AttributeVersion* attribute_versions = nullptr;  // ended by an id-0 pair, or none
  ContentFlags content_flags = 0;
  ContentRoutineId content_routine = ROUTINE_NONE;
  AttributeCheck attribute_check = nullptr;
  ElementDef* next = nullptr;  // next declared tag; null in the built-in table
};

}  // namespace velk
