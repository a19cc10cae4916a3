// The switch table that -help and -xml-help print: each switch's names, help text,
// equivalent configuration and group. It only documents the switches; the command line
// decides what they do.
#pragma once

namespace velk {

struct SwitchGroup {
  int group;
  const char* xml_class;
  const char* title;
};

struct SwitchHelpRow {
  const char* name1;
  const char* help;
  const char* eqconfig;  // none when no option does the same
  int group;
  const char* name2;  // none when there is no second name
  const char* name3;  // none when there is no third name
};

// The four groups in order, and the 38 rows in order.
const SwitchGroup* switch_groups();
int switch_group_count();
const SwitchHelpRow* switch_help_rows();
int switch_help_count();

}  // namespace velk
