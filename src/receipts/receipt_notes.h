// The receipt notes window's data and actions, without widgets.
//
// The note rows hold every note (CapNote) ordered by date and number, the
// line rows every line (Note) ordered by product and narrowed by their filter
// to the current note. Each action sends its statements through the work
// query as one store transaction, then reopens both and makes the note (and line) it
// touched current again. An action that fails changes nothing, reopens the
// data sets on the note that was current and throws the engine's message
// with app::kNothingSaved appended.
#pragma once

#include <QString>
#include <functional>

#include "app/statements.h"
#include "receipts/line_entry.h"
#include "receipts/note_header.h"
#include "store/database.h"
#include "store/query.h"

namespace receipts {

class ReceiptNotes {
 public:
  // `abbreviation` gives the administrator's receipt-note abbreviation.
  ReceiptNotes(store::Database& database, std::function<QString()> abbreviation);
  ReceiptNotes(const ReceiptNotes&) = delete;
  ReceiptNotes& operator=(const ReceiptNotes&) = delete;

  app::Statements& statements() { return statements_; }

  // Opens the lines, then the notes on their first note.
  void open();
  void close();
  bool isOpen() const { return noteQuery_.isOpen() && lineQuery_.isOpen(); }

  // REQUIRES: isOpen().
  store::sql::ResultSet& noteRows() { return noteQuery_.rows(); }
  store::sql::ResultSet& lineRows() { return lineQuery_.rows(); }
  bool notesEmpty() { return noteRows().isEmpty(); }
  bool linesEmpty() { return lineRows().isEmpty(); }
  const QString& linesFilter() const { return lineQuery_.filter(); }

  // Narrows the line rows to the lines of the current note ("IDCAP=-1" without one).
  void narrowLinesToCurrentNote();
  // Makes the note, or the line, at 1-based `position` current.
  void selectNote(int position);
  void selectLine(int position);

  // V1 of the note := the sum of C7 over its lines.
  void recomputeNoteTotal(const QString& idcap);

  // The actions. Each REQUIRES the current note (or line) it works on.
  void addNote(const NoteHeader& header);
  void changeNote(const NoteHeader& header);
  void deleteNote();
  void addLine(const LineEntry& line);
  void changeLine(const LineEntry& line);
  void deleteLine();
  // `value` must be a number that fits C7 and VALIN (correctionProblem).
  void correctTotal(const QString& value);

  // The current note's header and the current line's fields, as the dialogs show them.
  NoteHeader currentHeader();
  LineEntry currentLine();

  // Why a typed correction cannot be written, or nullopt when it can.
  std::optional<QString> correctionProblem(const QString& typed);

 private:
  // Sends `action` as one transaction; when it fails, both are reopened
  // on the note and line that were current and the error goes on.
  void act(const std::function<void()>& action);
  // Reopens the notes on the note `idcap` (the last note when empty) and the lines on the
  // line `idnota` (the note's first line when empty).
  void reopen(const QString& idcap, const QString& idnota);
  QString noteText(const char* column) { return noteRows().asText(column); }
  QString lineText(const char* column) { return lineRows().asText(column); }
  QStringList lineValuesUpdate(const LineEntry& line, const QString& idnota);

  app::Statements statements_;
  std::function<QString()> abbreviation_;
  store::Query noteQuery_, lineQuery_;
};

}  // namespace receipts
