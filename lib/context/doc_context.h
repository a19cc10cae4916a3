// The context of one run of velk: configuration, dictionary state, the current document's
// lexer and tree, the diagnostics stream, the message counters and the help flags.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <memory>

#include "lib/context/option_store.h"
#include "lib/tree/node.h"
#include "lib/velk.h"

namespace velk {

struct ContentDescent;  // the HTML parser's stack of open content routines
// The layers' own states: each is declared in its layer, and only code that uses one
// includes its header, so a change to one rebuilds only its users.
struct TagTable;
struct AttributeTable;
struct AccessState;
struct LineBuffer;
struct StructuredReport;
struct ReadFiles;
struct InlineStack;
struct StyleRules;
struct ContextParts;  // owns the states above; complete only where contexts are made

struct DocContext {
  DocContext();
  ~DocContext();
  DocContext(const DocContext&) = delete;
  DocContext& operator=(const DocContext&) = delete;

  std::unique_ptr<ContextParts> parts;  // declared first: the references below point into it
  // The root (NODE_ROOT); its children are the top-level nodes. An indexed block like every
  // node, so that they can link to it; it lives as long as the context.
  Node& tree;
  Lexer* lexer = nullptr;    // owned; the current document's lexer, kept until the next parse
  DocumentState* document = nullptr;  // borrowed; the lexer's state, seen by the layers below it
  OptionStore options;
  TagTable& tag_table;
  AttributeTable& attribute_table;
  AccessState& access_state;
  LineBuffer& printer;
  InlineStack& inline_stack;  // the parser's open inline elements, for the current document
  StyleRules& style_rules;    // the cleaner's generated rules, for the current document
  InputStream* input = nullptr;             // borrowed; set only while a stream is parsed
  OutputStream* output = nullptr;           // borrowed; set only while the tree is printed
  OutputStream* diagnostics_out = nullptr;  // owned unless it is the standard error stream
  std::string error_file_path;              // where diagnostics_out writes, when not stderr
  uint32_t config_error_count = 0;
  uint32_t error_count = 0;
  uint32_t warning_count = 0;
  uint32_t access_count = 0;
  uint32_t access_help = 0;
  uint32_t layout_help = 0;
  uint32_t char_help = 0;
  bool form_help = false;
  uint32_t class_counter = 0;
  bool bom_seen = false;
  int32_t kept_times[2] = {0, 0};       // access and modification time, seconds since 1970
  char* input_doctype_fpi = nullptr;    // owned copy of the input DOCTYPE's public identifier
  ContentDescent* descent = nullptr;    // borrowed; the HTML parser's open routines while it runs
  StructuredReport& structured;         // the json and sarif message formats' state
  ReadFiles& read_files;                // the documents and configuration files of the run
  bool html5_document = false;          // the current document was parsed by the HTML5 parser
};

}  // namespace velk
