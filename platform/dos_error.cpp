// DOS error numbers from POSIX errno values: see dos_error.h.
#include "platform/dos_error.h"

#include <cerrno>

namespace dos {

// Several errno values collapse onto one DOS number, so the result cannot tell which errno caused
// it.
int FromErrno(int err) {
  switch (err) {
    case 0:
      return kOk;
    case ENOENT:
      return kFileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
      return kPathNotFound;
    case EMFILE:
    case ENFILE:
      return kTooManyOpenFiles;
    // A refusal that concerns the object itself reports as access denied (5). This covers an
    // existing name, a directory where a file was expected, and a busy file.
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case EEXIST:
    case ETXTBSY:
    case EBUSY:
      return kAccessDenied;
    case EBADF:
      return kInvalidHandle;
    case ENOMEM:
      return kNotEnoughMemory;
    // A full disk, an exceeded quota and a file grown too large all read as a write failure (101).
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return kDiskWriteError;
    // Any errno not listed, such as EIO, falls back to 100.
    default:
      return kDiskReadError;
  }
}

// Numbers without a named constant still get their text here. Any other number, 0 included, gives
// nullptr, which the caller has to check.
const char* Describe(int code) {
  switch (code) {
    case 1:
      return "Invalid DOS function code";
    case kFileNotFound:
      return "File not found";
    case kPathNotFound:
      return "Path not found";
    case kTooManyOpenFiles:
      return "Too many open files";
    case kAccessDenied:
      return "File access denied";
    case kInvalidHandle:
      return "Invalid file handle";
    case kNotEnoughMemory:
      return "Not enough memory";
    case 12:
      return "Invalid file access code";
    case kInvalidDrive:
      return "Invalid drive number";
    case 16:
      return "Cannot remove current directory";
    case 17:
      return "Cannot rename across drives";
    case kSharingViolation:
      return "Sharing violation";
    case kDiskReadError:
      return "Disk read error";
    case kDiskWriteError:
      return "Disk write error";
    case 102:
      return "File not assigned";
    case kFileNotOpen:
      return "File not open";
    case 104:
      return "File not open for input";
    case 105:
      return "File not open for output";
    case 106:
      return "Invalid numeric format";
    default:
      return nullptr;
  }
}

std::string DescribeWithNumber(int code) {
  const char* text = Describe(code);
  // An unknown number reads as "error", so 7 gives "error (DOS error 7)".
  return std::string(text ? text : "error") + " (DOS error " + std::to_string(code) + ")";
}

}  // namespace dos
