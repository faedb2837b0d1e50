// The data grid and its banded header.
#include "ui/data_grid.h"

#include <QKeyEvent>
#include <QPainter>

namespace ui {

namespace {

constexpr int kBandPadding = 8;  // pixels either side of a band's title

}  // namespace

DataGrid::DataGrid(QWidget* parent) : QTableWidget(parent) {
  // setBands, bandTitle and fitColumns cast horizontalHeader() to BandedHeader, which holds only
  // because of this call.
  setHorizontalHeader(new BandedHeader(this));
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  verticalHeader()->setVisible(false);
  // Row height is the font height plus 6 pixels.
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
  horizontalHeader()->setHighlightSections(false);
  connect(this, &QTableWidget::currentCellChanged, this, [this](int row, int, int previousRow, int) {
    // filling_ silences the current-cell changes that setRows makes itself. Moves within the same
    // row do not count either, so rowChosen reports only moves to a different row.
    if (!filling_ && row >= 0 && row != previousRow) emit rowChosen(row);
  });
}

void DataGrid::setColumns(const QList<Column>& columns) {
  columns_ = columns;
  setColumnCount(int(columns.size()));
  QStringList titles;
  for (const Column& column : columns) titles << column.title;
  setHorizontalHeaderLabels(titles);
}

void DataGrid::setBands(const QList<Band>& bands) { static_cast<BandedHeader*>(horizontalHeader())->setBands(bands); }

QString DataGrid::bandTitle(int column) const {
  const Band* band = static_cast<BandedHeader*>(horizontalHeader())->bandOf(column);
  return band ? band->title : QString();
}

void DataGrid::keyPressEvent(QKeyEvent* event) {
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  // With enterMovesLikeTab_ set, Enter with no modifier (the keypad flag alone is allowed) is
  // handled as Tab and moves to the next cell. Shift+Enter and the like pass through unchanged.
  if (enterMovesLikeTab_ && enter && !(event->modifiers() & ~Qt::KeypadModifier)) {
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QTableWidget::keyPressEvent(&tab);
    // The original event takes on whether the synthesized Tab was accepted.
    event->setAccepted(tab.isAccepted());
    return;
  }
  QTableWidget::keyPressEvent(event);
}

void DataGrid::setRows(const QList<QStringList>& rows, int current) {
  filling_ = true;
  clearContents();
  setRowCount(int(rows.size()));
  for (int r = 0; r < rows.size(); ++r) {
    // Cells beyond the declared columns are ignored, and a short row leaves its trailing cells
    // empty.
    for (int c = 0; c < columns_.size() && c < rows[r].size(); ++c) {
      auto* item = new QTableWidgetItem(rows[r][c]);
      item->setTextAlignment(columns_[c].alignment);
      setItem(r, c, item);
    }
  }
  // A current row outside 0..rowCount()−1, such as −1, leaves the grid with no current cell and no
  // selection.
  if (current >= 0 && current < rowCount()) {
    setCurrentCell(current, 0);
    selectRow(current);
  } else {
    setCurrentCell(-1, -1);
    clearSelection();
  }
  // Called while filling_ is still set, so any selection side effects stay silent.
  fitColumns();
  filling_ = false;
}

void DataGrid::fitColumns() {
  // Qt measures the header titles and a bounded sample of the rows.
  for (int column = 0; column < columnCount(); ++column) {
    // A column needs the larger of its content hint and its title hint.
    const int needed = std::max(sizeHintForColumn(column), horizontalHeader()->sectionSizeHint(column));
    // The first fill sizes the columns; later ones only widen, keeping what the user widened.
    setColumnWidth(column, fitted_ ? std::max(columnWidth(column), needed) : needed);
  }
  // fitted_ becomes true only after a fill that had rows, so an empty first fill does not fix
  // columns at their title widths.
  fitted_ = fitted_ || rowCount() > 0;
  // Bands are widened after the columns, so a band title wider than its columns still fits.
  static_cast<BandedHeader*>(horizontalHeader())->widenUnderBands();
}

void BandedHeader::setBands(const QList<DataGrid::Band>& bands) {
  bands_ = bands;
  // updateGeometry is needed because sizeHint depends on whether any bands exist.
  updateGeometry();
  viewport()->update();
}

const DataGrid::Band* BandedHeader::bandOf(int column) const {
  for (const DataGrid::Band& band : bands_)
    if (column >= band.first && column < band.first + band.count) return &band;
  return nullptr;
}

void BandedHeader::widenUnderBands() {
  const QFontMetrics metrics(font());
  for (const DataGrid::Band& band : bands_) {
    const int needed = metrics.horizontalAdvance(band.title) + 2 * kBandPadding;
    int width = 0;
    for (int column = band.first; column < band.first + band.count; ++column) width += sectionSize(column);
    const int last = band.first + band.count - 1;
    // Example: a band title 120 pixels wide needs 136. Its columns of 50 and 60 give 110, so the
    // last column grows by 26 to 86.
    if (width < needed) resizeSection(last, sectionSize(last) + needed - width);
  }
}

QSize BandedHeader::sizeHint() const {
  QSize size = QHeaderView::sizeHint();
  // Doubling the height leaves the band row on top and the usual titles below, each the normal
  // height.
  if (!bands_.isEmpty()) size.setHeight(size.height() * 2);
  return size;
}

void BandedHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
  const DataGrid::Band* band = bandOf(logicalIndex);
  if (!band) {
    QHeaderView::paintSection(painter, rect, logicalIndex);
    return;
  }
  const int half = rect.height() / 2;
  // The section's own title goes in the lower half.
  QHeaderView::paintSection(painter, rect.adjusted(0, half, 0, 0), logicalIndex);
  // The band spans all its columns; each of them paints it whole, clipped
  // to its own part, so scrolling and resizing need no extra work.
  int left = sectionViewportPosition(band->first);
  int width = 0;
  for (int column = band->first; column < band->first + band->count; ++column) width += sectionSize(column);
  QStyleOptionHeader option;
  initStyleOption(&option);
  // The band's rectangle starts at its first column and spans all of its columns, whichever
  // section is being painted.
  option.rect = QRect(left, rect.top(), width, half);
  option.text = band->title;
  option.textAlignment = Qt::AlignCenter;
  option.section = logicalIndex;
  painter->save();
  // Clipping to this section's upper half paints just its slice of the band.
  painter->setClipRect(rect.adjusted(0, 0, 0, -(rect.height() - half)));
  style()->drawControl(QStyle::CE_Header, &option, painter, this);
  painter->restore();
}

}  // namespace ui
