// The bash completion script. Every word it offers comes from a table: the switch names
// from the -help rows, the option names and values from the option table, so a new row
// completes without an edit here.
#include "tools/completion.h"

#include <string_view>

#include "driver/switch_help.h"
#include "lib/context/option_store.h"
#include "lib/pipeline/option_setting.h"
#include "lib/pipeline/option_table.h"

namespace velk {
namespace {

constexpr std::string_view kFilePlaceholder = "<file>";

// The switch as typed, without its placeholder: "-output <file>" gives "-output".
std::string_view switch_word(const char* name) {
  std::string_view text(name);
  return text.substr(0, text.find(' '));
}

// The placeholder of a switch that takes an argument ("<file>" of "-o <file>"), or empty.
std::string_view switch_placeholder(const char* name) {
  std::string_view text(name);
  size_t space = text.find(' ');
  return space == std::string_view::npos ? std::string_view() : text.substr(space + 1);
}

// The option a switch row stands for, from its equivalent configuration "name: value".
const OptionDef* switch_option(const SwitchHelpRow& row) {
  if (row.eqconfig == nullptr) {
    return nullptr;
  }
  std::string_view text(row.eqconfig);
  std::string name(text.substr(0, text.find(':')));
  return option_lookup_by_name(name.c_str());
}

// Words that bash would expand in a word list (a glob such as "-?") are not offered.
bool plain_word(std::string_view word) {
  return !word.empty() && word.find_first_of("?*[]$`\\'\"") == std::string_view::npos;
}

std::string joined(const std::vector<std::string>& words) {
  std::string text;
  for (const std::string& word : words) {
    text += text.empty() ? "" : " ";
    text += word;
  }
  return text;
}

std::vector<std::string> switch_names() {
  std::vector<std::string> names;
  for (int i = 0; i < switch_help_count(); ++i) {
    const SwitchHelpRow& row = switch_help_rows()[i];
    for (const char* name : {row.name1, row.name2, row.name3}) {
      if (name != nullptr && plain_word(switch_word(name))) {
        names.emplace_back(switch_word(name));
      }
    }
  }
  return names;
}

std::vector<std::string> option_words() {
  std::vector<std::string> words;
  int cursor = 1;
  while (const OptionDef* option = option_next(&cursor)) {
    if (!is_read_only(option)) {
      words.push_back(std::string("--") + option->name);
    }
  }
  return words;
}

void add_unique(std::vector<std::string>* words, const std::string& word) {
  for (const std::string& known : *words) {
    if (known == word) {
      return;
    }
  }
  words->push_back(word);
}

// One case arm: "  pattern|pattern) words ;;".
void append_arm(std::string* out, const std::vector<std::string>& patterns, const char* body) {
  if (patterns.empty()) {
    return;
  }
  std::string line = "    ";
  for (size_t i = 0; i < patterns.size(); ++i) {
    line += (i == 0 ? "" : "|") + patterns[i];
  }
  *out += line + ") " + body + " ;;\n";
}

// The words that take a file name, and an arm per word with values: switches by their
// placeholder and the option they stand for, --options by their pick lists.
std::string value_arms(DocContext* doc) {
  std::vector<std::string> file_words;
  std::string arms;
  for (int i = 0; i < switch_help_count(); ++i) {
    const SwitchHelpRow& row = switch_help_rows()[i];
    const OptionDef* option = switch_option(row);
    for (const char* name : {row.name1, row.name2, row.name3}) {
      if (name == nullptr || switch_placeholder(name).empty()) {
        continue;
      }
      std::string word(switch_word(name));
      if (switch_placeholder(name) == kFilePlaceholder) {
        add_unique(&file_words, word);
        if (option != nullptr) {
          add_unique(&file_words, std::string("--") + option->name);
        }
      } else if (option != nullptr) {
        std::vector<std::string> values = completion_values(doc, option);
        if (!values.empty()) {
          append_arm(&arms, {word}, ("words='" + joined(values) + "'").c_str());
        }
      }
    }
  }
  int cursor = 1;
  while (const OptionDef* option = option_next(&cursor)) {
    std::vector<std::string> values =
        is_read_only(option) ? std::vector<std::string>() : completion_values(doc, option);
    if (!values.empty()) {
      append_arm(&arms, {std::string("--") + option->name},
                 ("words='" + joined(values) + "'").c_str());
    }
  }
  std::string out;
  // A file argument is left to the default completion, which knows about directories.
  append_arm(&out, file_words, "return 0");
  return out + arms;
}

}  // namespace

std::vector<std::string> completion_values(DocContext* doc, const OptionDef* option) {
  std::vector<std::string> values;
  int cursor = 1;
  while (cursor != 0) {
    const char* label = picklist_next(option, &cursor);
    if (label == nullptr) {
      break;
    }
    std::string word(std::string_view(label).substr(0, std::string_view(label).find(' ')));
    // A label can name a state that only another spelling reaches (doctype's "user" comes
    // from a quoted value); offer only what the option's parser takes as it is.
    if (plain_word(word) && option_set_from_text(doc, option->id, word.c_str())) {
      values.push_back(word);
    }
  }
  return values;
}

std::string bash_completion_script(DocContext* doc) {
  // One line of the script per line here, so that it reads as it will be written.
  // clang-format off
  std::string out =
      "# Bash completion for velk: switches, --option names and the values they accept.\n"
      "# Generated by velk_gen_docs from the option table and the switch rows; do not edit.\n"
      "\n"
      "_velk_switches='" + joined(switch_names()) + "'\n"
      "_velk_options='" + joined(option_words()) + "'\n"
      "\n"
      "_velk()\n"
      "{\n"
      "  local cur=${COMP_WORDS[COMP_CWORD]} prev='' words=''\n"
      "  COMPREPLY=()\n"
      "  if [ \"$COMP_CWORD\" -gt 0 ]; then\n"
      "    prev=${COMP_WORDS[COMP_CWORD-1]}\n"
      "  fi\n"
      "  # velk matches switch and option names without regard to case.\n"
      "  case \"${prev,,}\" in\n" +
      value_arms(doc) +
      "  esac\n"
      "  if [ -n \"$words\" ]; then\n"
      "    COMPREPLY=($(compgen -W \"$words\" -- \"$cur\"))\n"
      "    return 0\n"
      "  fi\n"
      "  case \"$cur\" in\n"
      "    --*) COMPREPLY=($(compgen -W \"$_velk_options\" -- \"$cur\")) ;;\n"
      "    -*) COMPREPLY=($(compgen -W \"$_velk_switches $_velk_options\" -- \"$cur\")) ;;\n"
      "  esac\n"
      "  return 0\n"
      "}\n"
      "complete -o default -F _velk velk\n";
  // clang-format on
  return out;
}

}  // namespace velk
