// The report command has not landed yet: F6 sounds the chime.
#include "reports/report_command.h"

namespace reports {

void ReportCommand(ReportContext& r) { r.con.Chime(); }

}  // namespace reports
