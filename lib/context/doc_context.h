// The context of one run of velk: configuration, dictionary state, the current document's
// lexer and tree, the diagnostics stream, the message counters and the help flags.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "lib/access/access_state.h"
#include "lib/context/option_store.h"
#include "lib/context/read_files.h"
#include "lib/dict/attribute_table.h"
#include "lib/dict/tag_table.h"
#include "lib/tree/node.h"
#include "lib/print/line_buffer.h"
#include "lib/report/structured_report.h"
#include "lib/velk.h"

namespace velk {

struct ContentDescent;  // the HTML parser's stack of open content routines

struct DocContext {
  Node tree;                 // the root (NODE_ROOT); its children are the top-level nodes
  Lexer* lexer = nullptr;    // owned; the current document's lexer, kept until the next parse
  DocumentState* document = nullptr;  // borrowed; the lexer's state, seen by the layers below it
  OptionStore options;
  TagTable tag_table;
  AttributeTable attribute_table;
  AccessState access_state;
  LineBuffer printer;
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
  StructuredReport structured;          // the json and sarif message formats' state
  ReadFiles read_files;                 // the documents and configuration files of the run
  bool html5_document = false;          // the current document was parsed by the HTML5 parser
};

// A new context: character classes filled, dictionaries initialised, every option at its
// default, the printer ready, diagnostics on the standard error stream. The caller owns it
// and hands it back to context_release.
DocContext* context_create();
// Releases everything the context owns (diagnostics file, printer, lexer, tree, options,
// dictionaries) and the context itself; nothing for null.
void context_release(DocContext* doc);

}  // namespace velk
