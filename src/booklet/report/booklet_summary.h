// The pages after the booklet's own: design conditions, room schedule, emitter
// schedule for ordering, load breakdown (with its bar chart) and the checks,
// each starting a page; and the booklet with them, one band source whose first
// bands are TReport2's, unchanged, so the booklet's pages stay as they were.
//
// The rows come from summary_rows.h and checks.h over the one result tree; the
// bands here only set them out. Every load is printed in Btu/h with W beside it
// (kW for subtotals and totals), every area in sq.ft with m². A table's column
// heads open every page it runs on: its rows have one height, so where its
// pages break is known when the bands are listed.
//
// Both keep references to the result and the booklet: keep them alive while
// the pages are used. One thread (Qt Gui).
#pragma once

#include <QString>
#include <cstdint>
#include <vector>

#include "booklet/checks.h"
#include "booklet/report/booklet_report.h"
#include "booklet/summary_rows.h"
#include "platform/report/band.h"

namespace booklet {

// What the summary pages show, worked out once.
struct SummaryData {
  DesignConditions design;
  std::vector<RoomLine> rooms;
  EmitterSchedule emitters;
  LoadBreakdown loads;
  std::vector<Finding> findings;
};

// A band source of its own, so that it can follow any report (a chain of sources);
// its page footer is the report's it follows.
class SummaryPages : public report::BandSource {
 public:
  enum class Kind : std::uint8_t {
    kTitle,          // a page's title (starts a page); index: which page
    kHead,           // a table's column heads; index: which table
    kSection,        // a caption inside a page; index: which caption
    kDesignLine,     // index into designLines()
    kInsideTemp,     // index into design.insideTemps
    kProjectU,       // 0..7
    kConstruction,   // index into design.constructions
    kRoom,           // index into rooms
    kEmitter,        // index into emitterLines()
    kLoadsBuilding,  // the building's parts with the chart
    kLoadsFloor,     // index into loads.floors
    kCheck,          // index into findings
    kNoFindings,
  };
  struct Entry {
    Kind kind;
    bool newPage;  // where the page breaks (worked out while listing)
    std::uint32_t index;
    float heightMm;
  };
  // One printed line of the emitter schedule.
  struct EmitterLine {
    enum Level : std::uint8_t { kRadiator, kHeater, kUnsized, kRadiatorTotal, kHeaterTotal, kUnsizedTotal } level;
    std::uint32_t group;  // index into emitters.units (unit lines) or the totals
    std::uint32_t item;   // index into the group's radiators or heaters
  };

  // FACES: the font theme's print and print-title fonts, as the booklet's own pages take them.
  SummaryPages(const calc::ProjectResult& result, SummaryData data, double bodyHeightMm, style::Faces faces = {});

  std::size_t count() const override { return entries_.size(); }
  report::BandSpec spec(std::size_t index) const override;
  report::Band band(std::size_t index) const override;
  report::Band pageFooter(int, int) const override { return {}; }
  const std::vector<Entry>& entries() const { return entries_; }
  const SummaryData& data() const { return data_; }
  // The title of the page a kTitle entry starts; empty for every other entry.
  QString pageTitle(std::size_t index) const;
  // Each page's title is an outermost entry of the document's outline.
  std::vector<report::OutlineEntry> outline(std::size_t index) const override;

 private:
  struct DesignLine {
    QString caption, imperial, si;
  };
  // Lists `e`, starting a page where it (and `keepNextMm` after it) would not fit.
  void put(Entry e, double keepNextMm = 0);
  void addTable(Kind kind, std::size_t rows, std::uint32_t table, double rowMm);
  void addPage(std::uint32_t title);
  report::Band head(std::uint32_t table) const;
  report::Band designLine(std::size_t i) const;
  report::Band insideTemp(std::size_t i) const;
  report::Band projectU(std::size_t i) const;
  report::Band construction(std::size_t i) const;
  report::Band room(std::size_t i) const;
  report::Band emitter(std::size_t i) const;
  report::Band loadsBuilding() const;
  report::Band loadsFloor(std::size_t i) const;
  report::Band check(std::size_t i) const;

  const calc::ProjectResult& result_;
  SummaryData data_;
  style::Faces faces_;
  double bodyHeightMm_;
  double used_ = 0;  // of the current page, while listing
  std::vector<DesignLine> designLines_;
  std::vector<EmitterLine> emitterLines_;
  std::vector<Entry> entries_;
};

// The band of the booklet (TReport2's entries) that prints a finding's row: its
// wall line, else its space header; none (kNoIndex) for a finding of no space.
std::size_t bookletBandOf(const TReport2& booklet, const Finding& finding);

}  // namespace booklet
