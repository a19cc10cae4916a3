// The SARIF 2.1.0 log of a run: the tool with one rule per message code that occurred (in
// message table order, with the code's text), one result per message with its location, and
// one artifact per document carrying the document's summary.
#include <algorithm>
#include <vector>

#include "lib/report/json_text.h"
#include "lib/report/message_codes.h"
#include "lib/report/message_table.h"
#include "lib/report/structured_report.h"
#include "lib/velk.h"

namespace velk {
namespace {

constexpr char kSchema[] =
    "https://docs.oasis-open.org/sarif/sarif/v2.1.0/errata01/os/schemas/sarif-schema-2.1.0.json";

// The rows of the codes the results use, in table order; a result's ruleIndex is its
// code's position here.
std::vector<const MessageDef*> used_rules(const StructuredReport& report) {
  std::vector<const MessageDef*> rules;
  // Walking the table instead of the results gives table order and one entry per row, however
  // often its code occurs: five results with two different codes give two rules.
  for (const MessageDef& row : message_table()) {
    bool used =
        std::any_of(report.results.begin(), report.results.end(),
                    [&](const StructuredResult& result) { return result.code == row.code; });
    if (used) {
      // Keeps the address of the row, not a copy, so the table's rows must outlive the returned
      // list.
      rules.push_back(&row);
    }
  }
  return rules;
}

// Gives -1 for a code that has no row in the list; result_json then leaves out ruleIndex and the
// result is tied to its rule by ruleId alone.
int rule_index(const std::vector<const MessageDef*>& rules, MessageCode code) {
  for (size_t i = 0; i < rules.size(); ++i) {
    if (rules[i]->code == code) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

std::string rule_json(const MessageDef& row) {
  std::string_view text = row.format;
  // A rule shows the format text itself, with its conversion marks unfilled. Line feeds at the end
  // are layout for the text form and are dropped here, as structured_message drops them from
  // result texts.
  while (text.ends_with('\n')) {
    text.remove_suffix(1);
  }
  std::string description;
  // raw() takes finished JSON, so an inner object must be completed with finish() before it is put
  // into the outer one.
  JsonObject(&description).text("text", text).finish();
  std::string out;
  JsonObject rule(&out);
  rule.text("id", message_code_name(row.code)).raw("shortDescription", description);
  std::string_view checkpoint = message_checkpoint(row.code);
  if (!checkpoint.empty()) {
    std::string properties;
    JsonObject(&properties).text("checkpoint", checkpoint).finish();
    rule.raw("properties", properties);
  }
  rule.finish();
  return out;
}

std::string location_json(const StructuredResult& result) {
  std::string artifact;
  JsonObject(&artifact).text("uri", sarif_file_uri(result.file)).finish();
  std::string physical;
  JsonObject location(&physical);
  location.raw("artifactLocation", artifact);
  // structured_message stores line and column as 0 together when either is missing, so testing the
  // line covers both. SARIF line numbers start at 1, hence no region instead of a zero.
  if (result.line > 0) {
    std::string region;
    JsonObject(&region)
        .number("startLine", result.line)
        .number("startColumn", result.column)
        .finish();
    location.raw("region", region);
  }
  location.finish();
  std::string out;
  JsonObject(&out).raw("physicalLocation", physical).finish();
  // SARIF expects an array of locations; a message here has exactly one.
  return "[" + out + "]";
}

std::string result_json(const StructuredResult& result,
                        const std::vector<const MessageDef*>& rules) {
  std::string message;
  JsonObject(&message).text("text", result.text).finish();
  std::string properties;
  JsonObject extra(&properties);
  // The SARIF level merges warning, config and access into "warning", so the property keeps the
  // name that tells them apart.
  extra.text("level", level_name(result.level));
  std::string_view checkpoint = message_checkpoint(result.code);
  if (!checkpoint.empty()) {
    extra.text("checkpoint", checkpoint);
  }
  extra.finish();
  std::string out;
  JsonObject object(&out);
  object.text("ruleId", message_code_name(result.code));
  int index = rule_index(rules, result.code);
  if (index >= 0) {
    object.number("ruleIndex", index);
  }
  object.text("level", sarif_level(result.level)).raw("message", message);
  // Messages reported outside any document have no file and so get no locations member.
  if (result.has_file) {
    object.raw("locations", location_json(result));
  }
  object.raw("properties", properties).finish();
  return out;
}

// Items one per line inside a JSON array, indented by `indent`.
std::string array_lines(const std::vector<std::string>& items, const char* indent) {
  if (items.empty()) {
    return "[]";
  }
  std::string out = "[\n";
  for (size_t i = 0; i < items.size(); ++i) {
    out += indent;
    out += items[i];
    out += i + 1 < items.size() ? ",\n" : "\n";
  }
  // The closing bracket stands two columns left of the items: an indent of 8 spaces puts it after
  // 6. The indent must have at least two characters, or substr throws.
  out += std::string(indent).substr(2) + "]";
  return out;
}

std::string quoted(std::string_view text) {
  std::string out;
  append_json_string(&out, text);
  return out;
}

}  // namespace

// Reads the report without changing it; clearing the kept results is left to finish_run_report.
std::string sarif_log_text(const StructuredReport& report) {
  std::vector<const MessageDef*> rules = used_rules(report);
  std::vector<std::string> rule_lines;
  for (const MessageDef* row : rules) {
    rule_lines.push_back(rule_json(*row));
  }
  std::vector<std::string> result_lines;
  // The same rules list must serve both the rules array and the results, since each ruleIndex is a
  // position in it.
  for (const StructuredResult& result : report.results) {
    result_lines.push_back(result_json(result, rules));
  }
  // Laid out one rule, result and artifact per line, so that a log reads and diffs well.
  std::string out = "{\n";
  out += "  \"$schema\": " + quoted(kSchema) + ",\n";
  out += "  \"version\": \"2.1.0\",\n";
  out += "  \"runs\": [\n    {\n";
  out += "      \"tool\": {\n        \"driver\": {\n";
  out += "          \"name\": \"velk\",\n";
  out += "          \"fullName\": \"HTML Velk\",\n";
  out += "          \"version\": " + quoted(kReleaseDate) + ",\n";
  out += "          \"rules\": " + array_lines(rule_lines, "            ") + "\n";
  out += "        }\n      },\n";
  out += "      \"columnKind\": \"unicodeCodePoints\",\n";
  // The artifacts are already JSON text, built by finish_document_report, and go in as they are.
  out += "      \"artifacts\": " + array_lines(report.artifacts, "        ") + ",\n";
  out += "      \"results\": " + array_lines(result_lines, "        ") + "\n";
  // No line feed at the end: put_line adds it.
  out += "    }\n  ]\n}";
  return out;
}

}  // namespace velk
