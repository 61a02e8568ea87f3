#pragma once
// The manual as a PDF, laid out by Qt's own text document from its Markdown
// source: A4, a title page, a table of contents where the text holds a
// paragraph "[TOC]", every chapter (##) on a new page, page numbers and the
// chapter's name at the top of each page, the pictures scaled to the width
// of the text.
//
// Pictures are referred to by name, ![](main-window.png), the same names in
// every language; each must be among the pictures given. "{{version}}" in the
// text becomes the program's version.

#include <QImage>
#include <QMap>
#include <QString>

namespace Book {

bool write(const QString &markdown, const QMap<QString, QImage> &pictures, const QString &pdfPath,
           QString *error);

} // namespace Book
