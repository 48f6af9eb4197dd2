// SPDX-License-Identifier: MIT
#include "tovdump/banks/markdown_text.h"

#include <cmark.h>

#include <memory>

namespace {

struct NodeFree {
  void operator()(cmark_node* node) const { cmark_node_free(node); }
};
struct IterFree {
  void operator()(cmark_iter* iter) const { cmark_iter_free(iter); }
};

// Whether `text` holds "&name;" that markdown left as it is: markdown
// decodes every reference HTML defines, so this one names nothing.
std::string_view UnresolvedReference(std::string_view text) {
  for (std::size_t at = text.find('&'); at != std::string_view::npos; at = text.find('&', at + 1)) {
    std::size_t end = at + 1;
    if (end < text.size() && text[end] == '#') ++end;
    while (end < text.size() &&
           ((text[end] >= 'a' && text[end] <= 'z') || (text[end] >= 'A' && text[end] <= 'Z') ||
            (text[end] >= '0' && text[end] <= '9'))) {
      ++end;
    }
    if (end > at + 1 && end < text.size() && text[end] == ';') return text.substr(at, end - at + 1);
  }
  return {};
}

// The words of one node of the tree, as the walk enters or leaves it.
void ReadNode(cmark_node* node, cmark_event_type event, std::string& text, TextFindings& found) {
  cmark_node_type type = cmark_node_get_type(node);
  const char* literal = cmark_node_get_literal(node);
  std::string_view words = literal == nullptr ? "" : literal;
  switch (type) {
    case CMARK_NODE_TEXT:
      if (std::string_view reference = UnresolvedReference(words);
          !reference.empty() && found.unresolved.empty()) {
        found.unresolved = reference;
        found.unresolved += " names no character";
      }
      text += words;
      break;
    case CMARK_NODE_CODE:
      text += words;
      break;
    case CMARK_NODE_CODE_BLOCK:
      text.append(" ").append(words).append(" ");
      break;
    case CMARK_NODE_HTML_INLINE:
    case CMARK_NODE_HTML_BLOCK: {
      // Read between two letters, so that a tag that parts words gives
      // its blank and one within a word gives none.
      std::string html = HtmlAsText("a" + std::string(words) + "a", found);
      if (type == CMARK_NODE_HTML_BLOCK) text += ' ';
      text += std::string_view(html).substr(1, html.size() - 2);
      if (type == CMARK_NODE_HTML_BLOCK) text += ' ';
      break;
    }
    case CMARK_NODE_SOFTBREAK:
    case CMARK_NODE_LINEBREAK:
      text += ' ';
      break;
    case CMARK_NODE_PARAGRAPH:
    case CMARK_NODE_HEADING:
    case CMARK_NODE_ITEM:
    case CMARK_NODE_BLOCK_QUOTE:
      // The end of a block parts its words from the next.
      if (event == CMARK_EVENT_EXIT) text += ' ';
      break;
    default:
      break;
  }
}

}  // namespace

std::string MarkdownAsText(std::string_view markdown, TextFindings& found) {
  std::unique_ptr<cmark_node, NodeFree> document(
      cmark_parse_document(markdown.data(), markdown.size(), CMARK_OPT_DEFAULT));
  if (!document) return CollapsedBlanks(markdown);
  std::unique_ptr<cmark_iter, IterFree> iter(cmark_iter_new(document.get()));
  std::string text;
  int inImage = 0;  // an image's words are its description, not the text's
  for (cmark_event_type event = cmark_iter_next(iter.get()); event != CMARK_EVENT_DONE;
       event = cmark_iter_next(iter.get())) {
    cmark_node* node = cmark_iter_get_node(iter.get());
    if (cmark_node_get_type(node) == CMARK_NODE_IMAGE) {
      if (event == CMARK_EVENT_ENTER) NoteMedia("an image", found);
      inImage += event == CMARK_EVENT_ENTER ? 1 : -1;
    } else if (inImage == 0) {
      ReadNode(node, event, text, found);
    }
  }
  return CollapsedBlanks(text);
}
