/*
 * Turns sheets into the numbered objects of a PDF file. An object's number is its place in one
 * growing list, counted from 1, and finish() fills the places kept at the front once the pages and
 * drawings are known. Sheets become content streams that place images and glyphs out of one
 * resource dictionary shared by all pages. Streams are encrypted as they are added, so the key is
 * set up in the constructor, before the first of them. Add sheets before the pages that show them,
 * and call finish() last.
 */
#include "newsstand/formats/pdf.h"

#include "newsstand/formats/little_endian.h"

namespace lumora::newsstand {

namespace {

// The first objects are written last, when all that they list is known.
enum FixedObject { CatalogObject = 1, PagesObject, ResourcesObject };

// The encryption key is derived from this id and the trailer repeats it; a reader finds the right
// key only if both are the same.
const QByteArray fileId = "Lumora-newsstand";

QByteArray numbers(std::initializer_list<double> values)
{
    // Fixed notation, because PDF does not allow exponents in numbers. The space after each number
    // separates it from what follows.
    QByteArray text;
    for (const double value : values)
        text += QByteArray::number(value, 'f', 3) + ' ';
    return text;
}

QByteArray reference(int object) { return QByteArray::number(object) + " 0 R "; }

// The q and Q around the drawing keep its matrix from applying to the next one.
QByteArray placed(int drawing, double xScale, double yScale, QPointF origin)
{
    return "q " + numbers({xScale, 0, 0, yScale, origin.x(), origin.y()}) + "cm /X" + QByteArray::number(drawing)
        + " Do Q\n";
}

QByteArray fillColor(const QColor& color) { return numbers({color.redF(), color.greenF(), color.blueF()}) + "rg\n"; }

// Each further round hashes the digest of the one before.
QByteArray md5(QByteArray data, int rounds = 1)
{
    while (rounds--)
        data = QCryptographicHash::hash(data, QCryptographicHash::Md5);
    return data;
}

// Encrypts and decrypts alike, and keeps the length. The key must not be empty, since its size is
// a divisor. In the second loop the indices wrap from 255 to 0 by their type.
QByteArray rc4(const QByteArray& key, QByteArray data)
{
    std::array<quint8, 256> state;
    std::iota(state.begin(), state.end(), 0);
    for (int i = 0, j = 0; i < 256; ++i) {
        j = (j + state[i] + quint8(key[i % key.size()])) % 256;
        std::swap(state[i], state[j]);
    }
    quint8 i = 0;
    quint8 j = 0;
    for (char& byte : data) {
        j += state[++i];
        std::swap(state[i], state[j]);
        byte = char(byte ^ state[quint8(state[i] + state[j])]);
    }
    return data;
}

// Every round changes each byte of the original key by the round's number, so round 0 uses the key
// as it is.
QByteArray rc4TwentyTimes(const QByteArray& key, QByteArray data)
{
    for (char round = 0; round < 20; ++round) {
        QByteArray roundKey = key;
        for (char& byte : roundKey)
            byte ^= round;
        data = rc4(roundKey, data);
    }
    return data;
}

} // namespace

// The list starts with three empty places for the fixed objects, so the next object gets number 4.
PdfWriter::PdfWriter(const QString& password)
    : m_objects(ResourcesObject)
{
    if (!password.isEmpty())
        setUpEncryption(password);
}

// The order is forced: the owner entry goes into the key, and the key makes the user entry. One
// password serves as both owner's and user's. It is cut or filled up to the padding's length, and
// characters outside Latin-1 are lost.
void PdfWriter::setUpEncryption(const QString& password)
{
    constexpr int everyPermission = -4;
    constexpr int hashRounds = 51;
    const auto padding = QByteArray::fromHex("28bf4e5e4e758a4164004e56fffa01082e2e00b6d0683e802f0ca9fe6453697a");
    const QByteArray padded = (password.toLatin1() + padding).left(padding.size());
    const QByteArray owner = rc4TwentyTimes(md5(padded, hashRounds), padded);
    m_key = md5(padded + owner + littleEndian<4>(everyPermission) + fileId, hashRounds);
    const QByteArray user = rc4TwentyTimes(m_key, md5(padding + fileId)) + QByteArray(16, 0);
    m_encryption = "/Encrypt "
        + reference(addObject("<</Filter/Standard/V 2/R 3/Length 128/P " + QByteArray::number(everyPermission) + "/O<"
            + owner.toHex() + ">/U<" + user.toHex() + ">>>"));
}

// Stores the text as it is. Only addStream() encrypts, so a string put into an object here would
// stay unencrypted in a file with a password.
int PdfWriter::addObject(const QByteArray& object)
{
    m_objects << object;
    return int(m_objects.size());
}

int PdfWriter::addStream(const QByteArray& entries, const QByteArray& data)
{
    // The key depends on the number addObject() is about to give, one more than the present count,
    // so no other object may be added in between.
    const QByteArray objectKey = md5(m_key + littleEndian<3>(m_objects.size() + 1) + littleEndian<2>(0));
    return addObject("<<" + entries + "/Length " + QByteArray::number(data.size()) + ">>\nstream\n"
        + (m_key.isEmpty() ? data : rc4(objectKey, data)) + "\nendstream");
}

// Puts the drawing into the shared resources under the name that placed() uses: object 7 becomes
// /X7.
int PdfWriter::addDrawing(const QByteArray& entries, const QByteArray& data)
{
    const int object = addStream("/Type/XObject" + entries, data);
    m_drawings += "/X" + QByteArray::number(object) + ' ' + reference(object);
    return object;
}

int PdfWriter::glyphDrawing(Face face, quint32 glyph)
{
    // Object numbers start at 1, so a new entry's 0 means that the glyph is not drawn yet.
    // References into a std::map stay valid while others are added.
    int& drawing = m_glyphs[{face, glyph}];
    if (drawing)
        return drawing;

    const QPainterPath path = glyphOutline(face, glyph);
    QByteArray operations;
    int curvePoints = 0;
    for (int index = 0; index < path.elementCount(); ++index) {
        const auto element = path.elementAt(index);
        operations += numbers({element.x, element.y});
        // Qt stores a cubic curve as three elements, one for each point, while PDF wants the
        // operator after all three. The count therefore reaches a multiple of 3 at the end of each
        // curve.
        if (element.isMoveTo() || element.isLineTo())
            operations += element.isMoveTo() ? "m\n" : "l\n";
        else if (++curvePoints % 3 == 0)
            operations += "c\n";
    }
    // The box is in ems and clips whatever lies outside it. A glyph without an outline, such as a
    // space, gets a stream that paints nothing.
    return drawing = addDrawing("/Subtype/Form/BBox[-1 -2 2 1]", path.isEmpty() ? " " : operations + 'f');
}

int PdfWriter::addSheet(const Sheet& sheet)
{
    constexpr double pixelsPerPoint = 2;
    // Flips the page, since PDF has y up: on a sheet 1024 high, y = 100 lands at 924. The q and
    // the final Q undo this before the next sheet on the same page.
    QByteArray operations = "q 1 0 0 -1 0 " + numbers({double(sheet.size.height())}) + "cm\n";
    for (const auto& [frame, illustration] : sheet.pictures) {
        const QSize size = frame.size().toSize();
        // Each picture is rendered alone at two pixels per point, so a frame of 300x200 becomes an
        // image of 600x400.
        const QImage image = Sheet{size, {{QRectF({}, size), illustration}}}.render(size * pixelsPerPoint);
        const auto entries = QString("/Subtype/Image/Width %1/Height %2").arg(image.width()).arg(image.height());
        const int drawing = addDrawing(
            entries.toLatin1() + "/ColorSpace/DeviceRGB/BitsPerComponent 8/Filter/DCTDecode", toJpeg(image));
        // PDF images stand upright with y up, so on the flipped page they need a negative height,
        // starting from the frame's bottom.
        operations += placed(drawing, frame.width(), -frame.height(), frame.bottomLeft());
    }
    for (const auto& [frame, color] : sheet.boxes)
        operations += fillColor(color) + numbers({frame.x(), frame.y(), frame.width(), frame.height()}) + "re f\n";
    for (const auto& [baseline, style, text] : sheet.lines) {
        operations += fillColor(style.color);
        for (const auto& [glyph, position] : text.glyphs)
            operations
                += placed(glyphDrawing(style.face, glyph), style.size, style.size, baseline + position * style.size);
    }
    // Qt puts the length in front of the zlib stream.
    return addStream("/Filter/FlateDecode", qCompress(operations + "Q\n").mid(4));
}

void PdfWriter::addPage(QSize size, int rotation, const QList<int>& sheets)
{
    QByteArray contents;
    for (const int sheet : sheets)
        contents += reference(sheet);
    // Sheets are drawn in the order given, later ones on top. PDF allows only multiples of 90 for
    // the rotation.
    const auto geometry = QString("/MediaBox[0 0 %1 %2]/Rotate %3").arg(size.width()).arg(size.height()).arg(rotation);
    m_pages << reference(addObject("<</Type/Page/Parent " + reference(PagesObject) + geometry.toLatin1() + "/Resources "
        + reference(ResourcesObject) + "/Contents[" + contents + "]>>"));
}

QByteArray PdfWriter::finish()
{
    m_objects[CatalogObject - 1] = "<</Type/Catalog/Pages " + reference(PagesObject) + ">>";
    m_objects[PagesObject - 1]
        = "<</Type/Pages/Count " + QByteArray::number(m_pages.size()) + "/Kids[" + m_pages.join() + "]>>";
    m_objects[ResourcesObject - 1] = "<</XObject<<" + m_drawings + ">>>>";

    // The count includes entry 0 of the table, the head of the free list, so 10 objects give 11.
    const QByteArray size = QByteArray::number(m_objects.size() + 1);
    // The bytes above 127 tell other programs that the file is binary.
    QByteArray file = "%PDF-1.4\n%\xe6\xf8\xe5\xff\n";
    QByteArray table = "xref\n0 " + size + "\n0000000000 65535 f \n";
    for (qsizetype index = 0; index < m_objects.size(); ++index) {
        // The offset is taken before the object is appended. A row must be exactly 20 bytes long,
        // including the space before the line break.
        table += QByteArray::number(file.size()).rightJustified(10, '0') + " 00000 n \n";
        file += QByteArray::number(index + 1) + " 0 obj\n" + m_objects[index] + "\nendobj\n";
    }
    const QByteArray id = '<' + fileId.toHex() + '>';
    // The table follows the last object, so the size of the file without it is the table's offset.
    return file + table + "trailer\n<</Size " + size + "/Root " + reference(CatalogObject) + m_encryption + "/ID[" + id
        + id + "]>>\nstartxref\n" + QByteArray::number(file.size()) + "\n%%EOF\n";
}

} // namespace lumora::newsstand
