// The labels of the encodings Velk can read, as the Encoding standard lists them, plus the
// IBM 858 names Velk itself writes. An HTML5 document that declares UTF-16 in its markup is
// read as UTF-8, as the standard's prescan does: text that could be scanned as ASCII is not
// UTF-16. Big5, Shift_JIS and ISO-2022 are not decoded into Unicode, so an HTML5 document
// ignores them. Legacy documents keep Latin-1 for the Latin-1 and ASCII labels, as before.
#include "lib/pipeline/charset_labels.h"

namespace velk {
namespace {

constexpr int kNone = kNoEncoding;

// clang-format off
// label, encoding, HTML5 documents read it as, legacy documents read it as
constexpr CharsetLabel kCharsetLabels[] = {
    {"unicode-1-1-utf-8",   "UTF-8",        ENC_UTF8,    ENC_UTF8},
    {"unicode11utf8",       "UTF-8",        ENC_UTF8,    ENC_UTF8},
    {"unicode20utf8",       "UTF-8",        ENC_UTF8,    ENC_UTF8},
    {"utf-8",               "UTF-8",        ENC_UTF8,    ENC_UTF8},
    {"utf8",                "UTF-8",        ENC_UTF8,    ENC_UTF8},
    {"x-unicode20utf8",     "UTF-8",        ENC_UTF8,    ENC_UTF8},
    {"csmacintosh",         "macintosh",    ENC_MAC,     ENC_MAC},
    {"mac",                 "macintosh",    ENC_MAC,     ENC_MAC},
    {"macintosh",           "macintosh",    ENC_MAC,     ENC_MAC},
    {"x-mac-roman",         "macintosh",    ENC_MAC,     ENC_MAC},
    {"csisolatin9",         "ISO-8859-15",  ENC_LATIN0,  ENC_LATIN0},
    {"iso-8859-15",         "ISO-8859-15",  ENC_LATIN0,  ENC_LATIN0},
    {"iso8859-15",          "ISO-8859-15",  ENC_LATIN0,  ENC_LATIN0},
    {"iso885915",           "ISO-8859-15",  ENC_LATIN0,  ENC_LATIN0},
    {"iso_8859-15",         "ISO-8859-15",  ENC_LATIN0,  ENC_LATIN0},
    {"l9",                  "ISO-8859-15",  ENC_LATIN0,  ENC_LATIN0},
    {"ansi_x3.4-1968",      "windows-1252", ENC_WIN1252, ENC_ASCII},
    {"ascii",               "windows-1252", ENC_WIN1252, ENC_ASCII},
    {"cp1252",              "windows-1252", ENC_WIN1252, ENC_WIN1252},
    {"cp819",               "windows-1252", ENC_WIN1252, ENC_LATIN1},
    {"csisolatin1",         "windows-1252", ENC_WIN1252, ENC_LATIN1},
    {"ibm819",              "windows-1252", ENC_WIN1252, ENC_LATIN1},
    {"iso-8859-1",          "windows-1252", ENC_WIN1252, ENC_LATIN1},
    {"iso-ir-100",          "windows-1252", ENC_WIN1252, ENC_LATIN1},
    {"iso8859-1",           "windows-1252", ENC_WIN1252, ENC_LATIN1},
    {"iso88591",            "windows-1252", ENC_WIN1252, ENC_LATIN1},
    {"iso_8859-1",          "windows-1252", ENC_WIN1252, ENC_LATIN1},
    {"iso_8859-1:1987",     "windows-1252", ENC_WIN1252, ENC_LATIN1},
    {"l1",                  "windows-1252", ENC_WIN1252, ENC_LATIN1},
    {"latin1",              "windows-1252", ENC_WIN1252, ENC_LATIN1},
    {"us-ascii",            "windows-1252", ENC_WIN1252, ENC_ASCII},
    {"windows-1252",        "windows-1252", ENC_WIN1252, ENC_WIN1252},
    {"x-cp1252",            "windows-1252", ENC_WIN1252, ENC_WIN1252},
    {"big5-hkscs",          "Big5",         kNone,       ENC_BIG5},
    {"big5",                "Big5",         kNone,       ENC_BIG5},
    {"cn-big5",             "Big5",         kNone,       ENC_BIG5},
    {"csbig5",              "Big5",         kNone,       ENC_BIG5},
    {"x-x-big5",            "Big5",         kNone,       ENC_BIG5},
    {"csiso2022jp",         "ISO-2022-JP",  kNone,       ENC_ISO2022},
    {"iso-2022-jp",         "ISO-2022-JP",  kNone,       ENC_ISO2022},
    {"csshiftjis",          "Shift_JIS",    kNone,       ENC_SHIFTJIS},
    {"ms932",               "Shift_JIS",    kNone,       ENC_SHIFTJIS},
    {"ms_kanji",            "Shift_JIS",    kNone,       ENC_SHIFTJIS},
    {"shift-jis",           "Shift_JIS",    kNone,       ENC_SHIFTJIS},
    {"shift_jis",           "Shift_JIS",    kNone,       ENC_SHIFTJIS},
    {"sjis",                "Shift_JIS",    kNone,       ENC_SHIFTJIS},
    {"windows-31j",         "Shift_JIS",    kNone,       ENC_SHIFTJIS},
    {"x-sjis",              "Shift_JIS",    kNone,       ENC_SHIFTJIS},
    {"unicodefffe",         "UTF-16BE",     ENC_UTF8,    kNone},
    {"utf-16be",            "UTF-16BE",     ENC_UTF8,    kNone},
    {"csunicode",           "UTF-16LE",     ENC_UTF8,    kNone},
    {"iso-10646-ucs-2",     "UTF-16LE",     ENC_UTF8,    kNone},
    {"ucs-2",               "UTF-16LE",     ENC_UTF8,    kNone},
    {"unicode",             "UTF-16LE",     ENC_UTF8,    kNone},
    {"unicodefeff",         "UTF-16LE",     ENC_UTF8,    kNone},
    {"utf-16",              "UTF-16LE",     ENC_UTF8,    kNone},
    {"utf-16le",            "UTF-16LE",     ENC_UTF8,    kNone},
    {"x-user-defined",      "x-user-defined", ENC_WIN1252, kNone},
    {"ibm00858",            "IBM00858",     kNone,       ENC_IBM858},
    {"cp00858",             "IBM00858",     kNone,       ENC_IBM858},
    {"cp858",               "IBM00858",     kNone,       ENC_IBM858},
};
// clang-format on

}  // namespace

std::span<const CharsetLabel> charset_label_rows() { return kCharsetLabels; }

}  // namespace velk
