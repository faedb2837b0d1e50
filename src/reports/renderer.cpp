// Painting pages.
#include "reports/renderer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPdfWriter>
#include <QSaveFile>
#include <stdexcept>

#include "reports/fonts.h"

namespace reports {

namespace {

// Maps the layout's horizontal alignment to Qt's; Left leaves the switch and reaches the AlignLeft
// default.
Qt::Alignment alignmentOf(Align align) {
  switch (align) {
    case Align::Right: return Qt::AlignRight;
    case Align::Centre: return Qt::AlignHCenter;
    case Align::Left: break;
  }
  return Qt::AlignLeft;
}

}  // namespace

void paintPage(QPainter& painter, const Page& page) {
  // Layout positions are in millimetres and are scaled to device dots by the device's logical DPI:
  // at 600 dpi that is 600 / 25.4 ≈ 23.62 dots, so x = 10 lands at about 236 dots; the X
  // resolution scales both axes.
  const double dotsPerMm = painter.device()->logicalDpiX() / 25.4;
  // Saving here and restoring at the end leaves the caller's painter settings as they were.
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  // Pictures are painted first, then rules, then texts, so a text is drawn over any picture or
  // rule it overlaps.
  for (const PlacedPicture& picture : page.pictures)
    painter.drawImage(
        QRectF(picture.x * dotsPerMm, picture.y * dotsPerMm, picture.width * dotsPerMm, picture.height * dotsPerMm),
        picture.image);
  for (const PlacedLine& line : page.lines) {
    // A rule's width counts in steps of 0.2 mm, so width 2 at 600 dpi gives 2 × 0.2 × 23.62 ≈ 9.4
    // dots.
    QPen pen(Qt::black);
    pen.setWidthF(line.width * 0.2 * dotsPerMm);  // width 1 is a 0.2 mm rule
    painter.setPen(pen);
    painter.drawLine(QPointF(line.x1, line.y1) * dotsPerMm, QPointF(line.x2, line.y2) * dotsPerMm);
  }
  painter.setPen(Qt::black);
  for (const PlacedText& text : page.texts) {
    painter.setFont(qtFont(text.font));
    const QRectF box(text.x * dotsPerMm, text.y * dotsPerMm, text.width * dotsPerMm, text.height * dotsPerMm);
    // Each text is top-aligned in its box, and TextDontClip lets text longer than the box still be
    // drawn past its edge.
    painter.drawText(box, int(alignmentOf(text.align) | Qt::AlignTop | Qt::TextDontClip), text.text);
  }
  painter.restore();
}

void paintDocument(const Document& document, QPagedPaintDevice& device) {
  // The paper is always A4 with zero margins, so page coordinates start at the paper's corner; a
  // document wider than it is high turns the page to landscape.
  const bool landscape = document.pageWidth > document.pageHeight;
  device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                                   QMarginsF(0, 0, 0, 0)));
  QPainter painter;
  if (!painter.begin(&device)) throw std::runtime_error("Cannot start painting the report pages");
  for (size_t i = 0; i < document.pages.size(); ++i) {
    // The device already starts with one page, so a new page is added only before the second and
    // later pages.
    if (i > 0) device.newPage();
    paintPage(painter, document.pages[i]);
  }
  painter.end();
}

void writePdf(const Document& document, const QString& path) {
  // Written whole under a temporary name beside the target, then renamed
  // over it: a failure never leaves half a document or loses the old file.
  QSaveFile file(path);
  const auto failed = [&] { return std::runtime_error(("Cannot write the PDF file: " + path).toStdString()); };
  if (!file.open(QIODevice::WriteOnly)) throw failed();
  {
    // The writer lives only in this block, so it is destroyed before commit renames the file into
    // place.
    QPdfWriter writer(&file);
    writer.setResolution(600);
    writer.setTitle(document.title);
    writer.setCreator("Varnela 2.25");
    try {
      paintDocument(document, writer);
    } catch (const std::exception&) {
      // A painting failure discards the temporary file and is rethrown as the same error as the
      // other write failures, naming the path.
      file.cancelWriting();
      throw failed();
    }
  }
  if (!file.commit()) throw failed();
}

QImage pageImage(const Document& document, int page, int dotsPerInch) {
  const double dotsPerMm = dotsPerInch / 25.4;
  // The image has the page's size at the given resolution: a page 210 × 297 at 150 dpi (5.906 dots
  // per mm) gives 1240 × 1754 pixels, and the stored 5906 dots per metre keep that scale in the
  // saved file.
  QImage image(qRound(document.pageWidth * dotsPerMm), qRound(document.pageHeight * dotsPerMm), QImage::Format_RGB32);
  image.setDotsPerMeterX(qRound(dotsPerMm * 1000));
  image.setDotsPerMeterY(qRound(dotsPerMm * 1000));
  // paintPage draws no background, so the RGB32 image must be filled white first.
  image.fill(Qt::white);
  QPainter painter(&image);
  // at() throws std::out_of_range for a page number past the document's last page.
  paintPage(painter, document.pages.at(size_t(page)));
  return image;
}

void writePng(const Document& document, const QString& path) {
  const QFileInfo target(path);
  for (int page = 0; page < int(document.pages.size()); ++page) {
    // The first page goes to `path` itself and each later one beside it with its number:
    // "out/card.png" with three pages gives card.png, card-2.png and card-3.png in out.
    const QString name =
        page == 0 ? path : target.dir().filePath(target.completeBaseName() + QString("-%1.png").arg(page + 1));
    QSaveFile file(name);
    // Each page is committed on its own at 150 dpi, so a failure on a later page leaves the
    // earlier files written.
    if (!file.open(QIODevice::WriteOnly) || !pageImage(document, page, 150).save(&file, "PNG") || !file.commit())
      throw std::runtime_error(("Cannot write the PNG file: " + name).toStdString());
  }
}

}  // namespace reports
