// DOS error numbers: the numbering in which every failed file operation is
// reported to the rest of the programs, shown to the user and used as the exit
// code of an I/O error stop.
#pragma once

#include <string>

namespace dos {

constexpr int kOk = 0;
constexpr int kFileNotFound = 2;
constexpr int kPathNotFound = 3;
constexpr int kTooManyOpenFiles = 4;
constexpr int kAccessDenied = 5;  // also a read-only file system
constexpr int kInvalidHandle = 6;
constexpr int kNotEnoughMemory = 8;
constexpr int kInvalidDrive = 15;
constexpr int kSharingViolation = 32;  // another process holds the lock
constexpr int kDiskReadError = 100;    // short read
constexpr int kDiskWriteError = 101;   // short write, full disk
constexpr int kFileNotOpen = 103;

// Maps a POSIX errno value to the DOS number above (5 for anything else that
// refuses access, 101 for a full disk, 100 for other I/O failures).
int FromErrno(int err);

// The text of a DOS or file-layer error number ("File not found", "Disk
// write error", ...), or nullptr for a number without one.
const char* Describe(int code);

// The text and the number: "File not found (DOS error 2)".
std::string DescribeWithNumber(int code);

}  // namespace dos
