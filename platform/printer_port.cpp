// The printer port names: see printer_port.h.
#include "platform/printer_port.h"

#include <strings.h>

#include "platform/dos_error.h"

namespace platform {
namespace {

struct Device {
  const char* name;
  const char* path;
};

// Looked up in order by PrinterDevicePath; PRN and LPT1 both name /dev/lp0, so either spelling
// reaches the same printer.
constexpr Device kDevices[] = {
    {"LPT1", "/dev/lp0"}, {"PRN", "/dev/lp0"},  {"LPT2", "/dev/lp1"},
    {"LPT3", "/dev/lp2"}, {"NUL", "/dev/null"},
};

}  // namespace

std::string PrinterDevicePath(const std::string& port) {
  std::string name = port;
  // Only one trailing colon is dropped, so "LPT1::" stays "LPT1:", matches no entry and is treated
  // as a file name.
  if (!name.empty() && name.back() == ':') name.pop_back();
  for (const Device& d : kDevices) {
    if (strcasecmp(name.c_str(), d.name) == 0) return d.path;
  }
  return "";
}

int OpenPrinterPort(Env& env, const std::string& port, std::unique_ptr<File>* out,
                    const std::vector<FileIdentity>& keep) {
  out->reset();
  if (port.empty()) return dos::kFileNotFound;
  std::string device = PrinterDevicePath(port);
  // A device path is absolute, so the DOS name mapping leaves it as it is.
  if (!device.empty()) return env.Open(device, OpenMode::kAppend, out);
  FileIdentity there;
  // When Identify fails (the name does not exist yet) the checks are skipped and the file is
  // created. SameFile compares identities, so a hard link or symlink to a kept file is refused
  // too, all before kCreate could empty anything.
  if (env.Identify(port, &there) == dos::kOk) {
    if (there.kind == FileKind::kDirectory || there.kind == FileKind::kBlockDevice) {
      return dos::kAccessDenied;
    }
    for (const FileIdentity& kept : keep) {
      if (there.SameFile(kept)) return dos::kAccessDenied;
    }
  }
  return env.Open(port, OpenMode::kCreate, out);
}

}  // namespace platform
