#pragma once
// The manual as a PDF, laid out by Qt's own text document from its Markdown
// source: A4, a title page, a table of contents where the text holds a
// paragraph "[TOC]", every chapter (##) on a new page, page numbers and the
// chapter's name at the top of each page, the pictures scaled to the width
// of the text. A picture too wide for the text at a legible size (a whole
// window) gets a landscape page of its own, with its caption: the paragraph
// in italics right after it.
//
// Pictures are referred to by name, ![](main-window.png), the same names in
// every language; each must be among the pictures given. "{{version}}" in the
// text becomes the program's version.

#include <QDateTime>
#include <QImage>
#include <QMap>
#include <QString>

namespace Book {

// created: the document's creation time as it states it.
bool write(const QString &markdown, const QMap<QString, QImage> &pictures, const QString &pdfPath,
           const QDateTime &created, QString *error);

} // namespace Book
