// The two passes over the question source: the count of its lines, and the
// reading of its seven-line groups.
#pragma once

#include "files/question_group.h"
#include "files/text_reader.h"

// The source's reader, with a buffer of 15000 bytes, from its first byte.
TextReader OpenSourceFile(CallSite from = CallSite::Here());
// Reads every line to the end with the live counter, sets LineCount and
// LinesOk, and closes the reader.
void CountSourceLines(TextReader& reader);
// The next seven lines, with no end test between them.
void ReadQuestionGroup(TextReader& reader, QuestionGroup& group, CallSite from = CallSite::Here());
