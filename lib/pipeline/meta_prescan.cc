// The HTML standard's prescan, reading as a legacy document is read: its first bytes only,
// and the labels of the encodings Velk reads.
#include "lib/pipeline/meta_prescan.h"

#include "lib/html5/encoding_sniff.h"
#include "lib/pipeline/charset_labels.h"

namespace velk {
namespace {

bool is_charset_label(std::string_view label) {
  return lookup_charset_label(label) != nullptr;
}

}  // namespace

std::optional<std::string> prescan_meta_charset(std::string_view bytes) {
  return html5::prescan_meta_label(
      bytes, html5::PrescanRules{is_charset_label, html5::PRESCAN_FIRST_BYTES});
}

}  // namespace velk
