// The splash shown while the start-up sequence runs.
//
// Borderless, on top, centred, with the version text as a two-layer title,
// the subtitle, the status line and a progress bar. Its timer starts
// the start-up sequence one second after it shows; after the sequence it
// stays hidden for the rest of the run.
#pragma once

#include <QLabel>
#include <QTimer>
#include <functional>

#include "ui/gradient_panel.h"

namespace program {

class Splash : public ui::GradientPanel {
  Q_OBJECT
 public:
  explicit Splash(QWidget* parent = nullptr);

  // Run once by the timer's first tick.
  void setStartup(std::function<void()> startup) { startup_ = std::move(startup); }

  // The progress value grows by `percent` and the bar is redrawn.
  void advanceProgress(int percent);
  void setStatus(const QString& text) { status_->setText(text); }
  QString status() const { return status_->text(); }
  double progress() const { return progress_; }
  int barWidth() const;  // trunc(P x 3.1) pixels

 protected:
  void showEvent(QShowEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  QLabel* status_;
  QTimer startupTimer_;
  double progress_ = 0;
  std::function<void()> startup_;
};

}  // namespace program
