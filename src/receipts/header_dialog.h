// The dialog that enters a receipt note's header ("NOTA DE RECEPTIE").
//
// Created once; its fields keep their contents between uses. The caller
// prepares it (fillDefaults, or setFields from a note), shows it with
// enterFields and reads fields() when enterFields returned true. It writes no table.
#pragma once

#include <QDateEdit>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

#include "receipts/note_header.h"

namespace receipts {

inline constexpr char kChangeNoteCaption[] = "MODIFICARE Nota de Receptie";

class HeaderDialog : public QDialog {
  Q_OBJECT
 public:
  explicit HeaderDialog(QWidget* parent = nullptr);

  // Defaults for a new note.
  void fillDefaults();
  // Shows the dialog modally with `caption`; true only when the user saved.
  // The VAT rate cannot be edited when changing a note.
  bool enterFields(const QString& caption);
  // The save button: the checks, the remembered values, and closing.
  void save();

  NoteHeader fields() const;
  void setFields(const NoteHeader& header);

  // The edit line of a typed field (the two dates have their own pickers).
  QLineEdit* fieldEdit(HeaderField field) const;
  QDateEdit* noteDate() const { return noteDate_; }
  QDateEdit* invoiceDate() const { return invoiceDate_; }
  QPushButton* saveButton() const { return saveButton_; }

 private:
  QLineEdit *numberEdit_, *supplierEdit_, *invoiceNumberEdit_, *delegateEdit_, *idSeriesEdit_, *idNumberEdit_,
      *policeOfficeEdit_, *receptionerEdit_, *vatRateEdit_, *custodianEdit_;
  QDateEdit *noteDate_, *invoiceDate_;
  QPushButton *saveButton_, *cancelButton_;
  bool saved_ = false;
};

}  // namespace receipts
