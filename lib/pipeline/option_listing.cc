// Describing options for the help and configuration listings.
#include "lib/pipeline/option_listing.h"

#include <cstdio>
#include <cstring>

#include "lib/context/option_store.h"
#include "lib/io/mem.h"
#include "lib/pipeline/option_setting.h"
#include "lib/pipeline/option_table.h"

namespace velk {
namespace {

// Turns one option row and its current value in a document into the words a listing shows.
// describe_option_for_listing names the category first, then settles by id the options that need
// special wording, and leaves the rest to the row's storage type. An option that shows a value
// gets it through set_value, which keeps has_value and value in step. Where no fixed phrase is put
// in `allowed`, a caller can build the choices with joined_pick_list.
const char* category_name(const OptionDef* option) {
  switch (option->category) {
    case CAT_MARKUP: return "markup";
    case CAT_DIAGNOSTICS: return "diagnostics";
    case CAT_PRINT: return "print";
    case CAT_ENCODING: return "encoding";
    case CAT_MISC: return "misc";
  }
  char message[64];
  std::snprintf(message, sizeof(message), "impossible value for id='%d'.",
                static_cast<int>(option->id));
  fatal_exit(message);
  return "";
}

// Accepts a null list as well as one that ends in a null entry, so an integer option without
// labels gives false.
bool pick_list_has_yes(const OptionDef* option) {
  for (const char* const* entry = option->pick_list; entry != nullptr && *entry != nullptr;
       ++entry) {
    if (std::strcmp(*entry, "yes") == 0) {
      return true;
    }
  }
  return false;
}

// Null becomes "no value" with an empty string, because a std::string must not be assigned from a
// null pointer. An empty but non-null text still counts as a value.
void set_value(OptionListing* listing, const char* text) {
  listing->has_value = text != nullptr;
  listing->value = text != nullptr ? text : "";
}

}  // namespace

std::string joined_pick_list(const OptionDef* option) {
  std::string joined;
  int cursor = 1;
  while (cursor != 0) {
    // picklist_next moves the cursor itself. When it sets the cursor to 0, the label it returned
    // is still appended before the loop test ends the walk.
    const char* label = picklist_next(option, &cursor);
    if (label == nullptr) {
      break;
    }
    if (!joined.empty()) {
      joined += ", ";
    }
    joined += label;
  }
  return joined;
}

OptionListing describe_option_for_listing(const DocContext* doc, const OptionDef* option) {
  OptionListing listing;
  listing.name = option->name;
  listing.category_name = category_name(option);
  uint32_t number = option_get_uint(doc, option->id);
  switch (option->id) {
    case OPT_CHAR_ENCODING:
    case OPT_INPUT_ENCODING:
    case OPT_OUTPUT_ENCODING:
      listing.type_name = "Encoding";
      set_value(&listing, encoding_value_name(number));
      return listing;
    case OPT_NEWLINE:
      listing.type_name = "enum";
      set_value(&listing, "<em>Platform dependent</em>");
      return listing;
    case OPT_REPEATED_ATTRIBUTES:
    case OPT_ACCESSIBILITY_CHECK:
    case OPT_MESSAGE_FORMAT:
      listing.type_name = "enum";
      set_value(&listing, option_value_label(option, number));
      return listing;
    case OPT_DOCTYPE: {
      listing.type_name = "DocType";
      // The doctype is spread over two options: a mode number and a text. The mode's label wins,
      // and the text is shown only when the number has no label.
      uint32_t mode = option_get_uint(doc, OPT_DOCTYPE_MODE);
      const char* label = option_value_label(option_def_by_id(OPT_DOCTYPE_MODE), mode);
      set_value(&listing, label != nullptr ? label : option_get_text(doc, OPT_DOCTYPE));
      return listing;
    }
    case OPT_NEW_INLINE_TAGS:
    case OPT_NEW_BLOCKLEVEL_TAGS:
    case OPT_NEW_EMPTY_TAGS:
    case OPT_NEW_PRE_TAGS:
      listing.type_name = "Tag names";
      listing.allowed = "tagX, tagY, ...";
      // Returns without set_value, so has_value stays false for the tag lists.
      return listing;
    default:
      break;
  }
  switch (option->type) {
    case OPTION_STRING:
      listing.type_name = "String";
      listing.lists_values = false;
      set_value(&listing, option_get_text(doc, option->id));
      break;
    case OPTION_BOOL:
      listing.type_name = "Boolean";
      listing.allowed = "y/n, yes/no, t/f, true/false, 1/0";
      set_value(&listing, option_value_label(option, number));
      break;
    case OPTION_INT:
      // A "yes" label separates three-way options from plain numbers. By default OPT_INDENT shows
      // the label "no", while OPT_TAB_SIZE shows the digits "8".
      if (pick_list_has_yes(option)) {
        listing.type_name = "AutoBool";
        listing.allowed = "auto, y/n, yes/no, t/f, true/false, 1/0";
        set_value(&listing, option_value_label(option, number));
      } else {
        listing.type_name = "Integer";
        listing.allowed = option->id == OPT_WRAP ? "0 (no wrapping), 1, 2, ..." : "0, 1, 2, ...";
        // The temporary string lasts until this statement ends, which is enough because set_value
        // copies the text.
        set_value(&listing, std::to_string(number).c_str());
      }
      break;
  }
  return listing;
}

}  // namespace velk
