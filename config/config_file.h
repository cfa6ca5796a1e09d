// The settings file AUDIO.CFG in the current directory: reading it at
// `audio`'s start-up and replacing it as a whole at discprep's Quit.
#pragma once

#include "config/config_record.h"
#include "platform/env.h"

namespace config {

// The bare name both programs open, relative to the Env's current directory.
inline constexpr char kConfigFileName[] = "AUDIO.CFG";

enum class ConfigLoad {
  kMissing,           // the file could not be opened (for any reason)
  kNoCompleteRecord,  // it opened but is shorter than one record
  kLoaded,            // *out holds the last complete record
};

// Opens AUDIO.CFG for reading as a file of 679-byte records. The last
// complete record wins; a trailing part shorter than a record is not read.
// On kLoaded *out holds that record; otherwise *out is left as it was.
// A read error after a successful open stops the program through the I/O
// error stop naming the file.
ConfigLoad ReadConfigFile(platform::Env& env, ConfigRecord* out);

// Reads the first record of AUDIO.CFG into *out, as discprep starts from.
// kLoaded when there is one; kMissing when the file could not be opened;
// kNoCompleteRecord when it opened with less than one record. *out is left as
// it was unless kLoaded. A read error stops the program (I/O error stop).
ConfigLoad ReadFirstConfigRecord(platform::Env& env, RecordBytes* out);

// Replaces AUDIO.CFG by a file holding exactly `record`: the bytes go to a
// temporary file in the same directory, reach the disk, and the temporary
// file is then renamed over AUDIO.CFG and the directory committed. Until the
// rename AUDIO.CFG stays as it was, so a run ended any other way never loses
// it. Any failure removes the temporary file and stops the program through
// the I/O error stop ("cannot write AUDIO.CFG", the DOS error number).
void WriteConfigFileAtomically(platform::Env& env, const RecordBytes& record);

}  // namespace config
