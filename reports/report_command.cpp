// F6: the report dialog, then the chosen writer on the printer port.
#include "reports/report_command.h"

#include <string>
#include <vector>

#include "console/colours.h"
#include "console/line_input.h"
#include "reports/report_options.h"
#include "reports/report_output.h"
#include "reports/report_writers.h"

namespace reports {

using namespace console::colours;
namespace {

// The files a report must never replace: the open catalogue files and the
// program's other files that are there.
std::vector<platform::FileIdentity> FilesToKeep(ReportContext& r) {
  std::vector<platform::FileIdentity> keep;
  auto keepOpen = [&](const store::DataFile& d) {
    platform::FileIdentity id;
    if (d.file && d.file->Identify(&id) == 0) keep.push_back(id);
  };
  catalog::CatalogFiles& f = r.files;
  for (store::DataFile* d : {&f.AlbumFile, &f.SongFile}) keepOpen(*d);
  for (store::IndexFile* x : {&f.TitleIndex, &f.ClassIndex, &f.NameIndex, &f.LabelIndex,
                              &f.CatalogIndex, &f.MediumIndex, &f.DateIndex, &f.SongIndex}) {
    keepOpen(x->file);
  }
  for (const std::string& name : r.programFiles) {
    platform::FileIdentity id;
    if (r.con.Env().Identify(name, &id) == 0) keep.push_back(id);
  }
  return keep;
}

}  // namespace

void ReportCommand(ReportContext& r) {
  console::SetYesNoColours(r.con, kYellow, kRed, kYellow, kRed);
  ReportOptions options = AskReportOptions(r.con);
  if (options.ReportType == 'N') return;
  ReportOutput out(r.con.Env(), r.config.printerPort, FilesToKeep(r));
  if (options.ReportType == 'B') {
    BriefReport(r, out, options.ReportOrder);
  } else if (options.LineStyle == 'S') {
    SingleLineReport(r, out, options.ReportOrder);
  } else {
    MultiLineReport(r, out, options.ReportOrder, options.IncludeTitles);
  }
}

}  // namespace reports
