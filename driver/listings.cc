// The help and configuration listings: the switch table as text and XML, the options as
// text and XML, and the current configuration.
#include "driver/listings.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "driver/switch_help.h"
#include "lib/context/doc_context.h"
#include "lib/context/option_store.h"
#include "lib/dict/elements.h"
#include "lib/dict/tag_table.h"
#include "lib/io/output_stream.h"
#include "lib/pipeline/option_listing.h"
#include "lib/pipeline/option_setting.h"
#include "lib/pipeline/option_table.h"
#include "lib/platform/platform.h"

namespace velk {
namespace {

// Prints the switch table and the option table as text or XML. The usage and option texts are laid
// out in columns by emit_columns, which calls take_column_piece until each cell is used up, so
// long cells wrap. The listing of current values prints through put_value_row instead, which cuts
// a long value rather than wrapping it. The XML listings write their elements directly and need no
// widths. The functions that take a stream do the work, and the short wrappers at the end hand
// them standard output after flushing the messages held for standard error.
constexpr char kDashes[] = "-----------------------------------------------------------------";
// Header rule for every column: the precision in kOptionFormat cuts it to 27, 9 and 40 characters,
// so it must stay at least as long as the widest column.
constexpr char kEquals[] = "=================================================================";

constexpr char kUsageFormat[] = " %-19.19s %-58.58s\n";
// These must equal the widths in kUsageFormat. A larger number here would let the format's
// precision silently drop the end of a piece, and a smaller one would wrap too early.
constexpr size_t kUsageWidths[] = {19, 58};
constexpr char kOptionFormat[] = "%-27.27s %-9.9s  %-40.40s\n";
constexpr size_t kOptionWidths[] = {27, 9, 40};
// The one-character mark takes the second of the two spaces that kOptionFormat has before its last
// column. Values therefore start at offset 39 in both formats (27+1+9+2 and 27+1+9+1+1), and rows
// with and without a mark line up.
constexpr char kValueFormat[] = "%-27.27s %-9.9s %-1.1s%-39.39s\n";

// Joins the names that are present in the order first, second, third, so the help row reads
// "-help, -h, -?". The first name must not be null; the other two may be.
std::string switch_names(const SwitchHelpRow& row) {
  std::string names = row.name1;
  for (const char* other : {row.name2, row.name3}) {
    if (other != nullptr) {
      names += ", ";
      names += other;
    }
  }
  return names;
}

std::string xml_escape_help_text(const char* text) {
  std::string escaped;
  for (const char* p = text; *p != '\0'; ++p) {
    switch (*p) {
      case '"': escaped += "&quot;"; break;
      case '<': escaped += "&lt;"; break;
      case '>': escaped += "&gt;"; break;
      default: escaped += *p; break;
    }
  }
  return escaped;
}

// Only the text is escaped. The tag is printed as given, so callers pass a literal element name.
void put_xml_element(std::FILE* out, const char* tag, const char* text) {
  std::fprintf(out, "  <%s>%s</%s>\n", tag, xml_escape_help_text(text).c_str(), tag);
}

// Rows 1 to 83 sorted by name, for the two text listings of options.
std::vector<const OptionDef*> options_by_name() {
  std::vector<const OptionDef*> rows;
  int cursor = 1;
  while (const OptionDef* row = option_next(&cursor)) {
    rows.push_back(row);
  }
  // Sorts pointers only, so the option table itself keeps the id order that the XML listing walks.
  // The comparison is by byte value.
  std::sort(rows.begin(), rows.end(), [](const OptionDef* a, const OptionDef* b) {
    return std::strcmp(a->name, b->name) < 0;
  });
  return rows;
}

// Chooses the text for the allowed values: a dash when the option lists none, then the listing's
// own fixed text if it has one, and otherwise the pick list joined from the row.
std::string allowed_column(const OptionDef* row, const OptionListing& listing) {
  if (!listing.lists_values) {
    return "-";
  }
  return listing.allowed != nullptr ? listing.allowed : joined_pick_list(row);
}

void put_value_row(std::FILE* out, const char* name, const char* type, const char* mark,
                   const char* value) {
  // A row with nothing to show is dropped. The mark is not tested, so a mark alone does not cause
  // a line to be printed.
  if (name[0] == '\0' && type[0] == '\0' && value[0] == '\0') {
    return;
  }
  if (name[0] != '\0') {
    std::fprintf(out, kValueFormat, name, type, mark, value);
  } else {
    // A continuation row has no name, and its mark is not printed. kOptionFormat still puts the
    // value in the same column as the row above.
    std::fprintf(out, kOptionFormat, name, type, value);
  }
}

void put_current_value(std::FILE* out, DocContext* doc, const OptionDef* row) {
  OptionListing listing = describe_option_for_listing(doc, row);
  const char* mark = is_read_only(row) ? "*" : "";
  const char* type = listing.type_name != nullptr ? listing.type_name : "";
  // A nonzero kind means the option's value is a list of declared tags, which is read from the
  // context's tag table instead of from listing.value.
  int kind = declared_kind_of_option(row->id);
  if (kind != 0) {
    // One row per declared tag; only the first names the option.
    const ElementDef* iterator = doc->tag_table.declared_tags;
    bool first = true;
    // The iterator carries the position between calls. With two tags, the first row shows name,
    // type, mark and first tag, and the second shows only its tag with the other columns blank.
    while (const char* tag = declared_tag_next(doc, kind, &iterator)) {
      put_value_row(out, first ? row->name : "", first ? type : "", first ? mark : "", tag);
      first = false;
    }
    // Still true only when no tag was declared. The option then gets one row with an empty value,
    // so it does not vanish from the listing.
    if (first) {
      put_value_row(out, row->name, type, mark, "");
    }
    return;
  }
  std::string value = listing.value;
  // The newline option is shown by the label of its current number, replacing the listing's value.
  // A number without a label gives an empty value.
  if (row->id == OPT_NEWLINE) {
    const char* label = option_value_label(row, option_get_uint(doc, OPT_NEWLINE));
    value = label != nullptr ? label : "";
  }
  put_value_row(out, row->name, type, mark, value.c_str());
}

}  // namespace

// With width 5, "ab cd ef" gives "ab cd" and leaves "ef", while "abcdefgh" gives "abcde" and
// leaves "fgh". A null text stays null and gives 0; an empty text also gives 0 but becomes null.
// The width must be at least 1, because a zero width would consume nothing of a nonempty text and
// the loop in emit_columns would not end.
size_t take_column_piece(const char** text, size_t width) {
  const char* start = *text;
  if (start == nullptr) {
    return 0;
  }
  size_t length = std::strlen(start);
  if (length <= width) {
    *text = nullptr;
    return length;
  }
  // Starting at width rather than width - 1 lets a word that ends exactly at the column edge stay
  // whole. Reading start[width] is within the text because its length is greater than width here.
  // Stopping at 1 keeps a leading space from producing an empty piece.
  for (size_t pos = width; pos >= 1; --pos) {
    if (start[pos] == ' ') {
      *text = start + pos + 1;
      return pos;
    }
  }
  *text = start + width;
  return width;
}

// The widths must match those in the format, and the format must have two string conversions when
// count is 2 and three otherwise. The caller's texts must stay alive until this returns, since
// only pointers into them are kept.
void emit_columns(std::FILE* out, const char* format, const char* const* texts,
                  const size_t* widths, int count) {
  constexpr int kMaxColumns = 3;
  const char* rest[kMaxColumns] = {nullptr, nullptr, nullptr};
  count = std::min(count, kMaxColumns);
  for (int i = 0; i < count; ++i) {
    rest[i] = texts[i];
  }
  // Starting as true prints at least one line, even when all the texts are empty or null.
  bool more = true;
  while (more) {
    // Fresh strings on each pass leave a finished column empty, so the format pads it with spaces
    // while the longer columns continue.
    std::string pieces[kMaxColumns];
    more = false;
    for (int i = 0; i < count; ++i) {
      // Saved before the call, because take_column_piece moves rest[i] past the piece that is
      // about to be copied.
      const char* start = rest[i];
      size_t length = take_column_piece(&rest[i], widths[i]);
      if (start != nullptr) {
        pieces[i].assign(start, length);
      }
      more = more || rest[i] != nullptr;
    }
    if (count == 2) {
      std::fprintf(out, format, pieces[0].c_str(), pieces[1].c_str());
    } else {
      std::fprintf(out, format, pieces[0].c_str(), pieces[1].c_str(), pieces[2].c_str());
    }
  }
}

void list_usage_to(std::FILE* out, const char* program_name) {
  std::fprintf(out, "%s [option...] [file...] [option...] [file...]\n", program_name);
  std::fprintf(out, "Utility to clean up and pretty print HTML/XHTML/XML\n");
  std::fprintf(out, "See the README file and the manual page (man velk) for the documentation\n");
  std::fprintf(out, "\n");
  std::fprintf(out, "Options for HTML Velk for %s released on %s:\n", kPlatformName,
               kReleaseDate);
  std::fprintf(out, "\n");
  for (int g = 0; g < switch_group_count(); ++g) {
    const SwitchGroup& group = switch_groups()[g];
    int title_length = static_cast<int>(std::strlen(group.title));
    std::fprintf(out, "%s\n", group.title);
    // The title's length serves as both width and precision, so the underline matches the title:
    // "File manipulation" gets 17 dashes. kDashes must be at least as long as the longest title.
    std::fprintf(out, "%*.*s\n", title_length, title_length, kDashes);
    for (int r = 0; r < switch_help_count(); ++r) {
      const SwitchHelpRow& row = switch_help_rows()[r];
      // The whole table is scanned once per group, so rows print under their group's title even if
      // the table does not keep them together, and they keep their table order within it.
      if (row.group != group.group) {
        continue;
      }
      std::string names = switch_names(row);
      const char* texts[] = {names.c_str(), row.help};
      emit_columns(out, kUsageFormat, texts, kUsageWidths, 2);
    }
    std::fprintf(out, "\n");
  }
  std::fprintf(out,
               "Use --blah blarg for any configuration option \"blah\" with argument \"blarg\"\n");
  std::fprintf(out, "\n");
  std::fprintf(out, "Input/Output default to stdin/stdout respectively\n");
  std::fprintf(out, "Single letter options apart from -f may be combined\n");
  std::fprintf(out, "as in:  velk -f errs.txt -imu foo.html\n");
  std::fprintf(out, "For the HTML standard see https://www.w3.org/TR/html401/\n");
  std::fprintf(out, "\n");
}

void list_usage_xml_to(std::FILE* out) {
  std::fprintf(out, "<?xml version=\"1.0\"?>\n<cmdline version=\"%s\">\n", kReleaseDate);
  for (int r = 0; r < switch_help_count(); ++r) {
    const SwitchHelpRow& row = switch_help_rows()[r];
    // Here the row's group number is used as an index, so each group's number must equal its
    // position in the group table.
    std::fprintf(out, " <option class=\"%s\">\n", switch_groups()[row.group].xml_class);
    for (const char* name : {row.name1, row.name2, row.name3}) {
      if (name != nullptr) {
        put_xml_element(out, "name", name);
      }
    }
    put_xml_element(out, "description", row.help);
    if (row.eqconfig != nullptr) {
      put_xml_element(out, "eqconfig", row.eqconfig);
    } else {
      std::fprintf(out, "  <eqconfig />\n");
    }
    std::fprintf(out, " </option>\n");
  }
  std::fprintf(out, "</cmdline>\n");
}

void list_options_to(std::FILE* out, DocContext* doc) {
  std::fprintf(out, "\nHTML Velk Configuration Settings\n\n");
  std::fprintf(out, "Within a file, use the form:\n\n");
  std::fprintf(out, "wrap: 72\n");
  std::fprintf(out, "indent: no\n\n");
  std::fprintf(out, "When specified on the command line, use the form:\n\n");
  std::fprintf(out, "--wrap 72 --indent no\n\n");
  std::fprintf(out, kOptionFormat, "Name", "Type", "Allowable values");
  std::fprintf(out, kOptionFormat, kEquals, kEquals, kEquals);
  for (const OptionDef* row : options_by_name()) {
    if (is_read_only(row)) {
      continue;
    }
    OptionListing listing = describe_option_for_listing(doc, row);
    // An option with neither a name nor a type in its listing has nothing to print and is left
    // out.
    if (listing.name == nullptr && listing.type_name == nullptr) {
      continue;
    }
    std::string allowed = allowed_column(row, listing);
    // Missing texts become empty strings here, and the local string behind the third pointer
    // outlives the call to emit_columns.
    const char* texts[] = {listing.name != nullptr ? listing.name : "",
                           listing.type_name != nullptr ? listing.type_name : "",
                           allowed.c_str()};
    emit_columns(out, kOptionFormat, texts, kOptionWidths, 3);
  }
}

void list_options_xml_to(std::FILE* out, DocContext* doc) {
  std::fprintf(out, "<?xml version=\"1.0\"?>\n<config version=\"%s\">\n", kReleaseDate);
  int cursor = 1;
  // Walks the table directly rather than through options_by_name, which keeps the output in id
  // order.
  while (const OptionDef* row = option_next(&cursor)) {
    if (is_read_only(row)) {
      continue;
    }
    OptionListing listing = describe_option_for_listing(doc, row);
    std::fprintf(out, " <option class=\"%s\">\n", listing.category_name);
    std::fprintf(out, "  <name>%s</name>\n", listing.name);
    std::fprintf(out, "  <type>%s</type>\n", listing.type_name);
    if (listing.has_value) {
      std::fprintf(out, "  <default>%s</default>\n", listing.value.c_str());
    } else {
      std::fprintf(out, "  <default />\n");
    }
    if (listing.lists_values) {
      std::fprintf(out, "  <example>%s</example>\n", allowed_column(row, listing).c_str());
    } else {
      std::fprintf(out, "  <example />\n");
    }
    const OptionDoc* description = option_description(row->id);
    // The description is printed without escaping, so the stored text must already be valid as XML
    // content.
    if (description != nullptr && description->description != nullptr) {
      std::fprintf(out, "  <description>%s</description>\n", description->description);
    } else {
      std::fprintf(out, "  <description />\n");
      // Every option has a description; this only shows a row added without one.
      std::fprintf(stderr, "Warning: option `%s' is not documented.\n", row->name);
    }
    // The see-also list ends at the N_OPTIONS marker, not at a count. A missing description or a
    // null list prints no such elements.
    for (const OptionId* see = description != nullptr ? description->see_also : nullptr;
         see != nullptr && *see != N_OPTIONS; ++see) {
      std::fprintf(out, "  <seealso>%s</seealso>\n", option_def_by_id(*see)->name);
    }
    std::fprintf(out, " </option>\n");
  }
  std::fprintf(out, "</config>\n");
}

void list_current_values_to(std::FILE* out, DocContext* doc) {
  std::fprintf(out, "\nConfiguration File Settings:\n\n");
  std::fprintf(out, kOptionFormat, "Name", "Type", "Current Value");
  std::fprintf(out, kOptionFormat, kEquals, kEquals, kEquals);
  // Unlike the two listings of options, this one keeps read-only options; put_current_value marks
  // them with the asterisk explained in the closing lines.
  for (const OptionDef* row : options_by_name()) {
    put_current_value(out, doc, row);
  }
  std::fprintf(out, "\n\nValues marked with an *asterisk are calculated \n");
  std::fprintf(out, "internally by HTML Velk\n\n");
}

namespace {

// Messages held for standard error go first, so that both keep their order in one file.
std::FILE* listing_output() {
  flush_standard_error();
  return stdout;
}

}  // namespace

// In each of these wrappers listing_output runs as an argument, so the flush is complete before
// the listing prints its first line.
void list_usage(const char* program_name) { list_usage_to(listing_output(), program_name); }
void list_usage_xml() { list_usage_xml_to(listing_output()); }
void list_options(DocContext* doc) { list_options_to(listing_output(), doc); }
void list_options_xml(DocContext* doc) { list_options_xml_to(listing_output(), doc); }
void list_current_values(DocContext* doc) { list_current_values_to(listing_output(), doc); }

}  // namespace velk
