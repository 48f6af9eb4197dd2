// SPDX-License-Identifier: MIT
// The encodings Open Trivia DB's service hands its texts out in, and how to
// tell which one a saved bank is in: by default HTML (entities such as
// &quot;), or on request percent-encoded (url3986, spaces "%20"; urlLegacy,
// spaces "+") or base64. Every text of a bank, its type and difficulty
// included, is in the same one.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class OpenTdbEncoding { Html, Url3986, UrlLegacy, Base64 };

struct OpenTdbEncodingName {
  OpenTdbEncoding encoding;
  std::string_view name;         // as the service's "encode" parameter names it
  std::string_view description;  // for the note that says which was read
};

inline constexpr OpenTdbEncodingName OpenTdbEncodingNames[] = {
    {OpenTdbEncoding::Html, "html", "HTML, the service's default"},
    {OpenTdbEncoding::Url3986, "url3986", "percent-encoded, spaces as %20"},
    {OpenTdbEncoding::UrlLegacy, "urlLegacy", "percent-encoded, spaces as +"},
    {OpenTdbEncoding::Base64, "base64", "each text base64 of its UTF-8"},
};

// The encoding named `name` (in any case), or none.
std::optional<OpenTdbEncoding> OpenTdbEncodingNamed(std::string_view name);
const OpenTdbEncodingName& NameOf(OpenTdbEncoding encoding);

// The encoded forms, in the order they are tried.
inline constexpr std::array<OpenTdbEncoding, 3> OpenTdbEncodedForms = {
    OpenTdbEncoding::Url3986, OpenTdbEncoding::UrlLegacy, OpenTdbEncoding::Base64};

// What some of a bank's texts tell of their encoding, keeping no text: for
// each encoded form, whether every text reads as it, whether it changes one
// and whether one confirms it; and whether two forms read every text alike.
// What two sets of texts tell is joined into what they tell together.
class OpenTdbTexts {
 public:
  void Join(const OpenTdbTexts& other);

  // The encoding that every text is in. An encoded form is taken when
  // every text reads as it and it changes one (base64 also when a type, a
  // difficulty or a blank confirms it); HTML when none does. None when two
  // encodings read every text, each differently, or base64 is not
  // confirmed: the operator must then say which.
  std::optional<OpenTdbEncoding> Encoding() const;

 private:
  friend class OpenTdbEncodingTeller;
  static constexpr std::size_t Forms = OpenTdbEncodedForms.size();

  struct FormReading {
    bool reads = true;       // every text is in the form
    bool changes = false;    // and one of them reads otherwise in it
    bool confirmed = false;  // a type, a difficulty or a text with a blank read in it
  };

  std::array<FormReading, Forms> readings_;
  // Whether two forms read every text alike, where both read it: the
  // first and second, first and third, second and third.
  std::array<bool, 3> alike_ = {true, true, true};
  static constexpr std::size_t Pair(std::size_t a, std::size_t b) { return a + b - 1; }
};

// What one text tells, its buffers kept from text to text.
class OpenTdbEncodingTeller {
 public:
  // `known`: the words the text must read as when it is a question's "type"
  // or "difficulty" (empty: any text).
  OpenTdbTexts Tell(std::string_view text, const std::vector<std::string_view>& known);

 private:
  std::array<std::string, OpenTdbEncodedForms.size()> decoded_;
};

// `text` decoded from `encoding` (HTML: as it is) into `out`; false when
// it is not in that encoding, or not UTF-8 once decoded.
bool DecodeOpenTdbText(std::string_view text, OpenTdbEncoding encoding, std::string& out);
