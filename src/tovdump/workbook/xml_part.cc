// SPDX-License-Identifier: MIT
#include "tovdump/workbook/xml_part.h"

#include <expat.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <new>

namespace {

// What separates a name's namespace from its local part.
constexpr char NamespaceMark = '|';

// Lets unique_ptr free the parser on each way out of ReadXmlPart, the throw of bad_alloc in the
// middle of a part included.
struct ParserFree {
  void operator()(XML_ParserStruct* parser) const { XML_ParserFree(parser); }
};

// The bytes handed to expat at a time, at first; and the most, when one
// name or attribute spans many blocks.
constexpr std::size_t FirstFeedBytes = 64 * 1024;
constexpr std::size_t MostFeedBytes = 8 * 1024 * 1024;
// The most bytes read without a tag's end or a text: one tag (its
// attributes) or comment this long is far past any workbook's, and expat
// would hold it twice over.
constexpr std::size_t MostMarkupBytes = 16 * 1024 * 1024;

// Far deeper than any workbook's parts nest; expat holds each open element,
// so a part of endless nesting is refused at this depth.
constexpr int MostDepth = 256;

struct Reading {
  XML_Parser parser;
  XmlReader* reader;
  const std::string& part;
  std::uint64_t events = 0;  // the handlers called so far
  int depth = 0;             // of the elements open
};

void Check(Reading& reading) {
  ++reading.events;
  if (reading.reader->Stopped()) XML_StopParser(reading.parser, XML_FALSE);
}

void OnStart(void* data, const XML_Char* name, const XML_Char** attributes) {
  auto& reading = *static_cast<Reading*>(data);
  if (++reading.depth > MostDepth) {
    reading.reader->Stop("its part " + reading.part + ", line " +
                         std::to_string(XML_GetCurrentLineNumber(reading.parser)) +
                         ": elements nested deeper than " + std::to_string(MostDepth) +
                         ", which no workbook is");
  } else {
    reading.reader->Start(name, attributes);
  }
  Check(reading);
}

void OnEnd(void* data, const XML_Char* name) {
  auto& reading = *static_cast<Reading*>(data);
  --reading.depth;
  reading.reader->End(name);
  Check(reading);
}

// Expat may hand over one run of text in several calls, so a reader has to gather the pieces until
// the element ends. The text has no closing null, hence the length.
void OnText(void* data, const XML_Char* text, int length) {
  auto& reading = *static_cast<Reading*>(data);
  reading.reader->Text(std::string_view(text, static_cast<std::size_t>(length)));
  Check(reading);
}

// Called where the declaration begins, before the entities inside it are declared. The text given
// to Stop is what ReadXmlPart returns.
void OnDoctype(void* data, const XML_Char*, const XML_Char*, const XML_Char*, int) {
  auto& reading = *static_cast<Reading*>(data);
  reading.reader->Stop("declares an XML document type, which no workbook does");
  Check(reading);
}

// The bytes of a part as expat is given them. Expat reads an unfinished tag
// again from its start at every call, so a tag of megabytes given block by
// block would cost its size squared: while a call ends no tag, the next is
// given twice the bytes, and one tag past the bound is refused.
class PartFeed {
 public:
  explicit PartFeed(Reading& reading) : reading_(reading) {}

  // `block` given to expat, or held until enough have come; `last` ends the part.
  Failure Give(std::string_view block, bool last) {
    XmlReader& reader = *reading_.reader;
    if (reader.Stopped()) return {};
    pending_.append(block);
    if (!last && pending_.size() < feedBytes_) return {};
    std::uint64_t events = reading_.events;
    XML_Status status = XML_Parse(reading_.parser, pending_.data(),
                                  static_cast<int>(pending_.size()), last ? XML_TRUE : XML_FALSE);
    bool silent = reading_.events == events;
    silentBytes_ = silent ? silentBytes_ + pending_.size() : 0;
    pending_.clear();
    feedBytes_ = silent ? std::min(feedBytes_ * 2, MostFeedBytes) : FirstFeedBytes;
    if (silentBytes_ > MostMarkupBytes && !reader.Stopped()) {
      reader.Stop(Place() + "a tag or comment of more than " +
                  std::to_string(MostMarkupBytes / (1024 * 1024)) + " MiB, which no workbook has");
    }
    if (status != XML_STATUS_ERROR || reader.Stopped()) return {};
    XML_Error code = XML_GetErrorCode(reading_.parser);
    if (code == XML_ERROR_NO_MEMORY) throw std::bad_alloc();
    return Place() + "not sound XML (" + XML_ErrorString(code) + ")";
  }

 private:
  std::string Place() const {
    return "its part " + reading_.part + ", line " +
           std::to_string(XML_GetCurrentLineNumber(reading_.parser)) + ": ";
  }

  Reading& reading_;
  std::string pending_;
  std::size_t feedBytes_ = FirstFeedBytes;
  std::size_t silentBytes_ = 0;  // given since the last element or text
};

}  // namespace

// Searches from the end, since a namespace may hold the mark itself but a local name cannot:
// "urn:a|b|row" gives "row". A name without a namespace comes back whole.
std::string_view LocalName(std::string_view name) {
  std::size_t mark = name.rfind(NamespaceMark);
  return mark == std::string_view::npos ? name : name.substr(mark + 1);
}

// The first match wins whatever its namespace, so "id" and "urn:a|id" both answer to `id`. Where
// the two must be told apart, FindAttributeIn does it.
const char* FindAttribute(const char** attributes, std::string_view local) {
  for (const char** at = attributes; *at != nullptr; at += 2) {
    if (LocalName(*at) == local) return at[1];
  }
  return nullptr;
}

// An attribute without a namespace never matches here, even when its local name does.
const char* FindAttributeIn(const char** attributes, std::string_view space,
                            std::string_view local) {
  for (const char** at = attributes; *at != nullptr; at += 2) {
    std::string_view name = *at;
    std::size_t mark = name.rfind(NamespaceMark);
    if (mark == std::string_view::npos || name.substr(mark + 1) != local) continue;
    if (name.substr(0, mark).ends_with(space)) return at[1];
  }
  return nullptr;
}

Failure ReadXmlPart(ZipArchive& archive, const std::string& name, std::size_t limit,
                    XmlReader& reader) {
  std::unique_ptr<XML_ParserStruct, ParserFree> parser(XML_ParserCreateNS(nullptr, NamespaceMark));
  if (!parser) throw std::bad_alloc();
  Reading reading{parser.get(), &reader, name};
  XML_SetUserData(parser.get(), &reading);
  XML_SetElementHandler(parser.get(), OnStart, OnEnd);
  XML_SetCharacterDataHandler(parser.get(), OnText);
  XML_SetStartDoctypeDeclHandler(parser.get(), OnDoctype);
  PartFeed feed(reading);
  Failure failure = archive.Read(name, limit, [&](std::string_view block) {
    Failure why = feed.Give(block, false);
    // Once the reader has what it needs, the rest of the part is not unpacked.
    if (!why && reader.Stopped()) return Failure("stopped");
    return why;
  });
  if (!failure && !reader.Stopped()) failure = feed.Give({}, true);
  if (reader.Stopped()) return reader.StopFailure();
  return failure;
}
