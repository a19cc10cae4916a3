// The modes after the body and the frameset family: after body, in frameset, after frameset,
// after after body and after after frameset.
#include "lib/html5/tree_builder.h"

namespace velk::html5 {
namespace {

// Frameset documents keep whitespace between frames but no other text.
bool keep_only_whitespace(Token& token) {
  // Filters token.data in place and keeps whitespace from anywhere in the run: "a b c" becomes two
  // spaces, and the result is true because letters were dropped.
  std::string kept;
  for (char c : token.data) {
    if (is_whitespace(c)) {
      kept += c;
    }
  }
  // Compared before the move below, which leaves kept without a dependable size.
  bool dropped = kept.size() != token.data.size();
  token.data = std::move(kept);
  return dropped;
}

}  // namespace

// A case that deals with the token returns; one that breaks reaches the tail, which goes back to
// the in-body mode and processes the same token again.
void TreeBuilder::after_body(Token& token) {
  switch (token.kind) {
    case TOKEN_CHARACTERS: {
      // For "  x" the two spaces go through in_body as a token of their own and the mode stays;
      // only the "x" left in the token leads to the tail.
      std::string space = take_leading_whitespace(token);
      if (!space.empty()) {
        Token leading = token;
        leading.data = space;
        in_body(leading);
      }
      if (token.data.empty()) {
        return;
      }
      break;
    }
    // The parent is the bottom entry of the open stack and there is no sibling to insert before,
    // so the comment goes last in that element, not in the current node.
    case TOKEN_COMMENT: insert_comment(token, {open_[0], nullptr}); return;
    case TOKEN_DOCTYPE: unexpected(token); return;
    case TOKEN_START_TAG:
      if (token.name == "html") {
        in_body(token);
        return;
      }
      break;
    case TOKEN_END_TAG:
      if (token.name == "html") {
        // With a context_ the end tag is only reported and the mode stays as it is.
        if (context_) {
          unexpected(token);
          return;
        }
        mode_ = MODE_AFTER_AFTER_BODY;
        return;
      }
      break;
    case TOKEN_END_OF_FILE: return;
  }
  // Content after </body> still goes into the body.
  error("moving content after </body> into the body", token.position);
  // Set before process is called, so that the token is not sent back to this mode.
  mode_ = MODE_IN_BODY;
  process(token);
}

void TreeBuilder::in_frameset(Token& token) {
  switch (token.kind) {
    case TOKEN_CHARACTERS:
      if (keep_only_whitespace(token)) {
        error("discarding text in <frameset>", token.position);
      }
      insert_characters(token.data, token.position);
      return;
    case TOKEN_COMMENT: insert_comment(token); return;
    case TOKEN_DOCTYPE: unexpected(token); return;
    case TOKEN_START_TAG:
      if (token.name == "html") {
        in_body(token);
      } else if (token.name == "frameset") {
        insert_html_element(token);
      } else if (token.name == "frame") {
        insert_html_element(token);
        // A frame holds no content, so it leaves the stack as soon as it is inserted.
        pop();
        self_closing_acknowledged_ = true;
      } else if (token.name == "noframes") {
        in_head(token);
      } else {
        unexpected(token);
      }
      return;
    case TOKEN_END_TAG:
      // A stack of one holds just the bottom element, which must stay open, so the tag is reported
      // and nothing is popped.
      if (token.name != "frameset" || open_.size() == 1) {
        unexpected(token);
        return;
      }
      pop();
      // Closing an inner frameset leaves the outer one as current node, and the mode stays. With a
      // context_ the mode stays even after the outermost one.
      if (!context_ && !is_html(current_node(), "frameset")) {
        mode_ = MODE_AFTER_FRAMESET;
      }
      return;
    case TOKEN_END_OF_FILE:
      // The bottom element may still be open at the end; a second entry means that a frameset was
      // not closed.
      if (open_.size() > 1) {
        error("closing <frameset> at the end of the file", token.position);
      }
      return;
  }
}

void TreeBuilder::after_frameset(Token& token) {
  switch (token.kind) {
    case TOKEN_CHARACTERS:
      if (keep_only_whitespace(token)) {
        error("discarding text after </frameset>", token.position);
      }
      insert_characters(token.data, token.position);
      return;
    case TOKEN_COMMENT: insert_comment(token); return;
    case TOKEN_DOCTYPE: unexpected(token); return;
    case TOKEN_START_TAG:
      if (token.name == "html") {
        in_body(token);
      } else if (token.name == "noframes") {
        in_head(token);
      } else {
        unexpected(token);
      }
      return;
    case TOKEN_END_TAG:
      if (token.name == "html") {
        mode_ = MODE_AFTER_AFTER_FRAMESET;
      } else {
        unexpected(token);
      }
      return;
    case TOKEN_END_OF_FILE: return;
  }
}

void TreeBuilder::after_after_body(Token& token) {
  switch (token.kind) {
    // Here the comment becomes a child of the document node, beside the root element, while
    // after_body puts it inside that element.
    case TOKEN_COMMENT: insert_comment(token, {document_.root(), nullptr}); return;
    case TOKEN_DOCTYPE: in_body(token); return;
    case TOKEN_CHARACTERS: {
      std::string space = take_leading_whitespace(token);
      if (!space.empty()) {
        Token leading = token;
        leading.data = space;
        in_body(leading);
      }
      if (token.data.empty()) {
        return;
      }
      break;
    }
    case TOKEN_START_TAG:
      if (token.name == "html") {
        in_body(token);
        return;
      }
      break;
    // This includes a repeated </html>, which is reported and handled again in the in-body mode.
    case TOKEN_END_TAG: break;
    case TOKEN_END_OF_FILE: return;
  }
  // Content after </html> still goes into the body.
  error("moving content after </html> into the body", token.position);
  mode_ = MODE_IN_BODY;
  process(token);
}

void TreeBuilder::after_after_frameset(Token& token) {
  switch (token.kind) {
    case TOKEN_COMMENT: insert_comment(token, {document_.root(), nullptr}); return;
    case TOKEN_DOCTYPE: in_body(token); return;
    case TOKEN_CHARACTERS: {
      // The result is held until the whitespace has been passed on. A token such as "abc" becomes
      // empty, so nothing is passed on and only the error remains.
      bool dropped = keep_only_whitespace(token);
      if (!token.data.empty()) {
        in_body(token);
      }
      if (dropped) {
        error("discarding text after </html>", token.position);
      }
      return;
    }
    case TOKEN_START_TAG:
      if (token.name == "html") {
        in_body(token);
      } else if (token.name == "noframes") {
        in_head(token);
      } else {
        unexpected(token);
      }
      return;
    case TOKEN_END_TAG: unexpected(token); return;
    case TOKEN_END_OF_FILE: return;
  }
}

}  // namespace velk::html5
