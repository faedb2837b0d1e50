// The password prompt ("AUTENTIFICARE").
#pragma once

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <optional>

namespace admin {

class PasswordPrompt : public QDialog {
  Q_OBJECT
 public:
  explicit PasswordPrompt(QWidget* parent = nullptr);

  // Sets the caption and the prompt, empties the field and focuses it.
  void prepare(const QString& caption, const QString& prompt);
  QString typed() const { return field_->text(); }

  QLabel* promptLabel() const { return prompt_; }
  QLineEdit* field() const { return field_; }

 private:
  QLabel* prompt_;
  QLineEdit* field_;
  QPushButton *ok_, *cancel_;
};

// Asks for a password in the prompt: the typed text when it closed with OK, else nullopt.
std::optional<QString> askPassword(const QString& caption, const QString& prompt);

}  // namespace admin
