// Where garma-cli's output goes, with every write checked: a command that prints to a
// full disk, a closed pipe or a file it cannot make fails with one line naming the
// reason (exit 1) instead of reporting success.
//
// DeviceStream puts an std::ostream over a Qt file device (standard output, an output
// file); writeError() tells why the stream's last write failed. OutputFile is one output
// file a command writes (--csv OUT, --pdf OUT): a regular file is written beside its
// place and put there whole by commit(), so a failure leaves the old file as it was and
// no partial one; a device or a pipe named as the file (/dev/stdout) is written as it is.
#pragma once

#include <QFileDevice>
#include <memory>
#include <ostream>
#include <streambuf>
#include <string>

namespace cli {

// An std::streambuf writing through to DEVICE (open for writing); a failed write makes
// the stream bad, and the device keeps the reason.
class DeviceBuffer : public std::streambuf {
 public:
  explicit DeviceBuffer(QFileDevice& device);
  DeviceBuffer(const DeviceBuffer&) = delete;
  DeviceBuffer& operator=(const DeviceBuffer&) = delete;
  // Why a write failed ("No space left on device"); empty when none did.
  std::string error() const;

 protected:
  int_type overflow(int_type c) override;
  int sync() override;

 private:
  bool drain();

  QFileDevice& device_;
  char buffer_[1 << 16];
  bool failed_ = false;
};

// Why the last write of STREAM failed, when it writes through a DeviceBuffer; else "".
std::string writeError(const std::ostream& stream);

// Standard output as a checked stream; close() is the last step of a run. CLOSED: the
// caller had closed it (`>&-`), so every write fails.
class StandardOutput {
 public:
  explicit StandardOutput(bool closed);
  ~StandardOutput();
  std::ostream& stream() { return stream_; }
  // Flushes and closes standard output; the reason when that fails, else "".
  std::string close();

 private:
  std::unique_ptr<QFileDevice> device_;
  DeviceBuffer buffer_;
  std::ostream stream_;
};

class OutputFile {
 public:
  // Opens PATH for writing; throws std::runtime_error "cannot write PATH: reason".
  explicit OutputFile(const std::string& path);
  ~OutputFile();  // without commit(): a regular file stays as it was
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  QFileDevice& device() { return *device_; }
  std::ostream& stream() { return stream_; }
  // Puts the written file in place; throws std::runtime_error "cannot write PATH: reason".
  void commit();

 private:
  [[noreturn]] void fail(const std::string& reason) const;

  std::string path_;
  std::unique_ptr<QFileDevice> device_;
  DeviceBuffer buffer_;
  std::ostream stream_;
};

}  // namespace cli
