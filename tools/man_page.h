// The options section of the velk manual page, written from the option table and its
// descriptions, and the fill-in of the hand-written page around it.
#pragma once

#include <string>
#include <string_view>

#include "lib/velk.h"

namespace velk {

// The description text of the listings as roff: the entity forms become their characters,
// <em>/<i> become italics and <b>/<strong>/<code> bold, other tags are dropped, and roff's
// own characters (a backslash, a leading dot or apostrophe) are escaped.
std::string roff_text(std::string_view description);

// An option or switch name as roff, with every hyphen a minus sign so that it can be copied.
std::string roff_name(std::string_view name);

// The "OPTIONS" section: every option of the table except the read-only ones, grouped by
// category and sorted by name, with its type, allowed values, default (the value of a fresh
// `doc`), description and related options.
std::string man_options_section(const DocContext* doc);

// The "MESSAGE CODES" section: every row of the message table by the code name the json and
// sarif formats give it, with its text (man_messages.cc).
std::string man_messages_section();

// `page` with the line "@VELK_OPTIONS@" replaced by `options`, the line "@VELK_MESSAGES@" by
// `messages`, and every "@VELK_DATE@" by the release date.
std::string fill_man_page(std::string_view page, std::string_view options,
                          std::string_view messages);

}  // namespace velk
