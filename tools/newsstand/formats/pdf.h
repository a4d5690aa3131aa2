// Writes sheets as a PDF file, with the text as outlines that stay sharp at any zoom.
#pragma once

#include "newsstand/art/sheet.h"

#include <map>

namespace lumora::newsstand {

class PdfWriter final {
public:
    // With a password, the file is encrypted by the standard security handler, revision 3.
    explicit PdfWriter(const QString& password);

    // Returns a number by which any number of pages can show the sheet.
    int addSheet(const Sheet& sheet);
    void addPage(QSize size, int rotation, const QList<int>& sheets);
    QByteArray finish();

private:
    int addObject(const QByteArray& object);
    int addStream(const QByteArray& entries, const QByteArray& data);
    int addDrawing(const QByteArray& entries, const QByteArray& data);
    int glyphDrawing(Face face, quint32 glyph);
    void setUpEncryption(const QString& password);

    QByteArrayList m_objects;
    QByteArrayList m_pages;
    QByteArray m_drawings;
    std::map<std::pair<Face, quint32>, int> m_glyphs;
    QByteArray m_key;
    QByteArray m_encryption;
};

} // namespace lumora::newsstand
