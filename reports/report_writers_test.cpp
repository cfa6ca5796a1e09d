// The three report writers, byte for byte: golden files of a small catalogue
// in every order, page breaks, album numbers, empty catalogues, and the
// printer codes as the settings give them.
#include "reports/report_writers.h"

#include <gtest/gtest.h>

#include "console/text.h"
#include "reports/report_page.h"
#include "reports/test_support.h"

namespace reports {
namespace {

// Picks the writer that Print calls.
enum class Writer { kBrief, kSingle, kMulti };

// A long title (60), a long artist (60), label (21) and catalogue number
// (23), a comment of 64; an empty comment and one that begins with a blank;
// an empty class and an empty date; a record freed and used again.
const AlbumFields kWall{"THE WALL OF SOUND AND A VERY LONG TITLE THAT RUNS TO SIXTY C",
                        "PINK FLOYD",
                        "1979",
                        "ROCK",
                        "HARVEST",
                        "SHDW 411",
                        "LP RECORD",
                        "DOUBLE ALBUM, GATEFOLD SLEEVE"};
// An empty comment: no comment line in any layout.
const AlbumFields kAbbey{"ABBEY ROAD", "BEATLES",  "1969",         "ROCK",
                         "APPLE",      "PCS 7088", "COMPACT DISK", ""};
// A comment beginning with a blank, which the single-line writer does not print.
const AlbumFields kBlue{"KIND OF BLUE", "DAVIS, MILES", "1959",     "JAZZ",
                        "COLUMBIA",     "CL 1355",      "CASSETTE", " REISSUE"};
// An empty date and fields filled to their full widths.
const AlbumFields kMessiah{"MESSIAH",
                           "ACADEMY OF ST MARTIN IN THE FIELDS AND THE LONDON CHORUS XYZ",
                           "",
                           "CLASSICAL",
                           "DEUTSCHE GRAMMOPHON X",
                           "2710 012 SET OF THREE A",
                           "REEL TO REEL",
                           "RECORDED 1976 IN LONDON, THREE RECORDS IN A BOX WITH A BOOKLET!"};
// Added and then deleted, so its record is free for kZebra.
const AlbumFields kGone{"GONE", "NOBODY", "1999", "POP", "NONE", "X 1", "CASSETTE", "DELETED"};
// An empty class field.
const AlbumFields kZebra{"ZEBRA", "ABBA", "1975", "", "POLAR", "A1", "45 RECORD", "X"};

class Writers : public ::testing::Test {
 protected:
  void AddSampleCatalogue() {
    cat.Add(kWall);
    cat.Add(kAbbey);
    int32_t gone = cat.Add(kGone);
    cat.Add(kBlue);
    cat.Add(kMessiah);
    // Adding kZebra right after the delete must reuse the freed record number, which the next line
    // checks.
    cat.Delete(gone);
    EXPECT_EQ(cat.Add(kZebra), gone);
    cat.AddSongs(kWall, {"IN THE FLESH?", "", "THE THIN ICE", "ANOTHER BRICK IN THE WALL"});
    // The empty entries check that blank song titles are passed over in the title block.
    cat.AddSongs(kMessiah,
                 {"", "", "OVERTURE", "", "", "", "", "", "", "", "", "", "", "HALLELUJAH CHORUS"});
  }

  std::string Print(Writer writer, char order, bool titles = false) {
    // programFiles stays empty, and the output below gets no keep list, so only the port from the
    // settings matters.
    ReportContext ctx{rig.con, cat.store, cat.files, config};
    ReportOutput out(rig.env, config.printerPort);
    switch (writer) {
      case Writer::kBrief:
        BriefReport(ctx, out, order);
        break;
      case Writer::kSingle:
        SingleLineReport(ctx, out, order);
        break;
      case Writer::kMulti:
        MultiLineReport(ctx, out, order, titles);
        break;
    }
    // Every writer must close its output and its windows by itself.
    EXPECT_FALSE(out.IsOpen());
    EXPECT_EQ(rig.con.OpenWindows(), 0);
    return rig.dir.Read(config.printerPort);
  }

  // Every order of `orders`, each under a line "#### <order>".
  std::string PrintEach(Writer writer, std::string_view orders, bool titles = false) {
    std::string all;
    for (char order : orders) {
      // Each report is read back from the port file after its run, and the results are joined
      // under their order headings.
      all += std::string("#### ") + order + "\n" + Print(writer, order, titles);
    }
    return all;
  }

  console::HeadlessRig rig;
  TestCatalog cat{rig};
  config::ConfigRecord config = TokenConfig();
};

// The pages of a report: split at each page break (form feed, condensed off).
std::vector<std::string> Pages(const std::string& report) {
  std::vector<std::string> pages;
  size_t start = 0;
  for (;;) {
    // Only page breaks pair the form feed with CondensedOff; the final closing codes end in a bare
    // form feed, so the last page is not split.
    size_t brk = report.find("<FF></C>", start);
    // substr with an npos length takes the rest of the report for the last page.
    pages.push_back(report.substr(start, brk == std::string::npos ? brk : brk - start));
    if (brk == std::string::npos) return pages;
    // 8 is the length of "<FF></C>".
    start = brk + 8;
  }
}

// `report` with every one of the token `codes` taken out.
std::string WithoutCodes(std::string report, std::initializer_list<std::string_view> codes) {
  for (std::string_view code : codes) {
    // Each search starts again from the beginning, so every occurrence is removed, including one
    // joined up by an earlier erase.
    for (size_t at; (at = report.find(code)) != std::string::npos;) report.erase(at, code.size());
  }
  return report;
}

size_t Count(const std::string& text, const std::string& part) {
  size_t n = 0;
  // Searching on from at + 1 also counts matches that overlap.
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

TEST_F(Writers, GoldenReportsOfASmallCatalogueInEveryOrder) {
  AddSampleCatalogue();
  ExpectGolden("brief.txt", PrintEach(Writer::kBrief, "TCN"));
  ExpectGolden("single_line.txt", PrintEach(Writer::kSingle, "TCNLGPM"));
  // The multi-line golden file has every order with song titles, then title order without them.
  ExpectGolden("multi_line.txt",
               PrintEach(Writer::kMulti, "TCNLGPM", true) + PrintEach(Writer::kMulti, "T", false));
}

TEST_F(Writers, EachLiveAlbumExactlyOnceInTheOrderOfItsIndex) {
  AddSampleCatalogue();
  std::string byCatalogue = Print(Writer::kSingle, 'G');
  std::string byMedium = Print(Writer::kSingle, 'M');
  auto order = [](const std::string& report, std::vector<std::string> titles) {
    size_t last = 0;
    for (const std::string& t : titles) {
      EXPECT_EQ(Count(report, t), 1u) << t;
      size_t at = report.find(t);
      EXPECT_GT(at, last) << t;
      last = at;
    }
  };
  // Catalogue numbers 2710 012.., A1, CL 1355, PCS 7088, SHDW 411.
  order(byCatalogue, {"MESSIAH", "ZEBRA", "KIND OF BLUE", "ABBEY ROAD", "THE WALL"});
  // Media 45 RECORD, CASSETTE, COMPACT DISK, LP RECORD, REEL TO REEL.
  order(byMedium, {"ZEBRA", "KIND OF BLUE", "ABBEY ROAD", "THE WALL", "MESSIAH"});
  // The deleted album appears in no order.
  EXPECT_EQ(Count(byCatalogue, "GONE"), 0u);
}

TEST_F(Writers, SingleLineIs157CharactersWithTheStressCodesTakenOut) {
  AddSampleCatalogue();
  for (char order : std::string_view("TCNLGPM")) {
    std::string report =
        WithoutCodes(Print(Writer::kSingle, order), {"<C>", "</C>", "<E>", "</E>"});
    // Padded columns: the title takes 46 (10 + 36), the artist 26 (7 + 19) and the label 21 (5 +
    // 16).
    EXPECT_NE(report.find("ABBEY ROAD" + std::string(36, ' ') + "BEATLES" + std::string(19, ' ') +
                          "APPLE" + std::string(16, ' ') + "PCS 7088"),
              std::string::npos);
    for (const char* start : {"    1.", "    2.", "    3.", "    4.", "    5."}) {
      size_t at = report.find(std::string("\r\n") + start);
      ASSERT_NE(at, std::string::npos) << order << start;
      // The text between this line's CR LF and the next must be exactly 157 bytes once the codes
      // are taken out.
      EXPECT_EQ(report.find("\r\n", at + 2) - (at + 2), 157u) << order << start;
    }
  }
}

TEST_F(Writers, AnEmptyCatalogueGivesTheHeaderAndTheClosingCodesOnly) {
  const std::string header =
      "<P12><E>        Discaria Report, page -  1         Saturday March 7, 2026  9:05:03 "
      "a.m.\r\n</E>\r\n";
  const std::string rule83 = "        " + std::string(83, '=') + "\r\n\r\n";
  // Only the single-line report's first page has 4 blanks and a 90-character rule.
  const std::string rule90 = "    " + std::string(90, '=') + "\r\n\r\n";
  EXPECT_EQ(Print(Writer::kBrief, 'T'), header + rule83 + "<P10><FF>");
  // The single-line layout is condensed, so it ends with CondensedOff before Pitch10Code even when
  // there are no albums.
  EXPECT_EQ(Print(Writer::kSingle, 'P'), header + rule90 + "</C><P10><FF>");
  EXPECT_EQ(Print(Writer::kMulti, 'M', true), header + rule83 + "<P10><FF>");
}

TEST_F(Writers, EmptyPrinterCodesSendNothing) {
  AddSampleCatalogue();
  struct Case {
    Writer writer;
    char order;
  };
  for (Case c :
       {Case{Writer::kBrief, 'C'}, Case{Writer::kSingle, 'M'}, Case{Writer::kMulti, 'T'}}) {
    // The loop empties the codes for each case, so the tokens are restored before the reference
    // report is printed.
    config = TokenConfig();
    std::string withCodes = WithoutCodes(Print(c.writer, c.order, true),
                                         {"<FF>", "<P10>", "<P12>", "<C>", "</C>", "<E>", "</E>"});
    config.printerCodes = {};
    // With every code empty, the report must equal the token report with its tokens stripped, byte
    // for byte.
    EXPECT_EQ(Print(c.writer, c.order, true), withCodes);
  }
}

TEST_F(Writers, TheSettingsCodesGoOutAsRawBytes) {
  cat.Add(kBlue);
  // discprep's defaults, and a code holding the byte 0.
  config.printerCodes[config::FormFeedCode] = "\x0C";
  config.printerCodes[config::Pitch10Code] = "\x1BP";
  config.printerCodes[config::Pitch12Code] = "\x1BM";
  config.printerCodes[config::CondensedOnCode] = "\x0F";
  // The explicit length keeps the 0 byte, which a plain C string would end at.
  config.printerCodes[config::CondensedOffCode] = std::string("\x12\x00", 2);
  // The literal is split because "\x1BE" would be read as a single hex escape swallowing the
  // letter.
  config.printerCodes[config::EmphasizedOnCode] =
      "\x1B"
      "E";
  config.printerCodes[config::EmphasizedOffCode] =
      "\x1B"
      "F";
  std::string report = Print(Writer::kSingle, 'T');
  EXPECT_EQ(report.find("\x1BM\x1B"
                        "E        Discaria Report"),
            0u);
  EXPECT_NE(report.find("a.m.\r\n\x1B"
                        "F\r\n    ===="),
            std::string::npos);
  EXPECT_NE(report.find("\r\n\r\n\x0F    1.  \x1B"
                        "EKIND OF BLUE" +
                        std::string(34, ' ') +
                        "\x1B"
                        "FDAVIS, MILES"),
            std::string::npos);
  // The tail is CondensedOff (2 bytes), Pitch10Code (2) and the form feed (1), 5 bytes in all.
  EXPECT_EQ(report.substr(report.size() - 5), std::string("\x12\x00\x1BP\x0C", 5));
}

TEST_F(Writers, BriefPagesHold53Albums) {
  for (int count : {53, 54}) {
    // The catalogue is kept between iterations, so the second pass adds only album 54 to the 53
    // already stored.
    if (count == 53) cat.AddNumbered(53);
    if (count == 54) cat.Add(NumberedAlbum(54));
    std::vector<std::string> pages = Pages(Print(Writer::kBrief, 'T'));
    ASSERT_EQ(pages.size(), count == 53 ? 1u : 2u);
    EXPECT_EQ(Count(pages[0], "ALBUM 0"), 53u);
    if (count == 54) {
      EXPECT_EQ(pages[1].find("<P12><E>        Discaria Report, page -  2 "), 0u);
      EXPECT_NE(pages[1].find("<E>ALBUM 0054"), std::string::npos);
      EXPECT_EQ(Count(pages[1], "ALBUM 0"), 1u);
    }
  }
}

TEST_F(Writers, SingleLinePagesHold54AlbumsCommentsNotCounted) {
  for (int i = 1; i <= 55; ++i) {
    // One more album is stored and the whole report printed again each time; each album's comment
    // line does not count toward the page limit.
    cat.Add(NumberedAlbum(i, "A COMMENT"));
    std::vector<std::string> pages = Pages(Print(Writer::kSingle, 'T'));
    if (i < 55) {
      ASSERT_EQ(pages.size(), 1u) << i;
    } else {
      ASSERT_EQ(pages.size(), 2u);
      EXPECT_EQ(Count(pages[0], "ALBUM 0"), 54u);
      // The later page carries the 83-character rule, then album 55 in
      // condensed print, its number carried on.
      EXPECT_NE(pages[1].find("\r\n</E>\r\n        " + std::string(83, '=') +
                              "\r\n\r\n<C>    55. <E>ALBUM 0055"),
                std::string::npos);
    }
  }
}

TEST_F(Writers, MultiLinePagesBreakOnceTheCountReaches50) {
  // Nine albums count 54 lines: the ninth still fits, the tenth goes over.
  cat.AddNumbered(9);
  // After eight albums the count is 48, still under 50, so the ninth still prints on the first
  // page.
  EXPECT_EQ(Pages(Print(Writer::kMulti, 'N')).size(), 1u);
  cat.Add(NumberedAlbum(10));
  std::vector<std::string> pages = Pages(Print(Writer::kMulti, 'N'));
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(Count(pages[0], "Album Title: "), 9u);
  // The tenth album opens the second page, and its number continues from the first page.
  EXPECT_NE(pages[1].find("\r\n\r\n   10. Album Title: ALBUM 0010\r\n"), std::string::npos);
}

TEST_F(Writers, ASongTitleBlockThatMayPassLine50StartsANewPage) {
  cat.AddNumbered(8);
  cat.AddSongs(NumberedAlbum(8), {"FIRST SONG", "", "THIRD SONG"});
  std::vector<std::string> pages = Pages(Print(Writer::kMulti, 'N', true));
  ASSERT_EQ(pages.size(), 2u);
  // Album 8's lines end page 1; at a count of 42 its block goes over.
  EXPECT_EQ(Count(pages[0], "Album Title: "), 8u);
  // The break falls between album 8's own lines and its song-title block, so page 1 ends at its
  // medium line.
  EXPECT_EQ(pages[0].substr(pages[0].size() - 11), "LP RECORD\r\n");
  EXPECT_NE(pages[1].find("\r\n\r\n        *** Titles ***\r\n            FIRST SONG\r\n"
                          "            THIRD SONG\r\n\r\n<P10><FF>"),
            std::string::npos);
  // Without titles asked for, nothing of them and no second page.
  EXPECT_EQ(Pages(Print(Writer::kMulti, 'N', false)).size(), 1u);
}

TEST_F(Writers, AlbumNumbersAndTheirColumns) {
  cat.AddNumbered(1000);
  std::string single = Print(Writer::kSingle, 'N');
  for (const char* line :
       {"<C>    9.  ALBUM 0009 ", "<C>    10. ALBUM 0010 ", "<C>    99. ALBUM 0099 ",
        "<C>    100.ALBUM 0100 ", "<C>    1000.ALBUM 1000 "}) {
    EXPECT_EQ(Count(single, line), 1u) << line;
  }
  std::string multi = Print(Writer::kMulti, 'N');
  for (const char* line :
       {"\r\n   9. Album Title: ALBUM 0009\r\n", "\r\n   1000. Album Title: ALBUM 1000\r\n"}) {
    EXPECT_EQ(Count(multi, line), 1u) << line;
  }
}

TEST_F(Writers, ABriefReportIsNeverPaused) {
  cat.Add(kBlue);
  rig.backend.PushKey('x');
  Print(Writer::kBrief, 'T');
  // The brief layout never asks for keys, so the key is still in the script afterwards.
  EXPECT_FALSE(rig.backend.ScriptEnded());  // the key is still waiting
}

TEST(ReportHeader, PageNumbersRightAlignedAndNotWrapped) {
  console::HeadlessRig rig;
  TestCatalog cat(rig);
  // A default ConfigRecord has no printer codes, so the file holds only the header text.
  config::ConfigRecord config;  // no printer codes
  ReportContext ctx{rig.con, cat.store, cat.files, config};
  rig.env.SetTime(2026, 11, 23, 15, 4, 59);
  for (int page : {9, 10, 255, 256}) {
    {
      ReportOutput out(rig.env, "PAGE.PRN");
      ReportRun run{ctx, out};
      run.PageNumber = page;
      WriteReportHeader(run, "RULE");
      out.Close();
    }
    std::string number = console::IntText(page);
    // Only page 9 gets a padding blank; 255 and 256 come out whole, with no wrap at 8 bits.
    EXPECT_EQ(rig.dir.Read("PAGE.PRN"), "        Discaria Report, page - " +
                                            std::string(number.size() < 2 ? 1 : 0, ' ') + number +
                                            "         Monday November 23, 2026   3:04:59 "
                                            "p.m.\r\n\r\nRULE\r\n\r\n");
  }
}

}  // namespace
}  // namespace reports
