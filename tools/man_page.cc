// The options section of velk.1: one tagged paragraph per option, taken from the same table,
// descriptions and listing words as -help-config and -xml-config.
#include "tools/man_page.h"

#include <algorithm>
#include <vector>

#include "lib/pipeline/option_listing.h"
#include "lib/context/option_store.h"
#include "lib/pipeline/option_table.h"

namespace velk {
namespace {

// clang-format off
// entity form, character
struct EntityForm {
  std::string_view entity;
  char character;
};
// append_entity takes the first form that matches; none is the start of another, so their order
// has no effect. Any other entity stays in the text as written.
constexpr EntityForm kEntityForms[] = {
    {"&lt;",   '<'},
    {"&gt;",   '>'},
    {"&amp;",  '&'},
    {"&quot;", '"'},
};

// category, section title
constexpr const char* kCategoryTitles[] = {
    "Markup",
    "Diagnostics",
    "Pretty printing",
    "Character encoding",
    "Miscellaneous",
};
// clang-format on

// The font change for an inline tag of a description, or empty to drop the tag.
std::string_view font_for_tag(std::string_view tag) {
  // Names are compared exactly, so a tag in capitals is dropped as unknown. Each closing tag goes
  // back to roman, not to the font before it: after an i element nested in a b element, the rest
  // of the b text is roman.
  if (tag == "em" || tag == "i") {
    return "\\fI";
  }
  if (tag == "b" || tag == "strong" || tag == "code") {
    return "\\fB";
  }
  if (tag == "/em" || tag == "/i" || tag == "/b" || tag == "/strong" || tag == "/code") {
    return "\\fR";
  }
  return {};
}

// Appends one character of plain text, escaping what roff would read as a request or escape.
void append_plain(std::string* out, char ch) {
  if (ch == '\\') {
    *out += "\\e";
    return;
  }
  // A dot or apostrophe that starts an output line would be read as a request.
  if ((ch == '.' || ch == '\'') && (out->empty() || out->back() == '\n')) {
    *out += "\\&";
  }
  *out += ch;
}

// Moves `at` past the whole entity, so the decoded character is not looked at again: "&amp;quot;"
// becomes the text "&quot;" and not a quotation mark. On false, neither `out` nor `at` has
// changed. An entity cut off by the end of the text does not match, because substr stops there.
bool append_entity(std::string* out, std::string_view text, size_t* at) {
  for (const EntityForm& form : kEntityForms) {
    if (text.substr(*at, form.entity.size()) == form.entity) {
      append_plain(out, form.character);
      *at += form.entity.size();
      return true;
    }
  }
  return false;
}

// On false, `out` and `at` are untouched and roff_text prints the "<" as an ordinary character.
bool append_tag(std::string* out, std::string_view text, size_t* at) {
  size_t end = text.find('>', *at);
  if (end == std::string_view::npos) {
    return false;
  }
  std::string_view tag = text.substr(*at + 1, end - *at - 1);
  // A blank or a second "<" before the ">" marks a comparison sign and not a tag: in "a < b and c
  // > d" the candidate is " b and c ", so all of it stays text. A tag with attributes separated by
  // a blank stays text for the same reason.
  if (tag.empty() || tag.find_first_of(" <") != std::string_view::npos) {
    return false;
  }
  *out += font_for_tag(tag);
  *at = end + 1;
  return true;
}

// The descriptions end in a blank; a man page line should not.
std::string_view trim_end(std::string_view text) {
  while (!text.empty() && (text.back() == ' ' || text.back() == '\n')) {
    text.remove_suffix(1);
  }
  return text;
}

// The full stop after a list, unless it already ends in one ("1, 2, ...").
const char* sentence_end(std::string_view text) {
  return !text.empty() && text.back() == '.' ? "" : ".";
}

// An empty result, also from a newline value without a label, makes append_option print "none".
std::string default_text(const DocContext* doc, const OptionDef* option,
                         const OptionListing& listing) {
  // The listings call the newline "platform dependent"; the page can say what it is here.
  if (option->id == OPT_NEWLINE) {
    const char* label = option_value_label(option, option_get_uint(doc, OPT_NEWLINE));
    return label != nullptr ? label : "";
  }
  return listing.has_value ? listing.value : std::string();
}

// Text given by the listing takes precedence over the joined pick list. An empty result leaves out
// the "Values:" line.
std::string allowed_text(const OptionDef* option, const OptionListing& listing) {
  if (!listing.lists_values) {
    return {};
  }
  return listing.allowed != nullptr ? listing.allowed : joined_pick_list(option);
}

// The id list ends with N_OPTIONS, and a null list gives an empty text. The separator depends on
// the text so far, so an id without a table entry leaves no stray comma.
std::string see_also_text(const OptionDoc* doc) {
  std::string text;
  for (const OptionId* id = doc->see_also; id != nullptr && *id != N_OPTIONS; ++id) {
    const OptionDef* related = option_def_by_id(*id);
    if (related == nullptr) {
      continue;
    }
    text += text.empty() ? "" : ", ";
    text += "\\fB" + roff_name(related->name) + "\\fR";
  }
  return text;
}

void append_option(std::string* out, const DocContext* doc, const OptionDef* option) {
  OptionListing listing = describe_option_for_listing(doc, option);
  *out +=
      ".TP\n\\fB" + roff_name(option->name) + "\\fR \\fI" + roff_text(listing.type_name) + "\\fR\n";
  const OptionDoc* description = option_description(option->id);
  if (description != nullptr && description->description != nullptr) {
    *out += roff_text(trim_end(description->description)) + "\n";
  }
  *out += ".IP\n";
  // sentence_end looks at the unescaped text: "1, 2, ..." gets no further stop, while "LF, CRLF,
  // CR" gets one.
  std::string allowed = allowed_text(option, listing);
  if (!allowed.empty()) {
    *out += "Values: " + roff_text(allowed) + sentence_end(allowed) + "\n.br\n";
  }
  std::string value = default_text(doc, option, listing);
  *out += "Default: " + (value.empty() ? std::string("none") : "\\fB" + roff_text(value) + "\\fR") +
          ".\n";
  if (description != nullptr) {
    std::string related = see_also_text(description);
    if (!related.empty()) {
      *out += ".br\nSee also: " + related + ".\n";
    }
  }
}

}  // namespace

// Each pass must move `at` forward. The helpers do so when they return true; otherwise the
// character goes out as plain text and `at` moves by one.
std::string roff_text(std::string_view description) {
  std::string out;
  size_t at = 0;
  while (at < description.size()) {
    char ch = description[at];
    if (ch == '&' && append_entity(&out, description, &at)) {
      continue;
    }
    if (ch == '<' && append_tag(&out, description, &at)) {
      continue;
    }
    append_plain(&out, ch);
    ++at;
  }
  return out;
}

std::string roff_name(std::string_view name) {
  std::string out;
  for (char ch : name) {
    if (ch == '-') {
      out += "\\-";
    } else {
      append_plain(&out, ch);
    }
  }
  return out;
}

std::string man_options_section(const DocContext* doc) {
  std::vector<const OptionDef*> options;
  int cursor = 1;
  while (const OptionDef* option = option_next(&cursor)) {
    if (!is_read_only(option)) {
      options.push_back(option);
    }
  }
  // The names are C strings; as string views they sort by their characters, not by their
  // addresses.
  std::sort(options.begin(), options.end(), [](const OptionDef* a, const OptionDef* b) {
    return std::string_view(a->name) < std::string_view(b->name);
  });
  std::string out = ".SH OPTIONS\n";
  out +=
      "Every option below can be set in a configuration file as a line \\fIname\\fB:\\fR "
      "\\fIvalue\\fR, or on the command line as \\fB\\-\\-\\fIname value\\fR.\n"
      "Option names are matched without regard to case.\n"
      "This section is generated from the option table of the program, as are the listings "
      "of \\fB\\-help\\-config\\fR and \\fB\\-xml\\-config\\fR.\n";
  int category_count = static_cast<int>(sizeof(kCategoryTitles) / sizeof(kCategoryTitles[0]));
  // The index is compared with option->category, so the titles must stay in the order of the
  // category numbers. An option whose number has no title gets no entry.
  for (int category = 0; category < category_count; ++category) {
    out += std::string(".SS ") + kCategoryTitles[category] + "\n";
    for (const OptionDef* option : options) {
      if (option->category == category) {
        append_option(&out, doc, option);
      }
    }
  }
  return out;
}

std::string fill_man_page(std::string_view page, std::string_view options,
                          std::string_view messages) {
  constexpr std::string_view kOptionsLine = "@VELK_OPTIONS@";
  constexpr std::string_view kMessagesLine = "@VELK_MESSAGES@";
  constexpr std::string_view kDate = "@VELK_DATE@";
  std::string out;
  size_t at = 0;
  while (at < page.size()) {
    size_t end = page.find('\n', at);
    // `next` lies after the newline, or at the end of the page when the last line has none, so
    // lines are copied with their endings and the loop ends.
    size_t next = end == std::string_view::npos ? page.size() : end + 1;
    std::string_view line = page.substr(at, next - at);
    // The marker must be alone on its line, apart from trailing blanks. The line's own newline is
    // replaced too, so the inserted section has to bring its own.
    if (trim_end(line) == kOptionsLine) {
      out += options;
    } else if (trim_end(line) == kMessagesLine) {
      out += messages;
    } else {
      std::string copy(line);
      // The search restarts at the beginning after each replacement, so the release date must not
      // contain the marker. Inserted sections bypass this step, and a date marker inside them
      // would stay.
      for (size_t pos = copy.find(kDate); pos != std::string::npos; pos = copy.find(kDate)) {
        copy.replace(pos, kDate.size(), kReleaseDate);
      }
      out += copy;
    }
    at = next;
  }
  return out;
}

}  // namespace velk
