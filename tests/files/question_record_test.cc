// SPDX-License-Identifier: MIT
#include "files/question_record.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

std::string Bytes(const QuestionRecord& record) {
  return std::string(reinterpret_cast<const char*>(&record), sizeof record);
}

// Golden bytes written out by hand, field by field.
TEST(QuestionRecord, FillsEveryFieldAtItsOffset) {
  QuestionGroup group{"Who hit 755?", "", "Babe Ruth", "Hank Aaron", "Willie Mays",
                      "Barry Bonds",  "2"};
  QuestionRecord record;
  std::memset(&record, 0xEE, sizeof record);  // nothing of the old contents may remain
  FillQuestionRecord(1, group, record);

  std::string expected;
  expected += std::string("\x01\x00", 2);             // Number 1, low byte first
  expected += "Who hit 755?" + std::string(60, ' ');  // QuestionLine1, 72 bytes
  expected += std::string(72, ' ');                   // QuestionLine2: empty line
  expected += "Babe Ruth" + std::string(36, ' ');     // Answer1, 45 bytes
  expected += "Hank Aaron" + std::string(35, ' ');    // Answer2
  expected += "Willie Mays" + std::string(34, ' ');   // Answer3
  expected += "Barry Bonds" + std::string(34, ' ');   // Answer4
  expected += "2";                                    // CorrectAnswer, 1 byte
  ASSERT_EQ(expected.size(), 327u);
  EXPECT_EQ(Bytes(record), expected);
}

TEST(QuestionRecord, CutsLongLinesAndKeepsBytesAsTheyStand) {
  std::string q1(73, 'a');               // one byte over: the last is lost
  std::string q2(72, 'b');               // exactly the width: no space
  std::string a1 = " \tx\n\r\x80\xff ";  // blanks, tab, LF, CR and high bytes kept
  std::string a2(46, 'c');
  QuestionGroup group{q1, q2, a1, a2, std::string(45, 'd'), "", "34"};
  QuestionRecord record;
  FillQuestionRecord(300, group, record);

  std::string expected;
  expected += std::string("\x2C\x01", 2);                  // 300 = 0x012C
  expected += std::string(72, 'a');                        // QuestionLine1 cut at 72
  expected += std::string(72, 'b');                        // QuestionLine2 whole
  expected += " \tx\n\r\x80\xff " + std::string(37, ' ');  // Answer1 untrimmed
  expected += std::string(45, 'c');                        // Answer2 cut at 45
  expected += std::string(45, 'd');                        // Answer3 whole
  expected += std::string(45, ' ');                        // Answer4: empty line
  expected += "3";                                         // CorrectAnswer: first byte only
  EXPECT_EQ(Bytes(record), expected);
}

TEST(QuestionRecord, NumbersAreSignedLowByteFirst) {
  QuestionGroup group{};
  QuestionRecord record;
  FillQuestionRecord(32767, group, record);
  EXPECT_EQ(record.number[0], 0xFF);
  EXPECT_EQ(record.number[1], 0x7F);
  FillQuestionRecord(-32768, group, record);
  EXPECT_EQ(record.number[0], 0x00);
  EXPECT_EQ(record.number[1], 0x80);
  EXPECT_EQ(record.correctAnswer[0], ' ');  // an empty seventh line
}

}  // namespace
