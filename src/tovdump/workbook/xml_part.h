// SPDX-License-Identifier: MIT
// A part of a workbook read as XML through expat, as a stream of elements
// and texts handed to a reader, block by block as it unpacks: a sheet of any
// size is never held whole. Names come as "namespace|local"; readers match
// the local name. A document type declaration is refused, so no entity of
// the file's own making is ever expanded.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "tovdump/base/failure.h"
#include "tovdump/workbook/zip_archive.h"

// What reads the XML of one part.
class XmlReader {
 public:
  virtual ~XmlReader() = default;
  // `attributes` is expat's list: name, value, name, value ..., then null.
  virtual void Start(std::string_view name, const char** attributes) = 0;
  virtual void End(std::string_view name) = 0;
  virtual void Text(std::string_view text) = 0;

  // Ends the reading early: `failure` says why, or is none when the reader
  // has all it needs.
  // The first reason stops it; a handler expat calls after it changes nothing.
  void Stop(Failure failure = {}) {
    if (stopped_) return;
    stopped_ = true;
    failure_ = std::move(failure);
  }
  bool Stopped() const { return stopped_; }
  const Failure& StopFailure() const { return failure_; }

 private:
  bool stopped_ = false;
  Failure failure_;
};

// The local part of an element's or attribute's name.
std::string_view LocalName(std::string_view name);
// The value of the attribute whose local name is `local`, or null.
const char* FindAttribute(const char** attributes, std::string_view local);
// The value of the attribute `local` in the namespace whose name ends with
// `space` (as "opendocument:xmlns:office:1.0"), or null.
const char* FindAttributeIn(const char** attributes, std::string_view space,
                            std::string_view local);

// Reads the part `name` of `archive` into `reader`, unpacking at most `limit`
// bytes.
Failure ReadXmlPart(ZipArchive& archive, const std::string& name, std::size_t limit,
                    XmlReader& reader);
