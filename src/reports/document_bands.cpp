// The heading and the signature places of the printed documents.
#include "reports/document_bands.h"

#include "reports/listing_bands.h"

namespace reports {

// The institution caption sits at the band's top-left corner and is cut at `institutionRight`,
// which leaves the rest of that line free for what a layout adds there, such as the print date
// dataCheckLayout puts on it.
Band documentTitle(double height, const QString& formCode, const QString& heading, double institutionRight) {
  Band band = makeBand(BandKind::Title, height);
  band.elements = {withColumn(at(staticText("institution", "Institutie", arial(10, true)), 0, 0), 0, institutionRight),
                   centred(staticText({}, heading, arial(14, true)), 12)};
  // An empty code adds nothing, so the right end of the first line stays free.
  if (!formCode.isEmpty()) band.elements.push_back(bandRight(staticText({}, formCode, arial(8)), 0));
  return band;
}

Element captionLine(const QString& key, const QString& defaultCaption, Font font, double top, double bandWidth) {
  return withColumn(at(staticText(key, defaultCaption, std::move(font)), 0, top), 0, bandWidth);
}

Element centredCaptionLine(const QString& key, const QString& defaultCaption, Font font, double top, double bandWidth) {
  return withColumn(centred(staticText(key, defaultCaption, std::move(font)), top), 0, bandWidth);
}

Band goodsLine(double unitLeft, double amountsLeft, std::vector<Element> figures) {
  // The product's column ends kColumnGap before the unit, and the unit's column ends kColumnGap
  // before the figures; with unitLeft 120, the product is cut at 119 mm.
  std::vector<Element> fields{withColumn(at(fieldText("PRODUS", arial(9)), 15, 0), 0, unitLeft - kColumnGap),
                              withColumn(at(fieldText("UM", arial(9)), unitLeft, 0), 0, amountsLeft - kColumnGap)};
  for (Element& figure : sideBySide(std::move(figures), amountsLeft)) fields.push_back(std::move(figure));
  return numberedDetail(std::move(fields));
}

std::vector<Element> signaturePlaces(const QStringList& roles, double top, double left, double width) {
  std::vector<Element> elements;
  // Each role gets an equal share of `width`, so three roles over 180 mm start at 0, 60 and 120 mm
  // from `left`. With no roles the loop never runs and the list is empty.
  const double step = width / static_cast<double>(roles.size());
  const QString dots(28, '.');
  for (qsizetype i = 0; i < roles.size(); ++i) {
    const double x = left + step * static_cast<double>(i);
    elements.push_back(at(staticText({}, roles[i], arial(10, true)), x, top));
    // The rows of a place come 4.5 to 5 mm apart: the role, the name caption, its dotted line, the
    // signature caption and its dotted line, which ends 18.5 mm below `top`.
    elements.push_back(at(staticText({}, "Numele si prenumele", arial(8)), x, top + 5));
    elements.push_back(at(staticText({}, dots, arial(9)), x, top + 9.5));
    elements.push_back(at(staticText({}, "Semnatura", arial(8)), x, top + 14));
    elements.push_back(at(staticText({}, dots, arial(9)), x, top + 18.5));
  }
  return elements;
}

Band documentSummary(const QStringList& roles) {
  constexpr double kTotalRight = 149;  // "TOTAL" in bold 10 from 137 mm
  Band band = makeBand(BandKind::Summary, 36);
  band.elements = {at(staticText({}, "TOTAL", arial(10, true)), 137, 1.5),
                   withColumn(bandRight(sumOf("VALOARE", arial(10, true), "0.00"), 1.5), kTotalRight + kColumnGap, 0)};
  for (Element& e : signaturePlaces(roles, 10, 0, 180)) band.elements.push_back(std::move(e));
  return band;
}

}  // namespace reports
