#include "cli/output.h"

#include <QFile>
#include <QSaveFile>
#include <filesystem>
#include <stdexcept>

namespace cli {

DeviceBuffer::DeviceBuffer(QFileDevice& device) : device_(device) { setp(buffer_, buffer_ + sizeof buffer_); }

bool DeviceBuffer::drain() {
  const std::ptrdiff_t n = pptr() - pbase();
  setp(buffer_, buffer_ + sizeof buffer_);
  if (failed_) return false;
  // A device that never opened has its reason already; writing to it would only warn.
  if (!device_.isOpen() || (n > 0 && device_.write(pbase(), n) != n)) failed_ = true;
  return !failed_;
}

DeviceBuffer::int_type DeviceBuffer::overflow(int_type c) {
  if (!drain()) return traits_type::eof();
  if (!traits_type::eq_int_type(c, traits_type::eof())) {
    *pptr() = traits_type::to_char_type(c);
    pbump(1);
  }
  return traits_type::not_eof(c);
}

int DeviceBuffer::sync() {
  if (!drain()) return -1;
  if (!device_.flush()) failed_ = true;
  return failed_ ? -1 : 0;
}

std::string DeviceBuffer::error() const {
  if (!failed_) return {};
  if (!device_.isOpen()) return "it is closed";
  const QString reason = device_.errorString();
  return reason.isEmpty() ? std::string("write failed") : reason.toStdString();
}

std::string writeError(const std::ostream& stream) {
  if (const auto* buffer = dynamic_cast<const DeviceBuffer*>(stream.rdbuf())) return buffer->error();
  return {};
}

namespace {

std::unique_ptr<QFileDevice> standardOutputDevice(bool closed) {
  auto file = std::make_unique<QFile>();
  if (closed) return file;  // never opened: every write fails
  // Unbuffered: DeviceBuffer holds the bytes, so a failed write shows at once.
  // Closed here at the end, so that a failure the close reports (a file on a network
  // share) is seen too.
  (void)file->open(1, QIODevice::WriteOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle);
  return file;
}

// A regular file (or none yet) is written beside its place and renamed over it; anything
// else named as a file (a device, a pipe) is written where it is.
std::unique_ptr<QFileDevice> outputDevice(const std::string& path) {
  const QString name = QString::fromStdString(path);
  std::error_code ec;
  const std::filesystem::file_status status = std::filesystem::status(path, ec);
  if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status) &&
      !std::filesystem::is_directory(status)) {
    auto file = std::make_unique<QFile>(name);
    (void)file->open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    return file;
  }
  auto file = std::make_unique<QSaveFile>(name);
  (void)file->open(QIODevice::WriteOnly);
  return file;
}

}  // namespace

StandardOutput::StandardOutput(bool closed)
    : device_(standardOutputDevice(closed)), buffer_(*device_), stream_(&buffer_) {}

StandardOutput::~StandardOutput() = default;

std::string StandardOutput::close() {
  stream_.flush();
  if (std::string reason = buffer_.error(); !reason.empty()) return reason;
  if (!device_->isOpen()) return "it is closed";
  device_->close();
  if (device_->error() != QFileDevice::NoError) return device_->errorString().toStdString();
  return {};
}

OutputFile::OutputFile(const std::string& path)
    : path_(path), device_(outputDevice(path)), buffer_(*device_), stream_(&buffer_) {
  if (!device_->isOpen()) fail(device_->errorString().toStdString());
}

OutputFile::~OutputFile() = default;

void OutputFile::fail(const std::string& reason) const {
  throw std::runtime_error("cannot write " + path_ + ": " + reason);
}

void OutputFile::commit() {
  stream_.flush();
  if (std::string reason = buffer_.error(); !reason.empty()) fail(reason);
  if (auto* save = qobject_cast<QSaveFile*>(device_.get())) {
    if (!save->commit()) fail(save->errorString().toStdString());
    return;
  }
  if (!device_->flush()) fail(device_->errorString().toStdString());
  device_->close();
}

}  // namespace cli
