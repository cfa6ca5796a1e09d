// F6: the report dialog, then the chosen writer on the printer port.
#include "reports/report_command.h"

#include "console/colours.h"

#include <string>
#include <vector>

#include "console/line_input.h"
#include "reports/report_options.h"
#include "reports/report_output.h"
#include "reports/report_writers.h"

namespace reports {

using namespace console::colours;
namespace {

// The Linux paths of the open catalogue files: a report must never replace
// one of them.
std::vector<std::string> CatalogueFilePaths(catalog::CatalogFiles& f) {
  std::vector<std::string> paths;
  for (store::DataFile* d : {&f.AlbumFile, &f.SongFile}) {
    if (d->file) paths.push_back(d->file->Path());
  }
  for (store::IndexFile* x : {&f.TitleIndex, &f.ClassIndex, &f.NameIndex, &f.LabelIndex,
                              &f.CatalogIndex, &f.MediumIndex, &f.DateIndex, &f.SongIndex}) {
    if (x->file.file) paths.push_back(x->file.file->Path());
  }
  return paths;
}

}  // namespace

void ReportCommand(ReportContext& r) {
  console::SetYesNoColours(r.con, kYellow, kRed, kYellow, kRed);
  ReportOptions options = AskReportOptions(r.con);
  if (options.ReportType == 'N') return;
  ReportOutput out(r.con.Env(), r.config.printerPort, CatalogueFilePaths(r.files));
  if (options.ReportType == 'B') {
    BriefReport(r, out, options.ReportOrder);
  } else if (options.LineStyle == 'S') {
    SingleLineReport(r, out, options.ReportOrder);
  } else {
    MultiLineReport(r, out, options.ReportOrder, options.IncludeTitles);
  }
}

}  // namespace reports
