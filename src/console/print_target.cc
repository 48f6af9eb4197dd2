// SPDX-License-Identifier: MIT
#include "console/print_target.h"

#include "console/redirected_output.h"
#include "platform/system/standard_streams.h"

namespace {

// Forwards each print call to one of two sinks. The screen variant changes the model at once and
// lets the display draw only at a line end, so it holds no bytes and has no output error to
// report. The redirected variant collects bytes, and its prints and line ends pass them on once a
// block is full. What remains goes out only through Send, which the owner must call before
// destroying the object.
class ScreenPrints final : public PrintTarget {
 public:
  ScreenPrints(TextScreen& screen, Display& display) : screen_(screen), display_(display) {}

  void PrintText(std::string_view text) override { ::PrintText(screen_, text); }
  void PrintPlainText(std::string_view text) override { ::PrintPlainText(screen_, text); }
  void LineEnd() override {
    ::LineEnd(screen_);
    display_.DrawFrameIfDue();
  }
  void PrintCounterLine(std::string_view line, std::size_t labelLength) override {
    // The sum is the column after the line: from column 32, a 16-byte label and " 32767 " give 55,
    // which fits. Otherwise two prints let the number move to the next row without its label.
    if (screen_.cursorColumn + line.size() <= Width + 1) {
      ::PrintPlainText(screen_, line);
    } else {
      ::PrintPlainText(screen_, line.substr(0, labelLength));
      ::PrintPlainText(screen_, line.substr(labelLength));
    }
    LineEnd();
  }
  void WritePlainText(std::string_view text) override { ::WritePlainText(screen_, text); }
  void Send() override {}
  int OutputError() const override { return 0; }

 private:
  TextScreen& screen_;
  Display& display_;
};

// Standard output is written in blocks of about this size between the points
// where everything is sent (a wait, the fatal report, the end of the run).
constexpr std::size_t RedirectedBlock = 64 * 1024;

class RedirectedPrints final : public PrintTarget {
 public:
  // Room for a block and the text that fills it, taken once.
  RedirectedPrints() { out_.pending.Reserve(2 * RedirectedBlock); }

  void PrintText(std::string_view text) override {
    ::PrintText(out_, text);
    SendWhenBlockFull();
  }
  void PrintPlainText(std::string_view text) override {
    ::PrintPlainText(out_, text);
    SendWhenBlockFull();
  }
  void LineEnd() override {
    ::LineEnd(out_);
    SendWhenBlockFull();
  }
  void PrintCounterLine(std::string_view line, std::size_t labelLength) override {
    // Checked first because PrintFittingLine applies no fit rule and simply sets the column back
    // to 1.
    if (out_.column + line.size() > Width + 1) {
      PrintCounterLineInTwo(line, labelLength);
      return;
    }
    PrintFittingLine(out_, line);
    SendWhenBlockFull();
  }
  // Does not test the block size, so these bytes wait for Send or a later print.
  void WritePlainText(std::string_view text) override { ::WritePlainText(out_, text); }
  void Send() override {
    if (out_.pending.Empty()) return;
    int error = WriteStandardOutput(out_.pending.Bytes());
    // A later result never replaces the first error. The block is emptied even after a failure, so
    // its bytes are not sent again.
    if (firstError_ == 0) firstError_ = error;
    out_.pending.Clear();
  }
  int OutputError() const override { return firstError_; }

 private:
  void SendWhenBlockFull() {
    if (out_.pending.Size() >= RedirectedBlock) [[unlikely]]
      Send();
  }

  // A counter's line that does not fit into the row as one text.
  [[gnu::noinline]] void PrintCounterLineInTwo(std::string_view line, std::size_t labelLength) {
    ::PrintPlainText(out_, line.substr(0, labelLength));
    ::PrintPlainText(out_, line.substr(labelLength));
    ::LineEnd(out_);
    SendWhenBlockFull();
  }

  RedirectedOutput out_;
  int firstError_ = 0;
};

}  // namespace

std::unique_ptr<PrintTarget> MakeScreenPrints(TextScreen& screen, Display& display) {
  return std::make_unique<ScreenPrints>(screen, display);
}

std::unique_ptr<PrintTarget> MakeRedirectedPrints() {
  return std::make_unique<RedirectedPrints>();
}
