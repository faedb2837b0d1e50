// The bands of the receipt note: heading, column captions, one line per
// receipt line, and the total with the two signature blocks.
#include "reports/receipt_layout.h"

namespace reports {

namespace {

// Forty-five dots forming the signature line; the receiver's and the custodian's blocks in
// summaryBand both use this one string, so their two lines print the same length.
const QString kDots = QString(45, '.');

Band titleBand() {
  Band band = makeBand(BandKind::Title, 36.0);
  // Under the top row, the heading is centred at 10.1, and the supplier, invoice and delegate
  // lines follow at 18.5, 22.8 and 27.0, all inside the band height of 36.0.
  band.elements = {
      // The institution is cut where the number and date end the line.
      withColumn(at(staticText("institution", "FirmP", arial(10, true)), 0, 0), 0, 118),
      bandRight(staticText("numberAndDate", "NumaP", arial(11, true)), 0),
      centred(staticText("heading", "NOTA DE RECEPTIE", arial(14, true)), 10.1),
      centred(staticText("supplier", "FurnP", arial(10)), 18.5),
      centred(staticText("invoice", "FactP", arial(10)), 22.8),
      centred(staticText("delegate", "DeleP", arial(10)), 27.0),
  };
  return band;
}

Band columnHeaderBand() {
  // Captions are set in two rows: each two-word caption is split between the upper row at 4.2 and
  // the lower at 8.5, while single captions such as "UM" and "DENUMIRE MARFA" sit on the lower row
  // only.
  constexpr double upper = 4.2, lower = 8.5;
  Band band = makeBand(BandKind::ColumnHeader, 14.0, true, true);
  // The shared caption spans 74.1 to 101.9 (74.1 + 27.8), over the two quantity columns that start
  // at 74.1 and 91.0, and ends before the price column at 106.9; its rule below separates it from
  // their captions.
  Element quantity = centredIn(staticText("quantityCaption", "   CANTITATE", arial(9)), 74.1, 74.1 + 27.8, 0);
  quantity.ruleBelow = true;
  band.elements = {
      quantity,
      at(staticText("goodsCaption", "DENUMIRE MARFA", arial(10)), 0.3, lower),
      at(staticText("unitOfMeasureCaption", "UM", arial(10)), 63.5, lower),
      at(staticText("invoicedQuantityUpper", " Dupa", arial(10)), 74.1, upper),
      at(staticText("invoicedQuantityLower", " factura", arial(10)), 74.1, lower),
      at(staticText("receivedQuantityUpper", "La", arial(10)), 91.0, upper),
      at(staticText("receivedQuantityLower", "receptie", arial(10)), 91.0, lower),
      at(staticText("supplierPriceUpper", "Pret", arial(10)), 106.9, upper),
      at(staticText("supplierPriceLower", "furnizor", arial(10)), 106.9, lower),
      at(staticText("supplierValueUpper", "Valoare", arial(10)), 123.8, upper),
      at(staticText("supplierValueLower", "furnizor", arial(10)), 123.8, lower),
      at(staticText("vatUpper", "TVA incasat", arial(10)), 139.7, upper),
      at(staticText("vatLower", "de furnizor", arial(10)), 139.7, lower),
      bandRight(staticText("invoicedTotalUpper", "Total valoare", arial(10)), upper),
      at(staticText("invoicedTotalLower", "facturata", arial(10)), 161.9, lower),
  };
  return band;
}

Band detailBand() {
  // Every element of a line starts 0.5 below the top of its 5.0-high band.
  constexpr double top = 0.5;
  Band band = makeBand(BandKind::Detail, 5.0, false, true);
  // The product's name is cut before its unit of measure, whose three
  // letters end before the quantities.
  constexpr double amountsLeft = 73.1;
  band.elements = {withColumn(at(fieldText("PRODUS", arial(9)), 0, top), 0, 63.5 - kColumnGap),
                   withColumn(at(fieldText("UM", arial(9)), 63.5, top), 0, amountsLeft - kColumnGap)};
  // Right edges of the six amount columns, from 85.5 to 178.6; each figure is right-aligned at its
  // edge and formatted with the pattern "0.00".
  const std::pair<const char*, double> amounts[] = {{"C2", 85.5},  {"C3", 102.4}, {"C4", 117.2},
                                                    {"C5", 136.3}, {"C6", 157.4}, {"C7", 178.6}};
  std::vector<Element> figures;
  for (const auto& [field, right] : amounts)
    figures.push_back(rightEdgeAt(fieldText(field, arial(9), "0.00"), right, top));
  // sideBySide gets 73.1 as its bound, the same bound that limits the unit of measure, and the
  // elements it returns are appended after the two texts.
  for (Element& figure : sideBySide(std::move(figures), amountsLeft)) band.elements.push_back(figure);
  return band;
}

Band summaryBand() {
  Band band = makeBand(BandKind::Summary, 43.7, true, false);
  // The sum of C7 is right-aligned at 178.9 with the pattern "0.00"; the receiver's block on the
  // left and the custodian's on the right each stack a caption at 10.6, a name at 14.8 and the
  // dotted line at 21.2, and the names are static texts that ReportLayouts::setCaption can replace
  // by element name.
  band.elements = {
      at(staticText("supplierGoodsValueCaption", "Valoarea marfii furnizor", arial(8)), 122.8, 4.2),
      withColumn(rightEdgeAt(sumOf("C7", arial(9), "0.00"), 178.9, 4.2), 157.0, 0),
      at(staticText("receiverCaption", "Receptioner", arial(10)), 12.7, 10.6),
      at(staticText("receiverName", "Rec1", arial(10)), 2.1, 14.8),
      at(staticText("receiverSignature", kDots, arial(10)), 2.1, 21.2),
      at(staticText("custodianCaption", "Gestionar", arial(10)), 133.4, 10.6),
      at(staticText("custodianName", "Rec5", arial(10)), 122.8, 14.8),
      at(staticText("custodianSignature", kDots, arial(10)), 122.8, 21.2),
  };
  return band;
}

}  // namespace

// Registered as "receiptNote", the name ReportLayouts::layout matches without regard to case;
// previewReport opens it at whole-page zoom with side panes, and unlike the stock card it has no
// page-footer band.
Layout receiptNoteLayout() {
  Layout layout;
  layout.name = "receiptNote";
  layout.title = "Listare Nota de receptie";
  layout.margins = {20, 12, 15, 15};
  layout.zoom = PreviewZoom::WholePage;
  layout.sidePanes = true;
  layout.bands = {titleBand(), columnHeaderBand(), detailBand(), summaryBand()};
  return layout;
}

}  // namespace reports
