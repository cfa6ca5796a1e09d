// The printer port: where a report goes under the port name the settings
// give. LPT1, LPT2 and LPT3 are the parallel-port printers /dev/lp0 ..
// /dev/lp2 (PRN is LPT1), NUL is /dev/null; the names are matched without
// regard to case and with or without a trailing colon ("lpt1:" is LPT1).
// Any other name is a file under the DOS name mapping (dos_path.h).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/env.h"

namespace platform {

// The Linux device a port name stands for, or "" when the name is a file.
std::string PrinterDevicePath(const std::string& port);

// Opens `port` for a report. A device is opened for writing as it is and
// must exist (nothing is ever created in /dev); a file is created, or
// emptied when it exists. An empty name names nothing and gives file not
// found (2). A name that stands for a directory, a block device (a disk) or,
// by whatever spelling or link, one of the files in `keep` is refused with
// access denied (5) before anything is emptied. Returns 0 with *out holding
// the output, or the DOS error.
int OpenPrinterPort(Env& env, const std::string& port, std::unique_ptr<File>* out,
                    const std::vector<FileIdentity>& keep = {});

}  // namespace platform
