// The file-extension lists and the colour names the accessibility checks compare against.
#include "lib/access/access_run.h"
#include "lib/access/colour.h"

namespace velk {

namespace {

// clang-format off
// IMAGE_EXTENSIONS
constexpr const char* kImageExtensions[] = {
  ".jpg", ".gif", ".tif", ".pct", ".pic", ".iff", ".dib", ".tga", ".pcx", ".png", ".jpeg", ".tiff", ".bmp",
};

// AUDIO_EXTENSIONS: extension, message
struct AudioExtension {
  // Written with its dot, because file_extension returns the dot too.
  const char* extension;
  MessageCode code;
};
// Only these spellings count as audio: ".mp3" has no row and so yields 0.
constexpr AudioExtension kAudioExtensions[] = {
  {".wav",  ACC_1_1_6_1},
  {".au",   ACC_1_1_6_2},
  {".aiff", ACC_1_1_6_3},
  {".snd",  ACC_1_1_6_4},
  {".ra",   ACC_1_1_6_5},
  {".rm",   ACC_1_1_6_6},
};

// MEDIA_EXTENSIONS
constexpr const char* kMediaExtensions[] = {
  ".mpg", ".mov", ".asx", ".avi", ".ivf", ".m1v", ".mmm", ".mp2v", ".mpa", ".mpe", ".mpeg", ".ram", ".smi", ".smil", ".swf", ".wm", ".wma", ".wmv",
};

// FRAME_SOURCE_EXTENSIONS
constexpr const char* kFrameSourceExtensions[] = {
  ".htm", ".html", ".shtm", ".shtml", ".cfm", ".cfml", ".asp", ".cgi", ".pl", ".smil",
};

// COLOR_NAMES: name, red, green, blue
constexpr ColourName kColourNames[] = {
  {"black",     0,   0,   0},
  {"silver",  192, 192, 192},
  {"grey",    128, 128, 128},
  {"white",   255, 255, 255},
  {"maroon",  128,   0,   0},
  {"red",     255,   0,   0},
  {"purple",  128,   0, 128},
  {"fuchsia", 255,   0, 255},
  {"green",     0, 128,   0},
  {"lime",      0, 255,   0},
  {"olive",   128, 128,   0},
  {"yellow",  255, 255,   0},
  {"navy",      0,   0, 128},
  {"blue",      0,   0, 255},
  {"teal",      0, 128, 128},
  {"aqua",      0, 255, 255},
};
// clang-format on

}  // namespace

// The span refers to a constant array with static storage, so callers may keep it for as long as
// the program runs.
std::span<const char* const> image_extensions() {
  return kImageExtensions;
}
std::span<const char* const> media_extensions() {
  return kMediaExtensions;
}
// This list and the media list both hold ".smil", so one file name can satisfy both tests.
std::span<const char* const> frame_source_extensions() {
  return kFrameSourceExtensions;
}

// Compares the whole extension without regard to case: ".Aiff" finds the ".aiff" row, while ".ram"
// does not match ".ra" and gets 0. An empty extension matches no row either, so a path without a
// dot needs no separate test by the caller.
MessageCode audio_extension_message(std::string_view extension) {
  for (const AudioExtension& row : kAudioExtensions) {
    if (text_equals_nocase(extension, row.extension)) {
      return row.code;
    }
  }
  return static_cast<MessageCode>(0);
}

// Each row carries its channels as 0 to 255, the same range that the hexadecimal form yields.
std::span<const ColourName> colour_names() {
  return kColourNames;
}

}  // namespace velk
