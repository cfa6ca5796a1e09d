// The report output stream: see report_output.h.
#include "reports/report_output.h"

#include "platform/dos_error.h"
#include "platform/printer_port.h"
#include "platform/program_stop.h"

namespace reports {
namespace {

// Bytes gathered before they go to the port in one write.
constexpr size_t kFlushSize = 4096;

}  // namespace

// port_ is set before the open so that Fail can name the port when the open itself fails.
ReportOutput::ReportOutput(platform::Env& env, std::string port,
                           const std::vector<platform::FileIdentity>& keep)
    : port_(std::move(port)) {
  int rc = platform::OpenPrinterPort(env, port_, &file_, keep);
  // Fail never returns, so a constructed ReportOutput always holds an open file.
  if (rc != dos::kOk) Fail(rc);
}

void ReportOutput::Write(std::string_view bytes) {
  pending_.append(bytes);
  // The whole pending buffer goes out in one write once it reaches 4096 bytes, so a single write
  // can be larger than kFlushSize.
  if (pending_.size() >= kFlushSize) Flush();
}

void ReportOutput::Line(std::string_view text) {
  // The text goes straight into pending_, and the CR LF goes through Write, so the size test runs
  // once per line.
  pending_.append(text);
  Write("\r\n");
}

void ReportOutput::Flush() {
  if (pending_.empty()) return;
  int rc = file_->Append(pending_.data(), pending_.size());
  if (rc != dos::kOk) Fail(rc);
  // pending_ is only cleared after a successful append; a failed append stops the program first.
  pending_.clear();
}

void ReportOutput::Close() {
  Flush();
  int rc = file_->Close();
  // file_ is dropped before rc is checked, so IsOpen is false even when the close fails.
  file_.reset();
  if (rc != dos::kOk) Fail(rc);
}

void ReportOutput::Fail(int dosError) const {
  // An empty port would give an empty name in the message, so a phrase telling how to set one
  // takes its place.
  std::string port = port_.empty() ? "an empty printer port (set one with DISCPREP)" : port_;
  platform::IoErrorStop("cannot write report to " + port, dosError);
}

}  // namespace reports
